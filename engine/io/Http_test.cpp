/*
 * Exercises the HTTP client against real sockets on the loopback interface. A server thread plays
 * one behaviour per path while the test thread drives transfers through pollUntil or, in the
 * routine test, through engine frames. The client is shared by the whole process, so the fixture
 * aborts leftovers after each of its tests. Memory use is measured in a forked child that reports
 * back through a pipe.
 */
#include "engine/io/Http.h"
#include "engine/io/HttpTestServer.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>

// The sanitizers' allocators copy on every realloc, so memory peaks are only measured without them.
#if defined(__SANITIZE_ADDRESS__)
#define HTTP_TEST_SANITIZED_ALLOCATOR 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(memory_sanitizer)
#define HTTP_TEST_SANITIZED_ALLOCATOR 1
#endif
#endif

using engine::Http;
using engine::HttpFailure;
using engine::HttpOptions;
using engine::HttpRequest;

namespace {

constexpr std::size_t HALF_BODY = 32 * 1024;
constexpr std::size_t CAP = 64 * 1024;
// 256 KiB, four times the cap, so the body cannot fit however it is split into pieces.
constexpr std::size_t OVER_CAP = 4 * CAP;
constexpr auto GIVE_UP = std::chrono::seconds(15); // a hung test fails instead of hanging CI

// Repeats the alphabet, so lost, repeated or swapped pieces show up when bodies are compared.
std::string pattern(std::size_t n)
{
    std::string s(n, '\0');
    for (std::size_t i = 0; i < n; ++i) {
        s[i] = static_cast<char>('a' + i % 26);
    }
    return s;
}

/// The test server with one behaviour per path that the client must cope with.
class LocalServer {
public:
    std::string url(const std::string& path) const { return server.url(path); }
    /// Lets a response paused halfway ("/half") send the rest.
    void release() { bReleased = true; }

private:
    // Runs on the server's worker thread. A path not named here gets a plain "hello world".
    void serve(int client, const std::string& path)
    {
        using S = engine::HttpTestServer;
        if (path == "/half") {
            S::send(client, S::head("200 OK", 2 * HALF_BODY) + pattern(HALF_BODY));
            const auto until = std::chrono::steady_clock::now() + GIVE_UP;
            // Besides the release, a stopping server or the time limit ends the pause, so a failed
            // assertion cannot leave the server's destructor waiting for long.
            while (!bReleased && !server.isStopping() && std::chrono::steady_clock::now() < until) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            // Cut from the full pattern because the letters run on: 32768 % 26 is 8, so the second
            // half begins with 'i', not 'a'.
            S::send(client, pattern(2 * HALF_BODY).substr(HALF_BODY));
        } else if (path == "/missing") {
            S::send(client, S::head("404 Not Found", 9) + "not found");
        } else if (path == "/drop") {
            // Announces 1000 bytes but sends 100; the close that follows is what the client sees
            // as a dropped connection.
            S::send(client, S::head("200 OK", 1000) + pattern(100));
        } else if (path == "/stall") {
            server.holdUntilHangUp(client);
        } else if (path == "/drip") {
            // A byte every 100 ms: never still, never a usable speed.
            S::send(client, S::head("200 OK", 100000));
            const auto until = std::chrono::steady_clock::now() + GIVE_UP;
            // trySend also ends the loop once the client gives up on the transfer.
            while (!server.isStopping() && std::chrono::steady_clock::now() < until && S::trySend(client, "d")) {
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            }
        } else if (path == "/big") {
            S::send(client, S::head("200 OK", OVER_CAP) + pattern(OVER_CAP));
        } else if (path == "/big-unsized") {
            // With no Content-Length the body lasts until the connection closes, so the client can
            // only find the excess by counting.
            S::send(client, "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + pattern(OVER_CAP));
        } else if (path == "/to-file") {
            S::send(client, S::redirect("file:///etc/passwd"));
        } else if (path == "/loop") {
            S::send(client, S::redirect("/loop"));
        } else if (path == "/to-ok") {
            S::send(client, S::redirect("/ok"));
        } else {
            S::send(client, S::head("200 OK", 11) + "hello world");
        }
    }

    std::atomic<bool> bReleased{false};
    // Last: its worker calls serve, so everything serve reads exists first and goes last.
    engine::HttpTestServer server{[this](int client, const std::string& path) { serve(client, path); }};
};

/// Polls (with short real sleeps: the server is a real socket) until `done` holds.
template <class Done>
bool pollUntil(Done done)
{
    const auto until = std::chrono::steady_clock::now() + GIVE_UP;
    while (!done() && std::chrono::steady_clock::now() < until) {
        Http::poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Asked once more after the loop, so a condition met by the last poll still counts when time
    // has run out.
    return done();
}

// Options for the failure cases: a small cap, and a timeout short enough that "/stall" costs about
// half a second.
HttpOptions capped()
{
    HttpOptions options;
    options.maxBytes = CAP;
    options.timeoutSeconds = 0.5f;
    return options;
}

class HttpTest : public ::testing::Test {
protected:
    // Runs before the fixture's members are destroyed, so transfers end while their server still
    // exists and the next test starts with none active.
    void TearDown() override { Http::abortAll(); }
    LocalServer server;
    engine::LogCapture capture;
};

TEST_F(HttpTest, BodyArrivesWithProgressAndEndsAtOne)
{
    HttpRequest www = Http::get(server.url("/half"));
    // Stopping on isDone as well makes an early failure show up at once instead of after the time
    // limit.
    ASSERT_TRUE(pollUntil([&] { return www.bytesReceived() >= HALF_BODY || www.isDone(); }));
    EXPECT_FALSE(www.isDone());
    // The server holds the second half back, so exactly 32768 of 65536 bytes can have arrived.
    EXPECT_FLOAT_EQ(www.progress(), 0.5f);
    EXPECT_TRUE(www.error().empty());

    server.release();
    ASSERT_TRUE(pollUntil([&] { return www.isDone(); }));
    EXPECT_TRUE(www.isSuccess()) << www.error();
    EXPECT_EQ(www.statusCode(), 200);
    // Compared exactly, since success returns the constant 1 and not a computed fraction.
    EXPECT_EQ(www.progress(), 1.0f);
    EXPECT_EQ(www.text(), pattern(2 * HALF_BODY));
    EXPECT_EQ(Http::activeCount(), 0u);
}

TEST_F(HttpTest, RedirectWithinHttpIsFollowed)
{
    HttpRequest www = Http::get(server.url("/to-ok"));
    ASSERT_TRUE(pollUntil([&] { return www.isDone(); }));
    EXPECT_TRUE(www.isSuccess()) << www.error();
    EXPECT_EQ(www.text(), "hello world");
}

// status is the last one received, whatever the failure: 200 for a body cut short, 302 when the
// next hop is refused, 0 when no response came.
struct FailureCase {
    const char* path;
    HttpFailure failure;
    long status;
};

TEST_F(HttpTest, EveryFailureEndsTheRequestWithAnErrorText)
{
    const FailureCase cases[] = {
        {"/missing", HttpFailure::Status, 404},
        {"/drop", HttpFailure::Transfer, 200}, // connection closed mid-body
        {"/stall", HttpFailure::Timeout, 0},
        {"/big", HttpFailure::TooLarge, 200},         // refused by its Content-Length
        {"/big-unsized", HttpFailure::TooLarge, 200}, // refused while it streams in
        {"/to-file", HttpFailure::UnsupportedScheme, 302},
        {"/loop", HttpFailure::Transfer, 302}, // redirects are bounded
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.path);
        HttpRequest www = Http::get(server.url(c.path), capped());
        ASSERT_TRUE(pollUntil([&] { return www.isDone(); }));
        EXPECT_FALSE(www.isSuccess());
        EXPECT_EQ(www.failure(), c.failure) << www.error();
        EXPECT_EQ(www.statusCode(), c.status);
        EXPECT_FALSE(www.error().empty());
        // Holds for oversized bodies too, because a piece that would pass the cap is dropped
        // whole.
        EXPECT_LE(www.bytesReceived(), CAP);
        EXPECT_LT(www.progress(), 1.0f);
    }
    // The warning comes from the client's finish, so this also checks that failures after the
    // start are logged.
    EXPECT_TRUE(capture.contains(engine::LogLevel::Warning, "HTTP status 404"));
    EXPECT_EQ(Http::activeCount(), 0u);
}

TEST_F(HttpTest, AHostThatDripsIsATimeoutLongBeforeTheWholeTransferTime)
{
    HttpOptions options;
    options.timeoutSeconds = 60.0f;
    // The server sends about 10 bytes a second, far below the default limit of 1024, so the
    // transfer should end after a second or so; the 10 second bound below leaves slack for slow
    // machines.
    options.lowSpeedSeconds = 1.0f;
    const auto start = std::chrono::steady_clock::now();
    HttpRequest www = Http::get(server.url("/drip"), options);
    ASSERT_TRUE(pollUntil([&] { return www.isDone(); }));
    EXPECT_EQ(www.failure(), HttpFailure::Timeout) << www.error();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    // Some bytes must have arrived, which shows that slowness ended the request and not silence.
    EXPECT_GT(www.bytesReceived(), 0u);

    HttpOptions bad;
    bad.lowSpeedSeconds = 0.0f;
    EXPECT_EQ(Http::get(server.url("/ok"), bad).failure(), HttpFailure::InvalidRequest);
}

TEST_F(HttpTest, ConnectionRefusedIsAConnectFailure)
{
    // Binding to port 0 finds a free port, and the socket never listens, so a connection to it is
    // refused once it is closed.
    const int probe = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    static_cast<void>(bind(probe, reinterpret_cast<sockaddr*>(&addr), sizeof addr));
    socklen_t len = sizeof addr;
    getsockname(probe, reinterpret_cast<sockaddr*>(&addr), &len);
    close(probe); // nobody listens there now

    HttpRequest www = Http::get("http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/");
    ASSERT_TRUE(pollUntil([&] { return www.isDone(); }));
    EXPECT_EQ(www.failure(), HttpFailure::Connect) << www.error();
}

TEST_F(HttpTest, OtherSchemesAndBadOptionsAreRefusedBeforeAnyTransfer)
{
    // The last two have no "://" at all and are refused as an unsupported scheme, not as a
    // malformed URL.
    const char* urls[] = {"file:///etc/passwd", "ftp://127.0.0.1/x", "gopher://127.0.0.1/", "127.0.0.1/", ""};
    for (const char* url : urls) {
        SCOPED_TRACE(url);
        HttpRequest www = Http::get(url);
        EXPECT_TRUE(www.isDone());
        EXPECT_EQ(www.failure(), HttpFailure::UnsupportedScheme);
    }
    HttpOptions zeroCap;
    zeroCap.maxBytes = 0;
    EXPECT_EQ(Http::get(server.url("/"), zeroCap).failure(), HttpFailure::InvalidRequest);
    HttpOptions badTimeout;
    badTimeout.timeoutSeconds = -1.0f;
    EXPECT_EQ(Http::get(server.url("/"), badTimeout).failure(), HttpFailure::InvalidRequest);
    EXPECT_EQ(Http::activeCount(), 0u);
    // Five refused URLs and two refused option sets, one error each.
    EXPECT_EQ(capture.count(engine::LogLevel::Error), 7);

    HttpRequest upper = Http::get("HTTP://127.0.0.1:1/"); // schemes are case-insensitive
    // Starting only queues the transfer. With no poll since, nothing has tried to connect, so the
    // request is still pending whatever that port would answer.
    EXPECT_FALSE(upper.isDone());
}

TEST_F(HttpTest, AbortAndDroppedHandlesEndTheTransfer)
{
    HttpRequest www = Http::get(server.url("/stall"));
    Http::poll();
    www.abort();
    // abort finishes the request itself; no further poll is needed.
    EXPECT_TRUE(www.isDone());
    EXPECT_EQ(www.failure(), HttpFailure::Aborted);

    {
        // The returned handle dies at the end of this statement, leaving the client's list as the
        // only owner.
        Http::get(server.url("/stall"));
    }
    // Dropping the handle does nothing by itself; the next poll notices and releases the transfer.
    EXPECT_EQ(Http::activeCount(), 1u);
    Http::poll();
    EXPECT_EQ(Http::activeCount(), 0u);

    const HttpRequest none;
    EXPECT_TRUE(none.isDone());
    EXPECT_FALSE(none.isSuccess());
    EXPECT_FALSE(none.error().empty());
}

constexpr std::size_t MIB = 1024 * 1024;
constexpr std::size_t BIG_CAP = 64 * MIB;
// Below the cap, so the fetch succeeds, and large enough that a second copy of the body would
// stand out in the measurement.
constexpr std::size_t BIG_BODY = 48 * MIB;

/// Serves big bodies in 1 MiB pieces: "/sized" announces BIG_BODY, "/unsized" streams twice the cap;
/// any other path gets a short body.
class BigBodyServer {
public:
    std::string url(const std::string& path) const { return server.url(path); }

private:
    static void serve(int client, const std::string& path)
    {
        using S = engine::HttpTestServer;
        if (path != "/sized" && path != "/unsized") {
            S::send(client, S::head("200 OK", 2) + "ok");
            return;
        }
        const bool bSized = path == "/sized";
        S::send(client, bSized ? S::head("200 OK", BIG_BODY) : "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n");
        const std::string piece(MIB, 'v');
        // 48 pieces for the sized body and 128 for the unsized one. After the client hangs up the
        // remaining sends fail at once, so the loop still ends quickly.
        for (std::size_t sent = 0; sent < (bSized ? BIG_BODY : 2 * BIG_CAP); sent += MIB) {
            S::send(client, piece);
        }
    }
    engine::HttpTestServer server{&BigBodyServer::serve};
};

// This is a high-water mark that never falls, so an earlier peak in the same process would hide a
// later, smaller one. Linux gives it in KiB.
long peakKiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Crosses the pipe as raw bytes, so it must stay trivially copyable: no strings, pointers or
// containers.
struct FetchPeak {
    bool bSucceeded = false;
    std::size_t received = 0;
    long growthKiB = -1; // how far the fetch raised the process's peak resident memory
};

/// Fetches `url` with cap BIG_CAP in a child process, whose peak starts where this one is now; a
/// short fetch of `warmUp` first brings the client's own set-up in before the measure.
FetchPeak fetchInChild(const std::string& url, const std::string& warmUp)
{
    int fds[2];
    if (pipe(fds) != 0) {
        return {};
    }
    // Only the calling thread exists in the child. The server's worker stays in the parent and
    // answers the child from there.
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        const HttpRequest first = Http::get(warmUp);
        pollUntil([&] { return first.isDone(); });
        // Taken after the warm-up, so buffers and libraries loaded by a first request are not
        // charged to the big one.
        const long before = peakKiB();
        HttpOptions options;
        options.maxBytes = BIG_CAP;
        HttpRequest www = Http::get(url, options);
        pollUntil([&] { return www.isDone(); });
        const FetchPeak peak{www.isSuccess(), www.bytesReceived(), peakKiB() - before};
        static_cast<void>(write(fds[1], &peak, sizeof peak));
        // Leaves without running destructors or the rest of the test run. The child's copy of the
        // server would otherwise try to join a thread it does not have.
        _exit(0);
    }
    // The parent has to close its own write end first; otherwise a child that died without writing
    // would leave the read below waiting forever.
    close(fds[1]);
    FetchPeak peak;
    if (pid < 0 || read(fds[0], &peak, sizeof peak) != static_cast<ssize_t>(sizeof peak)) {
        peak = {};
    }
    close(fds[0]);
    if (pid > 0) {
        // Collects the child so that it does not remain as a zombie.
        waitpid(pid, nullptr, 0);
    }
    return peak;
}

TEST(HttpMemoryTest, ABigBodyNeedsLittleMoreThanItsOwnSize)
{
#ifdef HTTP_TEST_SANITIZED_ALLOCATOR
    GTEST_SKIP() << "the sanitizer's allocator copies on every realloc";
#endif
    const BigBodyServer server;
    // A plain vector would copy its way up: half as much again at its last growth.
    const FetchPeak sized = fetchInChild(server.url("/sized"), server.url("/"));
    EXPECT_TRUE(sized.bSucceeded);
    EXPECT_EQ(sized.received, BIG_BODY);
    // Allows an eighth on top of the body: 49152 KiB * 9 / 8 = 55296 KiB, well short of the room
    // for a second copy.
    EXPECT_LT(sized.growthKiB, static_cast<long>(BIG_BODY / 1024 * 9 / 8)) << "KiB";

    const FetchPeak refused = fetchInChild(server.url("/unsized"), server.url("/"));
    EXPECT_FALSE(refused.bSucceeded);
    EXPECT_LE(refused.received, BIG_CAP);
    // The refused stream may fill the buffer to the cap, so the bound is based on the cap: 65536
    // KiB * 9 / 8 = 73728 KiB.
    EXPECT_LT(refused.growthKiB, static_cast<long>(BIG_CAP / 1024 * 9 / 8)) << "KiB";
}

class Fetcher : public engine::Component {
public:
    void Start() override
    {
        // The lambda captures nothing and takes its data as parameters, because a coroutine copies
        // parameters into its own frame, while captures would die with the temporary lambda at the
        // first suspension.
        startRoutine([](Fetcher* self, HttpRequest www) -> engine::Routine {
            co_await www;
            // Both outcomes leave a non-empty result, so the test's loop also ends early on a
            // failure.
            self->result = www.isSuccess() ? www.text() : "error: " + www.error();
        }(this, Http::get(url)));
    }
    std::string url;
    std::string result;
};

TEST_F(HttpTest, ARoutineAwaitsTheRequestWhileFramesPollIt)
{
    engine::Engine::reset();
    auto* fetcher = engine::GameObject::create("fetcher")->addComponent<Fetcher>();
    // Start reads url, so it has to be assigned before the first step.
    fetcher->url = server.url("/");
    const auto until = std::chrono::steady_clock::now() + GIVE_UP;
    while (fetcher->result.empty() && std::chrono::steady_clock::now() < until) {
        // No direct Http::poll here: the transfer moves only because starting it added the client
        // to the engine's systems, and that link is what this test checks.
        engine::Engine::step(0.016f);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(fetcher->result, "hello world");
    engine::Engine::reset();
}

} // namespace
