// HTTP GET of bytes or text, polled once per frame so a download never blocks the game.
//
//   engine::HttpRequest www = engine::Http::get(url);
//   co_await www;                       // inside a routine: resumes once the request is done
//   if (www.error().empty()) { use(www.text()); }
//
// Only http and https are fetched (redirects included); TLS peers and host names are always
// verified. A status other than 2xx, a timeout, a dropped connection or a body over the size cap
// ends the request with a non-empty error text. Reading stops at the cap, and at once when the
// length announced up front is over it; a body in memory takes little more room than itself. Transfers advance in Http::poll, which the frame
// runs in its update phase (the client joins Engine::step as a system on the first request).
#pragma once

#include "engine/core/Routine.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace engine {

struct HttpOptions {
    static constexpr float DEFAULT_TIMEOUT_SECONDS = 300.0f;               // whole transfer [Units: s]
    static constexpr float DEFAULT_CONNECT_TIMEOUT_SECONDS = 20.0f;        // [Units: s]
    static constexpr std::size_t DEFAULT_MAX_BYTES = 256u * 1024u * 1024u; // map packages fit
    static constexpr int DEFAULT_MAX_REDIRECTS = 5;
    /// A transfer slower than this for lowSpeedSeconds is a timeout: a host that drips never holds
    /// the game for the whole transfer time.
    static constexpr std::size_t DEFAULT_LOW_SPEED_BYTES_PER_SECOND = 1024;
    static constexpr float DEFAULT_LOW_SPEED_SECONDS = 20.0f;

    float timeoutSeconds = DEFAULT_TIMEOUT_SECONDS;                          ///< [Limit: > 0] wall clock
    float connectTimeoutSeconds = DEFAULT_CONNECT_TIMEOUT_SECONDS;           ///< [Limit: > 0] wall clock
    std::size_t maxBytes = DEFAULT_MAX_BYTES;                                ///< body size cap [Limit: >= 1]
    int maxRedirects = DEFAULT_MAX_REDIRECTS;                                ///< [Limit: 0..50]
    std::size_t lowSpeedBytesPerSecond = DEFAULT_LOW_SPEED_BYTES_PER_SECOND; ///< 0: no low-speed limit
    float lowSpeedSeconds = DEFAULT_LOW_SPEED_SECONDS;                       ///< [Limit: >= 1] wall clock
};

/// Why a request failed; the first failing step wins.
enum class HttpFailure : std::uint8_t {
    None,              // pending, or succeeded
    InvalidRequest,    // bad URL or options
    UnsupportedScheme, // anything but http or https, also as a redirect target
    Connect,           // name lookup or connection refused
    Timeout,
    Status,   // a final status other than 2xx (statusCode() tells which)
    TooLarge, // body over HttpOptions::maxBytes
    Transfer, // connection dropped, TLS failure, too many redirects, other transfer errors
    Aborted,  // abort(), or Engine::reset while in flight
};

namespace http_detail {
struct RequestState;
}

/// A handle to one GET. Copies share the same request; an empty handle (default constructed)
/// reads as done with an error. A request whose every handle is gone is aborted at the next poll.
class HttpRequest {
public:
    HttpRequest() = default;

    bool isValid() const { return static_cast<bool>(state); }
    /// True once the request has succeeded or failed.
    bool isDone() const;
    /// Done with no error.
    bool isSuccess() const;
    /// Empty while pending and on success; otherwise one line saying what failed.
    const std::string& error() const;
    HttpFailure failure() const;
    /// The final HTTP status, 0 before a response (or without one).
    long statusCode() const;
    /// Fraction of the body received [Limit: 0..1]: 0 until the length is known, 1 on success.
    float progress() const;
    std::size_t bytesReceived() const;
    /// The body received so far (the whole body on success; what came before a failure).
    std::span<const std::uint8_t> bytes() const;
    /// The body as text, bytes as received.
    std::string text() const;
    const std::string& url() const;

    /// Stops the transfer; the request ends with HttpFailure::Aborted. Done already: nothing.
    void abort();

    /// Inside a routine: waits (at least one frame) until the request is done.
    routine_detail::WaitAwaiter operator co_await() const;

private:
    friend class Http;
    explicit HttpRequest(std::shared_ptr<http_detail::RequestState> s) : state(std::move(s)) {}
    std::shared_ptr<http_detail::RequestState> state;
};

class Http {
public:
    /// Starts a GET of `url` ("http://" or "https://", case-insensitive). A refused URL or bad
    /// options give a request that is done at once, with the error logged.
    static HttpRequest get(std::string_view url, const HttpOptions& options = {});

    /// Advances every transfer without waiting and completes those that ended. The frame calls it
    /// once in its update phase; tests without frames may call it directly.
    static void poll();

    /// Requests still in flight.
    static std::size_t activeCount();

    /// Aborts every request in flight (Engine::reset does this too).
    static void abortAll();
};

} // namespace engine
