// The running program as the game sees it: a request to quit, which the app honours after the
// current frame (the engine itself keeps stepping until the app stops calling it).
#pragma once

namespace engine {

class Application {
public:
    /// Asks the app to stop after this frame. Repeated requests are one request.
    static void quit();
    static bool isQuitRequested();
};

} // namespace engine
