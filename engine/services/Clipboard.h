// The text clipboard. Headless there is no system clipboard, so the text is held in memory for
// the run; tools that copy a dump read it back from here.
#pragma once

#include <string>
#include <string_view>

namespace engine {

class Clipboard {
public:
    /// Replaces the clipboard's text; bytes are kept as given.
    static void setText(std::string_view text);
    /// The last text set; "" before any.
    static const std::string& text();
};

} // namespace engine
