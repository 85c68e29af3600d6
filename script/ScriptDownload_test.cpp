/*
 * Drives script downloads end to end against a local socket server whose reply depends on the
 * requested path. A test asks the manager for a URL, then steps engine frames until the entry
 * leaves Pending, because the outcome is only looked at between frames. The entry, the manager's
 * lookups and the captured log are then compared. Timeouts, failures, reuse of entries, the limit
 * on running fetches and the eviction order are covered.
 */
#include "script/ScriptDownload.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/io/Http.h"
#include "engine/io/HttpTestServer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "script/ScriptFile.h"
#include "script/ScriptManager.h"
#include "script/ScriptParser.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace SVM {
namespace {

constexpr float DT = 0.02f;
constexpr auto GIVE_UP = std::chrono::seconds(15); // a hung test fails instead of hanging CI
constexpr float SHORT_TIMEOUT = 0.3f;              // [Units: s]

std::string png()
{
    // The sides differ so that a swap of width and height would show: the tests later expect a
    // width of 3 and a sprite height of 2.
    engine::Texture2D image(3, 2);
    const std::vector<std::uint8_t> bytes = image.encodeToPNG();
    return {bytes.begin(), bytes.end()};
}

// Compresses to a few kilobytes and unpacks past the whole download cache.
std::string hugePng()
{
    engine::Texture2D image(2900, 2900); // 33.6 MB of pixels
    const std::vector<std::uint8_t> bytes = image.encodeToPNG();
    return {bytes.begin(), bytes.end()};
}

class ScriptDownloadTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Engine::reset(); }
    void TearDown() override
    {
        // TearDown runs before the fixture's members are destroyed, so transfers are aborted while
        // the server and the log capture still exist.
        engine::Http::abortAll();
        engine::Engine::reset();
    }

    ScriptManager& manager() { return ScriptManager::Singleton(); }
    /// Frames (with short real sleeps: the server is a real socket) until `done` holds.
    template <class Done>
    bool stepUntil(Done done)
    {
        // The limit is real time, not frame time: the 0.02 s passed to each step says nothing
        // about how long the socket needs.
        const auto until = std::chrono::steady_clock::now() + GIVE_UP;
        // The condition is tested before the first step, so one that already holds costs no frame.
        // It is asked once more after the loop, so the result tells success from giving up.
        while (!done() && std::chrono::steady_clock::now() < until) {
            engine::Engine::step(DT);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }
    // True means only that the fetch ended, in Success or in Failed; callers check which. Each
    // call has its own 15 seconds.
    bool settle(const std::shared_ptr<ScriptDownload>& d)
    {
        return stepUntil([&] { return d->state != ScriptDownloadState::Pending; });
    }

    // Any path without a rule of its own is echoed as a 200 body. So "/hello" downloads the text
    // "/hello", and "/text" delivers five characters that cannot be decoded as an image.
    static void serve(engine::HttpTestServer& self, int client, const std::string& path)
    {
        using S = engine::HttpTestServer;
        if (path == "/image" || path == "/huge") {
            const std::string body = path == "/image" ? png() : hugePng();
            S::send(client, S::head("200 OK", body.size()) + body);
        } else if (path == "/missing") {
            S::send(client, S::head("404 Not Found", 9) + "not found");
        } else if (path == "/big") {
            // One byte over the cap is the smallest body that has to be refused.
            const std::string body(ScriptManager::MAX_TEXT_DOWNLOAD_BYTES + 1, 'x');
            // The header announces the true length, so the body is well formed and its size is the
            // one thing wrong with it.
            S::send(client, S::head("200 OK", body.size()) + body);
        } else if (path.starts_with("/stall")) {
            self.holdUntilHangUp(client);
        } else {
            S::send(client, S::head("200 OK", path.size()) + path);
        }
    }

    engine::LogCapture capture;
    // The handler names the member it is stored in; that works because the lambda reads it when a
    // request comes in, not while it is being built.
    engine::HttpTestServer server{[this](int client, const std::string& path) { serve(server, client, path); }};
};

TEST_F(ScriptDownloadTest, TextAndImagesArriveAndAreFound)
{
    const std::string textUrl = server.url("/hello");
    const std::string imageUrl = server.url("/image");
    const std::shared_ptr<ScriptDownload> text = manager().setupDownloadString(textUrl);
    const std::shared_ptr<ScriptDownload> sprite = manager().setupDownloadSprite(imageUrl);
    // No frame has run since the request, so Pending is certain here however fast the server is.
    EXPECT_EQ(text->state, ScriptDownloadState::Pending);
    EXPECT_EQ(manager().findDownloadedString(textUrl), std::nullopt);
    EXPECT_TRUE(capture.contains(engine::LogLevel::Info, "findDownloaded: this download is pending " + textUrl + "!"));

    ASSERT_TRUE(settle(text));
    ASSERT_TRUE(settle(sprite));
    EXPECT_EQ(manager().findDownloadedString(textUrl), "/hello");
    ASSERT_TRUE(sprite->texture);
    EXPECT_EQ(sprite->texture->width(), 3);
    const std::shared_ptr<engine::Sprite> found = manager().findDownloadedSprite(imageUrl);
    ASSERT_TRUE(found);
    // The lookup returns the sprite kept in the entry, not a fresh one for each call.
    EXPECT_EQ(found, sprite->sprite);
    EXPECT_FLOAT_EQ(found->rect().height, 2.0f);
    EXPECT_EQ(manager().findDownloadedTexture(imageUrl), sprite->texture);

    // A URL that was never requested gives null like a pending or failed one; the logged message
    // tells the three apart.
    EXPECT_FALSE(manager().findDownloaded(server.url("/never")));
    EXPECT_TRUE(capture.contains("findDownloaded: no such download " + server.url("/never") + "!"));
}

TEST_F(ScriptDownloadTest, FailuresEndFailedAndTheWaitingThreadGoesOn)
{
    manager().downloadTimeoutSeconds = SHORT_TIMEOUT;
    ScriptParser parser;
    // The static starts at 0 and becomes 1 only when the body of f runs, which makes the thread's
    // progress visible from outside.
    manager().cachedFiles.push_back(parser.parseText("static_var after = 0;\nvoid f() { after = 1; }\n", "dl"));
    ScriptFile* file = manager().cachedFiles.back().get();

    struct Case {
        const char* what;
        std::string url;
        ScriptDownloadType type;
    };
    // Each case has a URL of its own, so none can pick up the entry, and with it the result, of an
    // earlier one.
    const std::vector<Case> cases = {
        {"error status", server.url("/missing"), ScriptDownloadType::Sprite},
        {"over the text cap", server.url("/big"), ScriptDownloadType::String},
        {"timeout", server.url("/stall"), ScriptDownloadType::String},
        {"not an image", server.url("/text"), ScriptDownloadType::Texture},
        {"image past the cache", server.url("/huge"), ScriptDownloadType::Texture},
        {"file URL", "file:///etc/passwd", ScriptDownloadType::String},
        {"data URL", "data:text/plain,hi", ScriptDownloadType::String},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::shared_ptr<ScriptDownload> d = manager().setupDownload(c.url, c.type);
        ASSERT_TRUE(settle(d));
        EXPECT_EQ(d->state, ScriptDownloadState::Failed);
        EXPECT_FALSE(d->texture);
        EXPECT_FALSE(d->textString);
        EXPECT_FALSE(manager().findDownloaded(c.url));
        EXPECT_TRUE(
            capture.contains(engine::LogLevel::Info, "findDownloaded: this download has failed " + c.url + "!"));
    }

    const std::shared_ptr<ScriptThread> thread = manager().createThread(nullptr, file->findFunction("f"));
    thread->setupDownloadSprite(server.url("/missing")); // failed before: fetched again
    EXPECT_NE(thread->currentDownload, nullptr);
    // The first case left this URL Failed, so Pending shows that a failed entry is not handed back
    // as it is.
    EXPECT_EQ(thread->currentDownload->state, ScriptDownloadState::Pending);
    // The thread waits while its download is Pending, so the 1 can appear only after the fetch has
    // ended; the next check shows that it ended in failure.
    ASSERT_TRUE(stepUntil([&] { return file->staticVars.getVariableInternal("after")->getFloatValue() == 1.0f; }));
    EXPECT_EQ(thread->currentDownload->state, ScriptDownloadState::Failed);
}

TEST_F(ScriptDownloadTest, ARepeatedUrlReusesItsEntry)
{
    const std::string url = server.url("/again");
    const std::shared_ptr<ScriptDownload> first = manager().setupDownloadString(url);
    EXPECT_EQ(manager().setupDownloadString(url), first); // pending: the same entry
    ASSERT_TRUE(settle(first));
    EXPECT_EQ(manager().setupDownloadString(url), first); // done: still the same
    EXPECT_EQ(first->state, ScriptDownloadState::Success);
}

TEST_F(ScriptDownloadTest, AtMostEightFetchesRunAtOnce)
{
    manager().downloadTimeoutSeconds = SHORT_TIMEOUT;
    std::vector<std::shared_ptr<ScriptDownload>> stalled;
    // The query makes nine different URLs, since a repeated one would share its entry, and all of
    // them still match the "/stall" prefix.
    for (int i = 0; i < 9; ++i)
        stalled.push_back(manager().setupDownloadString(server.url("/stall") + "?" + std::to_string(i)));
    engine::Engine::step(DT);
    // Stalled requests hold their slots until the timeout, so the count is at the limit and the
    // ninth is still waiting.
    EXPECT_EQ(engine::Http::activeCount(), ScriptManager::MAX_ACTIVE_DOWNLOADS);
    // The ninth runs once a slot frees, so every one of them ends.
    for (const std::shared_ptr<ScriptDownload>& d : stalled) {
        ASSERT_TRUE(settle(d));
        EXPECT_EQ(d->state, ScriptDownloadState::Failed); // timed out
    }
}

TEST_F(ScriptDownloadTest, TheCacheDropsTheOldestFinishedEntryFirst)
{
    std::vector<std::string> urls;
    // The <= requests one entry more than the cache may hold. Each is settled before the next
    // starts, so all are finished and their age follows their number: entry 0 has to go and entry
    // 1 stays.
    for (size_t i = 0; i <= ScriptManager::MAX_CACHED_DOWNLOADS; ++i) {
        urls.push_back(server.url("/n" + std::to_string(i)));
        ASSERT_TRUE(settle(manager().setupDownloadString(urls.back())));
    }
    EXPECT_EQ(manager().downloads.size(), ScriptManager::MAX_CACHED_DOWNLOADS);
    EXPECT_FALSE(manager().downloads.contains(urls.front()));
    EXPECT_TRUE(manager().downloads.contains(urls[1]));
    EXPECT_TRUE(manager().downloads.contains(urls.back()));
}

} // namespace
} // namespace SVM
