// vellamoor: the headless game and its tool commands.
#include "engine/core/Log.h"

#include <cstdio>
#include <cstring>

int main(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0) {
            std::printf("usage: vellamoor [--help]\n");
            return 0;
        }
    }
    engine::Log::info("vellamoor: started");
    return 0;
}
