/*
 * Reads whole files under a size cap, replaces files through a synced temporary and a rename, and
 * lists and cleans folders. The name given to a temporary is also the record that cleanup relies
 * on: it carries the target's name, the writer's process id and a counter, and is parsed back to
 * decide whether the writer is gone. System errors are turned into log lines and false or empty
 * results. The temporary counter and the injected test failure are shared by the whole process.
 */
#include "engine/io/Files.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace engine {

namespace {

/// Bytes asked of the system per read call.
constexpr std::size_t READ_CHUNK_BYTES = std::size_t{64} * 1024;

/// What stands between a target's name and the writer's id in a temporary file's name.
constexpr char TEMP_INFIX[] = ".tmp-";
/// Digits of a process id or counter in a temporary name: more cannot be one of ours.
constexpr std::size_t MAX_NAME_DIGITS = 18;

// Plain unsynchronised state, so change it only while no other thread is writing a file.
std::optional<Files::WriteStep> injectedFailure;
// Atomic, so threads writing at once draw different numbers. It restarts at 0 in each process,
// which is why names need the process id as well.
std::atomic<unsigned> tempCounter{0};

// An empty injectedFailure equals no step, so normally this is false and error keeps its value.
bool shouldFail(Files::WriteStep step, int& error)
{
    if (injectedFailure != step)
        return false;
    error = EIO;
    return true;
}

// Takes the error number as an argument because cleanup calls made before logging, such as unlink,
// may overwrite errno.
void logWriteError(const std::filesystem::path& path, const char* what, int error)
{
    Log::error(std::string("Files::writeAtomically: ") + what + " failed for " + path.string() + ": " +
               std::strerror(error));
}

// The digits at the start of text, as a number; none when there are none or too many.
std::optional<long> leadingNumber(std::string_view text, std::size_t& used)
{
    used = 0;
    long value = 0;
    while (used < text.size() && text[used] >= '0' && text[used] <= '9') {
        // Eighteen digits stay below 10^18, which fits a 64-bit long, so the multiplication below
        // cannot overflow there. A nineteenth digit rejects the name.
        if (used >= MAX_NAME_DIGITS)
            return std::nullopt;
        value = value * 10 + (text[used] - '0');
        ++used;
    }
    return used > 0 ? std::optional<long>(value) : std::nullopt;
}

// The process id in a temporary name "<target><extension>.tmp-<pid>-<n>"; none for other names.
std::optional<long> temporaryOwner(std::string_view name, std::string_view extension)
{
    // For "a.map.tmp-41-7" and ".map" the marker is ".map.tmp-", the rest is "41-7", and the
    // result is 41. Searching from the right finds the last marker, so a target whose own name
    // contains one still parses.
    const std::string marker = std::string(extension) + TEMP_INFIX;
    const std::size_t at = name.rfind(marker);
    if (extension.empty() || at == std::string_view::npos)
        return std::nullopt;
    std::string_view rest = name.substr(at + marker.size());
    std::size_t used = 0;
    const std::optional<long> pid = leadingNumber(rest, used);
    if (!pid || used >= rest.size() || rest[used] != '-')
        return std::nullopt;
    rest.remove_prefix(used + 1);
    // The counter must run to the end of the name: "41-7.bak" and "41-7-2" are refused, so files
    // merely named after a temporary are not deleted.
    if (!leadingNumber(rest, used) || used != rest.size())
        return std::nullopt;
    return pid;
}

bool isProcessRunning(long pid)
{
    // kill gives zero and negative ids a group meaning, and a value too large for pid_t would
    // change in the cast, so neither may reach it.
    if (pid <= 0 || pid > std::numeric_limits<pid_t>::max())
        return false;
    // Signal 0 delivers nothing and only tests for the process. EPERM means that it exists but
    // belongs to someone we may not signal.
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

// A name no other writer in this or another process uses at the same time.
std::filesystem::path tempPathFor(const std::filesystem::path& target)
{
    // Appending to the full target path keeps the temporary in the target's folder, as rename
    // cannot move a file between file systems.
    return target.string() + TEMP_INFIX + std::to_string(::getpid()) + "-" + std::to_string(tempCounter++);
}

// write may accept only part of the data, so this continues from done until all is taken. Empty
// input skips the loop and leaves an empty file.
bool writeFully(int fd, std::span<const std::uint8_t> bytes, int& error)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // A result of 0 sets no errno, so EIO stands in; looping on it might never end.
            error = n < 0 ? errno : EIO;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    // The injected failure comes after the real bytes are written, so tests exercise cleanup of a
    // filled temporary.
    return !shouldFail(Files::WriteStep::Write, error);
}

// Writes and syncs the temporary file; false with error set on the first failing step.
bool writeTemp(const std::filesystem::path& temp, std::span<const std::uint8_t> bytes, Files::WriteStep& failedStep,
               int& error)
{
    // failedStep is set before each attempt, so on failure it already names the step that the
    // caller logs.
    failedStep = Files::WriteStep::Open;
    if (shouldFail(failedStep, error))
        return false;
    // O_EXCL makes an existing file of that name an error instead of writing into it.
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = errno;
        return false;
    }
    failedStep = Files::WriteStep::Write;
    bool ok = writeFully(fd, bytes, error);
    if (ok) {
        failedStep = Files::WriteStep::Sync;
        // The data must reach the disk before the rename; otherwise a crash could leave the
        // target's name on an incomplete file.
        if (::fsync(fd) != 0) {
            error = errno;
            ok = false;
        } else {
            ok = !shouldFail(failedStep, error);
        }
    }
    // close runs on every path once the file is open. Its own error counts only when nothing
    // failed earlier, so the first cause is the one reported; it is then logged as the sync step.
    if (::close(fd) != 0 && ok) {
        error = errno;
        ok = false;
    }
    return ok;
}

// The rename is durable only once the folder entry is on disk; a failure here is not worth failing for.
void syncFolder(const std::filesystem::path& dir)
{
    // A bare file name has an empty parent path, which means the current folder.
    const int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

// The file behind fd, when it is a regular file of at most maxBytes; shown names it in errors.
std::optional<std::vector<std::uint8_t>> readOpenFile(int fd, const std::string& shown, std::uint64_t maxBytes)
{
    struct stat info {};
    // Asks about the open descriptor, not the path, so the file checked is the file read even if
    // the name is replaced meanwhile.
    if (::fstat(fd, &info) != 0) {
        Log::error("Files::readAll: cannot read " + shown + ": " + std::strerror(errno));
        return std::nullopt;
    }
    if (!S_ISREG(info.st_mode)) {
        Log::error("Files::readAll: " + shown + " is not a regular file");
        return std::nullopt;
    }
    const auto size = static_cast<std::uint64_t>(info.st_size);
    if (size > maxBytes) {
        Log::error("Files::readAll: " + shown + " holds " + std::to_string(size) + " bytes, more than the " +
                   std::to_string(maxBytes) + " allowed");
        return std::nullopt;
    }
    // Read to the end rather than trust the size: a file may change while it is read.
    std::vector<std::uint8_t> bytes;
    // Only a starting capacity, already bounded by maxBytes. Some files, such as those in /proc,
    // report size 0 yet have contents, and the loop still reads them.
    bytes.reserve(static_cast<std::size_t>(size));
    // One buffer per thread, reused between calls, keeps 64 KiB off the stack without sharing it
    // between threads.
    static thread_local std::array<std::uint8_t, READ_CHUNK_BYTES> chunk{};
    while (true) {
        const ssize_t n = ::read(fd, chunk.data(), chunk.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            Log::error("Files::readAll: read error in " + shown + ": " + std::strerror(errno));
            return std::nullopt;
        }
        if (n == 0)
            break;
        // Checked before the append, so bytes never exceeds the cap: with a cap of 100 and 60
        // bytes held, a chunk of 41 is refused.
        if (bytes.size() + static_cast<std::size_t>(n) > maxBytes) {
            Log::error("Files::readAll: " + shown + " grew past the " + std::to_string(maxBytes) +
                       " bytes allowed while it was read");
            return std::nullopt;
        }
        bytes.insert(bytes.end(), chunk.begin(), chunk.begin() + n);
    }
    return bytes;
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

std::optional<std::vector<std::uint8_t>> Files::readAll(const std::filesystem::path& path, std::uint64_t maxBytes)
{
    const std::string shown = Log::escape(path.string());
    // Non-blocking, so opening a FIFO returns at once; it is refused below like any special file.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        Log::error("Files::readAll: cannot open " + shown + ": " + std::strerror(errno));
        return std::nullopt;
    }
    // All early returns sit inside readOpenFile, so the single close here covers each of them.
    std::optional<std::vector<std::uint8_t>> bytes = readOpenFile(fd, shown, maxBytes);
    ::close(fd);
    return bytes;
}

std::optional<std::string> Files::readText(const std::filesystem::path& path, std::uint64_t maxBytes)
{
    auto bytes = readAll(path, maxBytes);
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
        // An injected failure skips the real rename, leaving a complete temporary for the cleanup
        // below.
        if (shouldFail(step, error)) {
            ok = false;
        } else if (::rename(temp.c_str(), path.c_str()) != 0) {
            // Saved now because the unlink below may change errno.
            error = errno;
            ok = false;
        }
    }
    if (!ok) {
        ::unlink(temp.c_str());
        logWriteError(path, stepName(step), error);
        return false;
    }
    // Past the rename the new contents are in place, so the result is true even if the folder
    // cannot be synced.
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
    // With an error code, a failed lookup such as a forbidden folder gives false instead of an
    // exception.
    return std::filesystem::exists(path, ec);
}

bool Files::remove(const std::filesystem::path& path)
{
    std::error_code ec;
    std::filesystem::remove(path, ec);
    // remove also returns false for a missing file, so only ec tells a failure from nothing to do.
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
    // A folder that cannot be opened yields the end iterator at once. An error while advancing
    // ends the loop, and the entries found so far are returned.
    for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        // Separate from ec, so one entry whose type cannot be read is skipped without ending the
        // walk.
        std::error_code typeError;
        if (!it->is_regular_file(typeError))
            continue;
        const std::string name = it->path().filename().string();
        // "d.map.sav" gives ".sav", and ".map" gives ".map", where path::extension() would give
        // nothing.
        const std::size_t dot = name.rfind('.');
        const std::string_view ext = dot == std::string::npos ? std::string_view() : std::string_view(name).substr(dot);
        if (extension.empty() || ext == extension)
            found.push_back(it->path());
    }
    std::sort(found.begin(), found.end(),
              [](const auto& a, const auto& b) { return a.filename().string() < b.filename().string(); });
    return found;
}

bool Files::isTemporaryName(std::string_view fileName, std::string_view targetExtension)
{
    return temporaryOwner(fileName, targetExtension).has_value();
}

int Files::removeStaleTemporaries(const std::filesystem::path& dir, std::span<const std::string_view> targetExtensions)
{
    int removed = 0;
    // Lists every file, since the last extension of "a.map.tmp-41-7" is ".tmp-41-7" and no target
    // extension would match it.
    for (const std::filesystem::path& file : listFiles(dir, {})) {
        const std::string name = file.filename().string();
        for (std::string_view extension : targetExtensions) {
            const std::optional<long> owner = temporaryOwner(name, extension);
            // This process would count as running, so its own id is let through first. Call this
            // only while no thread here is inside writeAtomically, or its temporary may be
            // deleted.
            if (!owner || (*owner != static_cast<long>(::getpid()) && isProcessRunning(*owner)))
                continue;
            std::error_code ec;
            // False without an error means the file had already gone, which is neither counted nor
            // logged.
            if (std::filesystem::remove(file, ec)) {
                Log::info("Files::removeStaleTemporaries: removed " + Log::escape(file.string()));
                ++removed;
            } else if (ec) {
                Log::warning("Files::removeStaleTemporaries: cannot remove " + Log::escape(file.string()) + ": " +
                             ec.message());
            }
            // The file has been dealt with; another matching extension would only try to remove it
            // again.
            break;
        }
    }
    return removed;
}

void Files::failWriteStepForTests(std::optional<WriteStep> step)
{
    injectedFailure = step;
}

} // namespace engine
