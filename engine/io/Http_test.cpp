#include "engine/io/Http.h"
#include "engine/io/HttpTestServer.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <string>
#include <thread>

using engine::Http;
using engine::HttpFailure;
using engine::HttpOptions;
using engine::HttpRequest;

namespace {

constexpr std::size_t HALF_BODY = 32 * 1024;
constexpr std::size_t CAP = 64 * 1024;
constexpr std::size_t OVER_CAP = 4 * CAP;
constexpr auto GIVE_UP = std::chrono::seconds(15); // a hung test fails instead of hanging CI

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
    void serve(int client, const std::string& path)
    {
        using S = engine::HttpTestServer;
        if (path == "/half") {
            S::send(client, S::head("200 OK", 2 * HALF_BODY) + pattern(HALF_BODY));
            const auto until = std::chrono::steady_clock::now() + GIVE_UP;
            while (!bReleased && !server.isStopping() && std::chrono::steady_clock::now() < until) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            S::send(client, pattern(2 * HALF_BODY).substr(HALF_BODY));
        } else if (path == "/missing") {
            S::send(client, S::head("404 Not Found", 9) + "not found");
        } else if (path == "/drop") {
            S::send(client, S::head("200 OK", 1000) + pattern(100));
        } else if (path == "/stall") {
            server.holdUntilHangUp(client);
        } else if (path == "/big") {
            S::send(client, S::head("200 OK", OVER_CAP) + pattern(OVER_CAP));
        } else if (path == "/big-unsized") {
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
    return done();
}

HttpOptions capped()
{
    HttpOptions options;
    options.maxBytes = CAP;
    options.timeoutSeconds = 0.5f;
    return options;
}

class HttpTest : public ::testing::Test {
protected:
    void TearDown() override { Http::abortAll(); }
    LocalServer server;
    engine::LogCapture capture;
};

TEST_F(HttpTest, BodyArrivesWithProgressAndEndsAtOne)
{
    HttpRequest www = Http::get(server.url("/half"));
    ASSERT_TRUE(pollUntil([&] { return www.bytesReceived() >= HALF_BODY || www.isDone(); }));
    EXPECT_FALSE(www.isDone());
    EXPECT_FLOAT_EQ(www.progress(), 0.5f);
    EXPECT_TRUE(www.error().empty());

    server.release();
    ASSERT_TRUE(pollUntil([&] { return www.isDone(); }));
    EXPECT_TRUE(www.isSuccess()) << www.error();
    EXPECT_EQ(www.statusCode(), 200);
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
        EXPECT_LE(www.bytesReceived(), CAP);
        EXPECT_LT(www.progress(), 1.0f);
    }
    EXPECT_TRUE(capture.contains(engine::LogLevel::Warning, "HTTP status 404"));
    EXPECT_EQ(Http::activeCount(), 0u);
}

TEST_F(HttpTest, ConnectionRefusedIsAConnectFailure)
{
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
    EXPECT_EQ(capture.count(engine::LogLevel::Error), 7);

    HttpRequest upper = Http::get("HTTP://127.0.0.1:1/"); // schemes are case-insensitive
    EXPECT_FALSE(upper.isDone());
}

TEST_F(HttpTest, AbortAndDroppedHandlesEndTheTransfer)
{
    HttpRequest www = Http::get(server.url("/stall"));
    Http::poll();
    www.abort();
    EXPECT_TRUE(www.isDone());
    EXPECT_EQ(www.failure(), HttpFailure::Aborted);

    {
        Http::get(server.url("/stall"));
    }
    EXPECT_EQ(Http::activeCount(), 1u);
    Http::poll();
    EXPECT_EQ(Http::activeCount(), 0u);

    const HttpRequest none;
    EXPECT_TRUE(none.isDone());
    EXPECT_FALSE(none.isSuccess());
    EXPECT_FALSE(none.error().empty());
}

class Fetcher : public engine::Component {
public:
    void Start() override
    {
        startRoutine([](Fetcher* self, HttpRequest www) -> engine::Routine {
            co_await www;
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
    fetcher->url = server.url("/");
    const auto until = std::chrono::steady_clock::now() + GIVE_UP;
    while (fetcher->result.empty() && std::chrono::steady_clock::now() < until) {
        engine::Engine::step(0.016f);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(fetcher->result, "hello world");
    engine::Engine::reset();
}

} // namespace
