/*
 * Runs HTTP GETs through one curl multi handle, sharing a RequestState per request between the
 * caller's handles and the client's list of transfers in flight. Http::get checks scheme and
 * options, then hands the state to the client, which sets up an easy handle whose callbacks write
 * straight into that state. A poll drops requests nobody holds, lets curl advance, then moves
 * ended transfers out of the list and records their outcome. HttpRequest only reads the state,
 * apart from abort. Nothing here locks, so requests, polls and handle reads belong on one thread.
 */
#include "engine/io/Http.h"

#include "engine/core/Engine.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/Log.h"

#include <curl/curl.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace engine {

namespace http_detail {

/// The body as it arrives, in one block grown with realloc: past the allocator's mapping threshold
/// that moves pages instead of copying them, so a body near its cap never needs twice the cap.
class BodyBuffer {
public:
    BodyBuffer() = default;
    ~BodyBuffer() { std::free(block); }
    BodyBuffer(const BodyBuffer&) = delete;
    BodyBuffer& operator=(const BodyBuffer&) = delete;

    /// Appends n bytes with room for at most `limit` in all; false (nothing kept) when they do
    /// not fit or memory runs out. `expected` [opt: 0] is the announced length, reserved at once.
    bool append(const char* data, std::size_t n, std::size_t limit, std::size_t expected)
    {
        // Written as a subtraction so that a huge n cannot wrap the sum. It relies on used never
        // passing limit, which holds as long as a buffer is given the same limit on each call.
        if (n > limit - used) {
            return false;
        }
        if (used + n > capacity) {
            // Doubles until half the limit, then goes straight to the limit. With a 64 KiB limit,
            // a full 16 KiB block grows to 32 KiB and a full 32 KiB block to 64 KiB. The max
            // covers a chunk larger than the doubled block.
            std::size_t grown = std::max(used + n, capacity < limit / 2 ? 2 * capacity : limit);
            // An announced length that is already too small for the data, or over the limit, is
            // ignored and the doubling above stands.
            if (expected >= used + n && expected <= limit) {
                grown = expected;
            }
            // The result goes to a separate pointer because a failed realloc leaves the old block
            // allocated: what was received stays readable and the destructor still frees it.
            void* moved = std::realloc(block, grown);
            if (moved == nullptr) {
                return false;
            }
            block = static_cast<std::uint8_t*>(moved);
            capacity = grown;
        }
        std::memcpy(block + used, data, n);
        used += n;
        return true;
    }
    // The view is good only until the next append, which may move the block.
    std::span<const std::uint8_t> bytes() const { return {block, used}; }
    std::size_t size() const { return used; }

private:
    std::uint8_t* block = nullptr;
    std::size_t used = 0;
    std::size_t capacity = 0;
};

// Everything known about one GET. Curl keeps raw pointers to this object and to errorBuffer while
// the transfer runs, so it must neither move nor die before its easy handle is released.
struct RequestState {
    std::string url;
    HttpOptions options;
    BodyBuffer body;
    std::string error;
    HttpFailure failure = HttpFailure::None;
    long status = 0;
    curl_off_t expectedBytes = 0; // Content-Length once known, else 0
    bool bDone = false;
    bool bOverCap = false; // the write callback refused a chunk past maxBytes
    // Non-null only between a successful start and release; finish also uses it to find the state
    // that belongs to a curl message.
    CURL* easy = nullptr;
    std::array<char, CURL_ERROR_SIZE> errorBuffer{};
};

} // namespace http_detail

namespace {

using http_detail::RequestState;

constexpr int MAX_REDIRECTS_LIMIT = 50; // more than any sane chain of hops
// Applied to the first URL and to redirect targets alike, since the check in Http::get sees only
// the first.
constexpr const char* ALLOWED_PROTOCOLS = "http,https";
constexpr float MILLISECONDS_PER_SECOND = 1000.0f;

std::string lowerScheme(std::string_view url)
{
    const std::size_t colon = url.find("://");
    if (colon == std::string_view::npos) {
        return {};
    }
    std::string scheme(url.substr(0, colon));
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return scheme;
}

bool isPositiveFinite(float value)
{
    return std::isfinite(value) && value > 0.0f;
}

// Returns the first problem found, or an empty string when the options can be used. NaN and
// infinity are caught here, before the values are rounded to integers for curl.
std::string optionsProblem(const HttpOptions& options)
{
    if (!isPositiveFinite(options.timeoutSeconds) || !isPositiveFinite(options.connectTimeoutSeconds)) {
        return "timeouts must be positive and finite";
    }
    // Curl takes this limit in whole seconds, so a value such as 0.4 would round to 0, which turns
    // the limit off.
    if (!std::isfinite(options.lowSpeedSeconds) || options.lowSpeedSeconds < 1.0f) {
        return "lowSpeedSeconds must be at least 1";
    }
    if (options.maxBytes == 0) {
        return "maxBytes must be at least 1";
    }
    if (options.maxRedirects < 0 || options.maxRedirects > MAX_REDIRECTS_LIMIT) {
        return "maxRedirects out of range 0.." + std::to_string(MAX_REDIRECTS_LIMIT);
    }
    return {};
}

// Rounds to the nearest millisecond: 0.5 s becomes 500.
long toMilliseconds(float seconds)
{
    return std::lround(seconds * MILLISECONDS_PER_SECOND);
}

// Curl's write callback, called for each piece of body that arrives. It stores the whole piece or
// none of it.
std::size_t onBody(char* data, std::size_t size, std::size_t count, void* user)
{
    auto* state = static_cast<RequestState*>(user);
    const std::size_t n = size * count;
    // Curl reports -1 for a length it does not know; such a body is limited only by what append
    // accepts.
    curl_off_t announced = -1;
    if (state->easy != nullptr) {
        curl_easy_getinfo(state->easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &announced);
    }
    const std::size_t cap = state->options.maxBytes;
    // With a 65536 byte cap and an announced 262144, the first piece is refused before anything is
    // stored.
    if (announced > 0 && static_cast<std::uint64_t>(announced) > cap) {
        state->bOverCap = true;
        return 0;
    }
    const std::size_t expected = announced > 0 ? static_cast<std::size_t>(announced) : 0;
    if (!state->body.append(data, n, cap, expected)) {
        // An append can fail for lack of room or lack of memory. Only the first sets the flag, so
        // running out of memory is reported as Transfer rather than TooLarge.
        state->bOverCap = state->body.size() + n > cap;
        return 0; // anything but n makes curl stop with a write error
    }
    return n;
}

// Curl's progress callback: it keeps expectedBytes current for HttpRequest::progress, and a
// non-zero return makes curl abort the transfer. The total is 0 while the length is unknown.
int onProgress(void* user, curl_off_t downloadTotal, curl_off_t, curl_off_t, curl_off_t)
{
    auto* state = static_cast<RequestState*>(user);
    state->expectedBytes = downloadTotal;
    // An announced length past the cap ends the transfer before its body is read.
    if (downloadTotal > 0 && static_cast<std::uint64_t>(downloadTotal) > state->options.maxBytes) {
        // Set here as well, so that failureOf can tell this abort from other causes.
        state->bOverCap = true;
        return 1;
    }
    return 0;
}

// Maps curl's result to the public reason. A write error or callback abort is ambiguous by itself,
// so bOverCap decides. Too many redirects has no case of its own and ends as Transfer.
HttpFailure failureOf(CURLcode code, const RequestState& state)
{
    switch (code) {
    case CURLE_UNSUPPORTED_PROTOCOL:
        return HttpFailure::UnsupportedScheme;
    case CURLE_URL_MALFORMAT:
        return HttpFailure::InvalidRequest;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_CONNECT:
        return HttpFailure::Connect;
    case CURLE_OPERATION_TIMEDOUT:
        return HttpFailure::Timeout;
    case CURLE_HTTP_RETURNED_ERROR:
        return HttpFailure::Status;
    case CURLE_FILESIZE_EXCEEDED:
        return HttpFailure::TooLarge;
    case CURLE_WRITE_ERROR:
    case CURLE_ABORTED_BY_CALLBACK:
        return state.bOverCap ? HttpFailure::TooLarge : HttpFailure::Transfer;
    default:
        return HttpFailure::Transfer;
    }
}

// Prefers our own wording where curl's would lack the status or the cap, then curl's detailed
// message, then its generic one, as the buffer can be empty. state.status must be filled in before
// the call.
std::string errorTextOf(CURLcode code, const RequestState& state)
{
    const HttpFailure failure = failureOf(code, state);
    if (failure == HttpFailure::Status) {
        return "HTTP status " + std::to_string(state.status);
    }
    if (failure == HttpFailure::TooLarge) {
        return "body larger than " + std::to_string(state.options.maxBytes) + " bytes";
    }
    if (state.errorBuffer[0] != '\0') {
        return std::string(state.errorBuffer.data());
    }
    return curl_easy_strerror(code);
}

// Ends a request with a reason. It does not touch curl, so a state with a live easy handle must be
// released as well.
void fail(RequestState& state, HttpFailure failure, std::string error)
{
    state.failure = failure;
    state.error = std::move(error);
    state.bDone = true;
}

/// The one curl multi handle and the requests in flight; joins the frame as a system.
class HttpClient final : public EngineSystem {
public:
    HttpClient()
    {
        // The global set-up has to come before any other curl call.
        curl_global_init(CURL_GLOBAL_DEFAULT);
        multi = curl_multi_init();
    }
    ~HttpClient() override
    {
        // Easy handles have to leave the multi handle before it is cleaned up.
        for (const auto& state : active) {
            release(*state);
        }
        curl_multi_cleanup(multi);
    }
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    void update() override { poll(); }
    void onReset() override { abortAll(); }

    bool start(const std::shared_ptr<RequestState>& state);
    void poll();
    void abort(RequestState& state);
    void abortAll();
    std::size_t activeCount() const { return active.size(); }

private:
    bool configure(RequestState& state);
    void finish(CURL* easy, CURLcode code);
    void release(RequestState& state);
    void dropUnwatched();

    CURLM* multi = nullptr;
    std::vector<std::shared_ptr<RequestState>> active;
};

// Built on first use, so a program that makes no request never sets curl up, and kept until the
// process exits.
HttpClient& client()
{
    static HttpClient instance;
    return instance;
}

// Applies the options in a chain that stops at the first one curl rejects; start then discards the
// handle.
bool HttpClient::configure(RequestState& state)
{
    CURL* easy = state.easy;
    const HttpOptions& o = state.options;
    bool ok = curl_easy_setopt(easy, CURLOPT_URL, state.url.c_str()) == CURLE_OK;
    ok = ok && curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, ALLOWED_PROTOCOLS) == CURLE_OK;
    ok = ok && curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, ALLOWED_PROTOCOLS) == CURLE_OK;
    // Curl follows the redirects itself, so one RequestState covers all hops and finish sees only
    // the last outcome.
    ok = ok && curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L) == CURLE_OK;
    ok = ok && curl_easy_setopt(easy, CURLOPT_MAXREDIRS, static_cast<long>(o.maxRedirects)) == CURLE_OK;
    ok = ok && curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L) == CURLE_OK;
    ok = ok && curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L) == CURLE_OK;
    // Makes curl end a response of 400 or above with an error instead of delivering its body.
    ok = ok && curl_easy_setopt(easy, CURLOPT_FAILONERROR, 1L) == CURLE_OK;
    // Keeps curl from using signals for its timeouts, which would affect the whole process.
    ok = ok && curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L) == CURLE_OK;
    ok = ok && curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, toMilliseconds(o.timeoutSeconds)) == CURLE_OK;
    ok = ok && curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, toMilliseconds(o.connectTimeoutSeconds)) == CURLE_OK;
    ok = ok && curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(o.maxBytes)) == CURLE_OK;
    if (o.lowSpeedBytesPerSecond > 0) {
        ok = ok &&
             curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, static_cast<long>(o.lowSpeedBytesPerSecond)) == CURLE_OK;
        ok = ok && curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, static_cast<long>(std::lround(o.lowSpeedSeconds))) ==
                       CURLE_OK;
    }
    ok = ok && curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &onBody) == CURLE_OK;
    ok = ok && curl_easy_setopt(easy, CURLOPT_WRITEDATA, &state) == CURLE_OK;
    ok = ok && curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &onProgress) == CURLE_OK;
    ok = ok && curl_easy_setopt(easy, CURLOPT_XFERINFODATA, &state) == CURLE_OK;
    // Curl calls the progress function only when this is 0.
    ok = ok && curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L) == CURLE_OK;
    ok = ok && curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, state.errorBuffer.data()) == CURLE_OK;
    return ok;
}

// Either puts the request in the active list or marks it failed; it never leaves a state pending
// outside the list.
bool HttpClient::start(const std::shared_ptr<RequestState>& state)
{
    if (multi == nullptr || (state->easy = curl_easy_init()) == nullptr) {
        fail(*state, HttpFailure::InvalidRequest, "HTTP client unavailable");
        return false;
    }
    if (!configure(*state) || curl_multi_add_handle(multi, state->easy) != CURLM_OK) {
        // The handle is not in the multi handle on this path, so it is cleaned up directly and not
        // through release.
        curl_easy_cleanup(state->easy);
        state->easy = nullptr;
        fail(*state, HttpFailure::InvalidRequest, "transfer could not be set up");
        return false;
    }
    active.push_back(state);
    // Called on each successful start, not just the first, so the engine gets the same pointer
    // repeatedly.
    Engine::addSystem(this);
    return true;
}

// Detaches before cleaning up, the order curl requires. Clearing the pointer makes a second call
// harmless.
void HttpClient::release(RequestState& state)
{
    if (state.easy != nullptr) {
        curl_multi_remove_handle(multi, state.easy);
        curl_easy_cleanup(state.easy);
        state.easy = nullptr;
    }
}

void HttpClient::finish(CURL* easy, CURLcode code)
{
    const auto it = std::find_if(active.begin(), active.end(), [easy](const auto& s) { return s->easy == easy; });
    if (it == active.end()) {
        return;
    }
    // Keeps the state alive past the erase, as the list may hold its last reference.
    const std::shared_ptr<RequestState> state = *it;
    active.erase(it);
    // The status must be read before release destroys the easy handle.
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &state->status);
    release(*state);
    constexpr long FIRST_SUCCESS = 200;
    constexpr long FIRST_REDIRECT = 300;
    // Curl calls a transfer without errors a success even for a status such as 304, which neither
    // redirects nor reaches 400, so the 2xx range is checked here.
    if (code == CURLE_OK && (state->status < FIRST_SUCCESS || state->status >= FIRST_REDIRECT)) {
        fail(*state, HttpFailure::Status, "HTTP status " + std::to_string(state->status));
    } else if (code != CURLE_OK) {
        fail(*state, failureOf(code, *state), errorTextOf(code, *state));
    } else {
        state->bDone = true;
    }
    if (state->failure != HttpFailure::None) {
        Log::warning("Http::poll: GET " + state->url + " failed: " + state->error);
    }
}

void HttpClient::dropUnwatched()
{
    // Only this list still holds such a request, so nobody can read its result.
    for (std::size_t i = active.size(); i-- > 0;) {
        // Walking backwards keeps the remaining indices valid after an erase. A routine waiting on
        // the request holds its own reference, so it counts as a watcher.
        if (active[i].use_count() == 1) {
            release(*active[i]);
            active.erase(active.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
}

void HttpClient::poll()
{
    // Done first, so that no network work is spent on requests about to be discarded.
    dropUnwatched();
    if (active.empty()) {
        return;
    }
    int running = 0;
    if (curl_multi_perform(multi, &running) != CURLM_OK) {
        Log::error("Http::poll: curl_multi_perform failed");
    }
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(multi, &queued)) {
        if (message->msg == CURLMSG_DONE) {
            // Both values are copied into the arguments before the call, because finish removes
            // the handle and that invalidates message.
            finish(message->easy_handle, message->data.result);
        }
    }
}

void HttpClient::abort(RequestState& state)
{
    const auto it = std::find_if(active.begin(), active.end(), [&state](const auto& s) { return s.get() == &state; });
    if (it == active.end()) {
        return;
    }
    // The reference passed in may point at an object owned only by this list, as when called from
    // abortAll, so a second owner is needed across the erase.
    const std::shared_ptr<RequestState> keep = *it;
    active.erase(it);
    release(state);
    fail(state, HttpFailure::Aborted, "aborted");
}

void HttpClient::abortAll()
{
    // Each abort erases the entry it is given, so the list shrinks until the loop ends.
    while (!active.empty()) {
        abort(*active.back());
    }
}

// error() returns a reference, so the text for an empty handle needs static storage.
const std::string& emptyHandleError()
{
    static const std::string text = "no request";
    return text;
}

const std::string& emptyText()
{
    static const std::string text;
    return text;
}

} // namespace

// An empty handle counts as done so that code waiting on it does not wait forever.
bool HttpRequest::isDone() const
{
    return !state || state->bDone;
}

bool HttpRequest::isSuccess() const
{
    return state && state->bDone && state->failure == HttpFailure::None;
}

const std::string& HttpRequest::error() const
{
    return state ? state->error : emptyHandleError();
}

HttpFailure HttpRequest::failure() const
{
    return state ? state->failure : HttpFailure::InvalidRequest;
}

long HttpRequest::statusCode() const
{
    return state ? state->status : 0;
}

// For 32768 bytes out of 65536 it gives 0.5. Success is tested first because a body without an
// announced length would otherwise stay at 0.
float HttpRequest::progress() const
{
    if (!state) {
        return 0.0f;
    }
    if (isSuccess()) {
        return 1.0f;
    }
    if (state->expectedBytes <= 0) {
        return 0.0f;
    }
    const double fraction = static_cast<double>(state->body.size()) / static_cast<double>(state->expectedBytes);
    return static_cast<float>(std::clamp(fraction, 0.0, 1.0));
}

std::size_t HttpRequest::bytesReceived() const
{
    return state ? state->body.size() : 0;
}

// Views the shared buffer without copying. While the request is pending, take a new span after
// each poll, since the block may have moved.
std::span<const std::uint8_t> HttpRequest::bytes() const
{
    if (!state) {
        return {};
    }
    return state->body.bytes();
}

// Copies the whole body on each call, zero bytes included.
std::string HttpRequest::text() const
{
    if (!state) {
        return {};
    }
    const std::span<const std::uint8_t> body = state->body.bytes();
    return std::string(body.begin(), body.end());
}

const std::string& HttpRequest::url() const
{
    return state ? state->url : emptyText();
}

void HttpRequest::abort()
{
    // A finished request keeps its result instead of turning into Aborted.
    if (state && !state->bDone) {
        client().abort(*state);
    }
}

routine_detail::WaitAwaiter HttpRequest::operator co_await() const
{
    // The condition captures the shared state and not the handle, so a routine may await a
    // temporary.
    return waitUntil([s = state] { return !s || s->bDone; });
}

HttpRequest Http::get(std::string_view url, const HttpOptions& options)
{
    auto state = std::make_shared<RequestState>();
    state->url = std::string(url);
    state->options = options;
    // The scheme is judged before the options, so a request wrong in both ways reports
    // UnsupportedScheme.
    const std::string scheme = lowerScheme(url);
    if (scheme != "http" && scheme != "https") {
        fail(*state, HttpFailure::UnsupportedScheme, "only http and https URLs are fetched");
    } else if (const std::string problem = optionsProblem(options); !problem.empty()) {
        fail(*state, HttpFailure::InvalidRequest, problem);
    } else {
        // The return value is not needed: a failed start has already marked the state done. A
        // started transfer cannot be done before a poll, so bDone below means refused.
        client().start(state);
    }
    if (state->bDone) {
        Log::error("Http::get: refused " + state->url + ": " + state->error);
    }
    return HttpRequest(std::move(state));
}

void Http::poll()
{
    client().poll();
}

std::size_t Http::activeCount()
{
    return client().activeCount();
}

void Http::abortAll()
{
    client().abortAll();
}

} // namespace engine
