// vellamoor: the headless game and its tool commands.
#include "app/App.h"

#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    // Results (stdout) and log lines (stderr) keep their order when both go to one place.
    std::setvbuf(stdout, nullptr, _IOLBF, BUFSIZ);
    return runApp(std::vector<std::string>(argv + 1, argv + argc));
}
