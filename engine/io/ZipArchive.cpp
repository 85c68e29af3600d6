/*
 * Reads ZIP archives through libzip from a private copy of the input bytes. open validates each
 * directory entry before it hands out an archive, so contains and read work on names that have
 * already passed the checks. read looks a name up in that list first, then inflates the entry and
 * compares the byte count with the declared size. Failures are logged with the archive's label and
 * returned as an empty optional.
 */
#include "engine/io/ZipArchive.h"

#include "engine/core/Log.h"
#include "engine/io/Files.h"

#include <zip.h>

#include <algorithm>

namespace engine {

// Lives behind a unique_ptr, so moving a ZipArchive leaves the buffer and the libzip handle where
// they are.
struct ZipArchive::Handle {
    std::vector<std::uint8_t> bytes; // libzip reads from this buffer for the archive's lifetime
    zip_t* archive = nullptr;
    // The destructor body runs before the members are destroyed, so the archive is closed while
    // bytes still exists. zip_discard closes without writing anything back.
    ~Handle()
    {
        if (archive != nullptr) {
            zip_discard(archive);
        }
    }
};

namespace {

bool isSafePart(std::string_view part)
{
    return !part.empty() && part != "." && part != "..";
}

} // namespace

// Walks the name part by part. For "a/../b" the first part "a" passes, the rest becomes "../b",
// and its part ".." fails the name.
bool ZipArchive::isSafeEntryName(std::string_view name)
{
    if (name.empty() || name.front() == '/') {
        return false;
    }
    for (const char c : name) {
        // Where char is signed, UTF-8 bytes from 0x80 up are negative and would count as below
        // 0x20; the cast keeps non-ASCII names acceptable.
        const auto u = static_cast<unsigned char>(c);
        if (c == '\\' || c == ':' || u < 0x20 || u == 0x7f) {
            return false;
        }
    }
    std::string_view rest = name;
    // Only one trailing slash is dropped: "maps/" is checked as "maps", while "a//" becomes "a/",
    // whose empty last part is refused.
    if (rest.back() == '/') {
        rest.remove_suffix(1);
    }
    while (true) {
        const std::size_t slash = rest.find('/');
        // Without a further slash find returns npos, and substr then takes the whole rest, so the
        // last part is checked before the loop returns true.
        if (!isSafePart(rest.substr(0, slash))) {
            return false;
        }
        if (slash == std::string_view::npos) {
            return true;
        }
        rest.remove_prefix(slash + 1);
    }
}

std::optional<ZipArchive> ZipArchive::open(std::span<const std::uint8_t> bytes, std::string_view label,
                                           const ZipLimits& limits)
{
    const std::string where = "ZipArchive::open: " + Log::escape(label) + ": ";
    if (bytes.size() > FileLimits::PACKAGE_BYTES) {
        Log::error(where + "the archive holds " + std::to_string(bytes.size()) + " bytes, more than the " +
                   std::to_string(FileLimits::PACKAGE_BYTES) + " allowed");
        return std::nullopt;
    }
    auto handle = std::make_unique<Handle>();
    // The copy must be complete before the source is created, because libzip keeps the pointer;
    // resizing bytes later would leave it dangling.
    handle->bytes.assign(bytes.begin(), bytes.end());
    zip_error_t error;
    zip_error_init(&error);
    // The 0 before the error argument tells libzip not to free the buffer, which the vector owns.
    zip_source_t* source = zip_source_buffer_create(handle->bytes.data(), handle->bytes.size(), 0, &error);
    if (source != nullptr) {
        handle->archive = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error);
        if (handle->archive == nullptr) {
            // A successful open takes over the source; after a failed one it still belongs to the
            // caller and must be freed here.
            zip_source_free(source);
        }
    }
    if (handle->archive == nullptr) {
        Log::error(where + "not a readable ZIP (" + zip_error_strerror(&error) + ")");
        zip_error_fini(&error);
        return std::nullopt;
    }
    zip_error_fini(&error);

    const zip_int64_t count = zip_get_num_entries(handle->archive, 0);
    // Checked before the loop, so a huge directory is refused without visiting its entries. From
    // here on an early return closes the archive through handle.
    if (count < 0 || static_cast<std::uint64_t>(count) > limits.maxEntries) {
        Log::error(where + "too many entries (" + std::to_string(count) + ")");
        return std::nullopt;
    }
    ZipArchive archive;
    std::uint64_t total = 0;
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t stat;
        // libzip marks in valid which fields it filled in; name and size are used below only when
        // both bits are set.
        if (zip_stat_index(handle->archive, static_cast<zip_uint64_t>(i), 0, &stat) != 0 ||
            (stat.valid & (ZIP_STAT_NAME | ZIP_STAT_SIZE)) != (ZIP_STAT_NAME | ZIP_STAT_SIZE)) {
            Log::error(where + "entry " + std::to_string(i) + " cannot be read");
            return std::nullopt;
        }
        const std::string name = stat.name;
        if (!isSafeEntryName(name)) {
            Log::error(where + "unsafe entry name '" + Log::escape(name) + "'");
            return std::nullopt;
        }
        if (stat.size > limits.maxEntryBytes) {
            Log::error(where + "entry '" + name + "' is too large (" + std::to_string(stat.size) + " bytes)");
            return std::nullopt;
        }
        // The single-entry limit is tested first, so each addition is bounded. With the default
        // limits total stays at or below 256 MiB + 64 MiB before the next check and cannot wrap.
        total += stat.size;
        if (total > limits.maxTotalBytes) {
            Log::error(where + "entries are too large together (over " + std::to_string(limits.maxTotalBytes) +
                       " bytes)");
            return std::nullopt;
        }
        // Folders count towards the limits but are not listed, so contains and read treat them as
        // missing.
        if (name.back() != '/') {
            archive.names.push_back(name);
        }
    }
    archive.handle = std::move(handle);
    archive.label = std::string(label);
    archive.limits = limits;
    return archive;
}

// Defaulted here, where Handle is a complete type, as unique_ptr needs in order to delete it.
ZipArchive::ZipArchive(ZipArchive&&) noexcept = default;
ZipArchive& ZipArchive::operator=(ZipArchive&&) noexcept = default;
ZipArchive::~ZipArchive() = default;

// A linear search for the exact, case-sensitive name.
bool ZipArchive::contains(std::string_view name) const
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

std::optional<std::vector<std::uint8_t>> ZipArchive::read(std::string_view name) const
{
    const std::string where = "ZipArchive::read: " + Log::escape(label) + ": '" + Log::escape(name) + "' ";
    if (!contains(name)) {
        Log::error(where + "is not in the archive");
        return std::nullopt;
    }
    // A string_view need not end in a null byte, but libzip takes C strings.
    const std::string key(name);
    zip_stat_t stat;
    zip_file_t* file = nullptr;
    if (zip_stat(handle->archive, key.c_str(), 0, &stat) == 0) {
        file = zip_fopen(handle->archive, key.c_str(), 0);
    }
    if (file == nullptr) {
        Log::error(where + "cannot be opened (" + zip_strerror(handle->archive) + ")");
        return std::nullopt;
    }
    // Read one byte past the declared size, so an entry that inflates to more than its header says
    // is caught instead of trusted.
    std::vector<std::uint8_t> out(static_cast<std::size_t>(stat.size) + 1);
    zip_int64_t got = 0;
    // zip_fread may return less than asked, so reading goes on until the buffer is full, the data
    // ends (0) or an error occurs (negative). With a declared size of 10 the buffer holds 11: a
    // sound entry stops at 10, a longer one reaches 11 and fails the size comparison below. An
    // empty entry reads 0 bytes and passes.
    while (static_cast<std::size_t>(got) < out.size()) {
        const zip_int64_t n = zip_fread(file, out.data() + got, out.size() - static_cast<std::size_t>(got));
        if (n <= 0) {
            if (n < 0) {
                got = -1;
            }
            break;
        }
        got += n;
    }
    // The error belongs to the open file, so its text is copied before zip_fclose releases it.
    const std::string fileError = got < 0 ? zip_error_strerror(zip_file_get_error(file)) : "";
    zip_fclose(file);
    if (got < 0 || static_cast<std::uint64_t>(got) != stat.size) {
        Log::error(where + "is damaged" + (fileError.empty() ? std::string() : " (" + fileError + ")"));
        return std::nullopt;
    }
    // Drops the spare byte.
    out.resize(static_cast<std::size_t>(got));
    return out;
}

} // namespace engine
