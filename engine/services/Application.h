// The running program as the game sees it: a request to quit, which the app honours after the
// current frame (the engine itself keeps stepping until the app stops calling it), and what kind
// of build is running.
#pragma once

namespace engine {

class Application {
public:
    /// Asks the app to stop after this frame. Repeated requests are one request.
    static void quit();
    static bool isQuitRequested();

    /// Headless there is no editor: always false.
    static bool isEditor() { return false; }
    /// A development build (debug tools kept) rather than a release; false until set, and after
    /// Engine::reset.
    static bool isDevelopmentBuild();
    static void setDevelopmentBuild(bool development);
};

} // namespace engine
