// Commenting and uncommenting one line of a text with "//": build switches kept in source or
// settings files that an editor command flips. A line is any substring, matched exactly; only its
// first occurrence decides whether it counts as commented.
#pragma once

#include <string>
#include <string_view>

class TextParseUtils {
public:
    /// The first occurrence of line has "//" right before it (so it starts at position 2 or later).
    static bool isLineCommented(std::string_view data, std::string_view line);
    /// data with "//" before the first occurrence of line; unchanged when that is commented or
    /// line does not occur.
    static std::string commentLine(std::string_view data, std::string_view line);
    /// When line counts as commented, data with every "//" + line turned into line; else unchanged.
    static std::string uncommentLine(std::string_view data, std::string_view line);

    /// Reads the text file fname, applies commentLine / uncommentLine and writes the result back
    /// over it (also when nothing changed), atomically. A file that cannot be read or written logs
    /// an error and stays as it was: false.
    static bool fileCommentLine(const std::string& fname, std::string_view line);
    static bool fileUncommentLine(const std::string& fname, std::string_view line);
    /// state true uncomments the line in the file, false comments it.
    static bool fileSetLineState(const std::string& fname, std::string_view line, bool state);
};
