/*
 * Hashes bytes, text or a whole file through OpenSSL's EVP interface and returns the digest as
 * lower-case hex. Each kind of input supplies a callback to one shared helper, which fetches the
 * algorithm, runs init, the callback and final, and turns the result into text. An empty string
 * stands for failure, as a real digest is never empty. No state is kept between calls.
 */
#include "engine/io/Md5.h"

#include "engine/core/Log.h"

#include <openssl/evp.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <system_error>

namespace engine {

namespace {

constexpr std::size_t FILE_CHUNK = 64u * 1024u;

// One type with two overloads serves both unique_ptr kinds, so each return path of digest frees
// the fetched algorithm and the context.
struct DigestDeleter {
    void operator()(EVP_MD* md) const { EVP_MD_free(md); }
    void operator()(EVP_MD_CTX* ctx) const { EVP_MD_CTX_free(ctx); }
};

std::string toHex(std::span<const unsigned char> digest)
{
    static constexpr char DIGITS[] = "0123456789abcdef";
    std::string out;
    out.reserve(digest.size() * 2);
    for (unsigned char byte : digest) {
        // High nibble first: 0xd4 gives 'd', then '4'.
        out.push_back(DIGITS[byte >> 4]);
        out.push_back(DIGITS[byte & 0x0f]);
    }
    return out;
}

/// Runs `feed` between init and final; `feed` returns false to give up.
std::string digest(const char* caller, const std::function<bool(EVP_MD_CTX*)>& feed, const char* algorithm = "MD5")
{
    const std::unique_ptr<EVP_MD, DigestDeleter> md(EVP_MD_fetch(nullptr, algorithm, nullptr));
    const std::unique_ptr<EVP_MD_CTX, DigestDeleter> ctx(EVP_MD_CTX_new());
    if (!md || !ctx || EVP_DigestInit_ex2(ctx.get(), md.get(), nullptr) != 1) {
        Log::error(std::string(caller) + ": " + algorithm + " is not available");
        return {};
    }
    if (!feed(ctx.get())) {
        return {};
    }
    // The array fits the largest digest EVP can produce; length tells how much of it was filled,
    // 16 bytes for MD5 and 32 for SHA-256.
    std::array<unsigned char, EVP_MAX_MD_SIZE> out{};
    unsigned int length = 0;
    if (EVP_DigestFinal_ex(ctx.get(), out.data(), &length) != 1) {
        Log::error(std::string(caller) + ": digest failed");
        return {};
    }
    return toHex(std::span<const unsigned char>(out.data(), length));
}

} // namespace

std::string Md5::hex(std::span<const std::uint8_t> data)
{
    return digest("Md5::hex", [data](EVP_MD_CTX* ctx) { return EVP_DigestUpdate(ctx, data.data(), data.size()) == 1; });
}

std::string Md5::hex(std::string_view text)
{
    return hex(std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

std::string Md5::hexOfFile(const std::filesystem::path& path)
{
    // A device or FIFO could block or never end: only regular files are hashed.
    std::error_code ec;
    // A missing path isn't refused here: it falls through to the open below, which logs it. Links
    // are followed, so a link to a regular file passes.
    const std::filesystem::file_status status = std::filesystem::status(path, ec);
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
        Log::error("Md5::hexOfFile: " + Log::escape(path.string()) + " is not a regular file");
        return {};
    }
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        Log::error("Md5::hexOfFile: cannot open " + Log::escape(path.string()));
        return {};
    }
    return digest("Md5::hexOfFile", [&file, &path](EVP_MD_CTX* ctx) {
        std::array<char, FILE_CHUNK> chunk{};
        // A short last read sets eof and fail but not bad, and its gcount bytes are still hashed
        // before the loop ends. 70000 bytes are fed as 65536 and then 4464.
        while (file) {
            file.read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
            if (file.bad()) {
                Log::error("Md5::hexOfFile: read failed for " + Log::escape(path.string()));
                return false;
            }
            if (EVP_DigestUpdate(ctx, chunk.data(), static_cast<std::size_t>(file.gcount())) != 1) {
                return false;
            }
        }
        return true;
    });
}

std::string Sha256::hex(std::span<const std::uint8_t> data)
{
    return digest(
        "Sha256::hex", [data](EVP_MD_CTX* ctx) { return EVP_DigestUpdate(ctx, data.data(), data.size()) == 1; },
        "SHA256");
}

} // namespace engine
