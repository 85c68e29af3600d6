#include "engine/io/Files.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <system_error>
#include <unistd.h>

namespace engine {

namespace {

std::optional<Files::WriteStep> injectedFailure;
std::atomic<unsigned> tempCounter{0};

bool shouldFail(Files::WriteStep step, int& error)
{
    if (injectedFailure != step)
        return false;
    error = EIO;
    return true;
}

void logWriteError(const std::filesystem::path& path, const char* what, int error)
{
    Log::error(std::string("Files::writeAtomically: ") + what + " failed for " + path.string() + ": " +
               std::strerror(error));
}

// A name no other writer in this or another process uses at the same time.
std::filesystem::path tempPathFor(const std::filesystem::path& target)
{
    return target.string() + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(tempCounter++);
}

bool writeFully(int fd, std::span<const std::uint8_t> bytes, int& error)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            error = n < 0 ? errno : EIO;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return !shouldFail(Files::WriteStep::Write, error);
}

// Writes and syncs the temporary file; false with error set on the first failing step.
bool writeTemp(const std::filesystem::path& temp, std::span<const std::uint8_t> bytes, Files::WriteStep& failedStep,
               int& error)
{
    failedStep = Files::WriteStep::Open;
    if (shouldFail(failedStep, error))
        return false;
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = errno;
        return false;
    }
    failedStep = Files::WriteStep::Write;
    bool ok = writeFully(fd, bytes, error);
    if (ok) {
        failedStep = Files::WriteStep::Sync;
        if (::fsync(fd) != 0) {
            error = errno;
            ok = false;
        } else {
            ok = !shouldFail(failedStep, error);
        }
    }
    if (::close(fd) != 0 && ok) {
        error = errno;
        ok = false;
    }
    return ok;
}

// The rename is durable only once the folder entry is on disk; a failure here is not worth failing for.
void syncFolder(const std::filesystem::path& dir)
{
    const int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

const char* stepName(Files::WriteStep step)
{
    switch (step) {
    case Files::WriteStep::Open:
        return "creating the temporary file";
    case Files::WriteStep::Write:
        return "writing";
    case Files::WriteStep::Sync:
        return "syncing";
    case Files::WriteStep::Rename:
        return "renaming over the target";
    }
    return "writing";
}

} // namespace

std::optional<std::vector<std::uint8_t>> Files::readAll(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::error_code ec;
    if (!in || std::filesystem::is_directory(path, ec)) {
        Log::error("Files::readAll: cannot open " + path.string());
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) {
        Log::error("Files::readAll: read error in " + path.string());
        return std::nullopt;
    }
    return bytes;
}

std::optional<std::string> Files::readText(const std::filesystem::path& path)
{
    auto bytes = readAll(path);
    if (!bytes)
        return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

bool Files::writeAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes)
{
    const std::filesystem::path temp = tempPathFor(path);
    WriteStep step = WriteStep::Open;
    int error = 0;
    bool ok = writeTemp(temp, bytes, step, error);
    if (ok) {
        step = WriteStep::Rename;
        if (shouldFail(step, error)) {
            ok = false;
        } else if (::rename(temp.c_str(), path.c_str()) != 0) {
            error = errno;
            ok = false;
        }
    }
    if (!ok) {
        ::unlink(temp.c_str());
        logWriteError(path, stepName(step), error);
        return false;
    }
    syncFolder(path.parent_path());
    return true;
}

bool Files::writeTextAtomically(const std::filesystem::path& path, std::string_view text)
{
    return writeAtomically(path, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
}

bool Files::exists(const std::filesystem::path& path)
{
    std::error_code ec;
    return std::filesystem::exists(path, ec);
}

bool Files::remove(const std::filesystem::path& path)
{
    std::error_code ec;
    std::filesystem::remove(path, ec);
    if (ec) {
        Log::error("Files::remove: cannot remove " + path.string() + ": " + ec.message());
        return false;
    }
    return true;
}

std::vector<std::filesystem::path> Files::listFiles(const std::filesystem::path& dir, std::string_view extension)
{
    std::vector<std::filesystem::path> found;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code typeError;
        if (!it->is_regular_file(typeError))
            continue;
        const std::string name = it->path().filename().string();
        const std::size_t dot = name.rfind('.');
        const std::string_view ext = dot == std::string::npos ? std::string_view() : std::string_view(name).substr(dot);
        if (extension.empty() || ext == extension)
            found.push_back(it->path());
    }
    std::sort(found.begin(), found.end(),
              [](const auto& a, const auto& b) { return a.filename().string() < b.filename().string(); });
    return found;
}

void Files::failWriteStepForTests(std::optional<WriteStep> step)
{
    injectedFailure = step;
}

} // namespace engine
