// Runs a libFuzzer entry over files, so every compiler's ordinary build checks that a target's
// committed seed corpus still goes through it: each argument is a file or a folder of files (not
// searched deeper), fed in name order. Exits 0 when every input ran, 1 when an argument is missing
// or holds no input; a crash or sanitizer report ends the run as it would end a fuzzing run.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int* argc, char*** argv);

namespace {

std::vector<std::filesystem::path> inputsOf(const std::filesystem::path& arg)
{
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    if (std::filesystem::is_directory(arg, ec)) {
        for (std::filesystem::directory_iterator it(arg, ec), end; !ec && it != end; it.increment(ec)) {
            if (it->is_regular_file(ec)) {
                files.push_back(it->path());
            }
        }
        std::sort(files.begin(), files.end());
    } else if (std::filesystem::is_regular_file(arg, ec)) {
        files.push_back(arg);
    }
    return files;
}

} // namespace

int main(int argc, char** argv)
{
    if (LLVMFuzzerInitialize != nullptr) {
        LLVMFuzzerInitialize(&argc, &argv);
    }
    int status = argc > 1 ? 0 : 1;
    std::size_t ran = 0;
    for (int i = 1; i < argc; ++i) {
        const std::vector<std::filesystem::path> files = inputsOf(argv[i]);
        if (files.empty()) {
            std::fprintf(stderr, "fuzz corpus: no inputs in %s\n", argv[i]);
            status = 1;
        }
        for (const std::filesystem::path& file : files) {
            std::ifstream in(file, std::ios::binary);
            const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
            // An empty vector's data() may be null; the entry is always given a valid pointer.
            static const std::uint8_t NONE = 0;
            LLVMFuzzerTestOneInput(bytes.empty() ? &NONE : bytes.data(), bytes.size());
            ++ran;
        }
    }
    std::printf("fuzz corpus: %zu inputs ran\n", ran);
    return status;
}
