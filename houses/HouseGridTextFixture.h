// Test fixture: a reader of the house grid text form, so tests can check what HouseGrid writes by
// reading it back. The game itself only writes the form.
#pragma once

#include "engine/math/Vector3.h"

#include <charconv>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace house_testing {

// What read() hands back. Each of the `floors` entries in cells has w rows of h values, so the
// three sizes also serve as index bounds.
struct HouseGridText {
    struct Room {
        int type = 0;
        engine::Vector3 position;
    };
    int floors = 0;
    int w = 0;
    int h = 0;
    /// cells[floor][x][y], as the data lines list them.
    std::vector<std::vector<std::vector<int>>> cells;
    std::vector<Room> rooms;
};

// One forward pass: nextLine() takes lines off the front of `rest` and the helpers check them in
// the order of the form. A reader serves a single read(), since a second call would start where
// the first one stopped.
class HouseGridTextReader {
public:
    // Only a view is kept, so the text must outlive the reader.
    explicit HouseGridTextReader(std::string_view text) : rest(text) {}

    /// The parsed form; none (and `error` says where) for anything malformed.
    std::optional<HouseGridText> read()
    {
        HouseGridText t;
        if (!intAfter("levels", t.floors) || !intAfter("sizeX", t.w) || !intAfter("sizeY", t.h) || !comment("data")) {
            return std::nullopt;
        }
        if (t.floors < 0 || t.w < 0 || t.h < 0) {
            return fail("negative size");
        }
        for (int f = 0; f < t.floors; ++f) {
            if (!comment("floor " + std::to_string(f))) {
                return std::nullopt;
            }
            std::vector<std::vector<int>>& floor = t.cells.emplace_back();
            for (int x = 0; x < t.w; ++x) {
                std::vector<int> row;
                // One line per x. With h at 0 an empty line passes as a row without values.
                if (!numbers(nextLine(), row, t.h)) {
                    return fail("floor " + std::to_string(f) + " row " + std::to_string(x) + ": expected " +
                                std::to_string(t.h) + " values");
                }
                floor.push_back(row);
            }
        }
        int count = 0;
        if (!comment("rooms") || !intAfter("roomCount", count) || count < 0) {
            return std::nullopt;
        }
        for (int i = 0; i < count; ++i) {
            std::vector<float> v;
            // Type, x, y and z are read together as floats and the type is cut back to int below.
            // If the comment line was wrong, comment() has already set the error and fail() keeps
            // it.
            if (!comment("room " + std::to_string(i)) || !numbers(nextLine(), v, 4)) {
                return fail("room " + std::to_string(i));
            }
            t.rooms.push_back({static_cast<int>(v[0]), {v[1], v[2], v[3]}});
        }
        // The newline ending the last room line is consumed with it, so one is accepted, but a
        // further blank line is not.
        if (!rest.empty()) {
            return fail("text after the last room");
        }
        return t;
    }

    std::string error;

private:
    std::string_view rest;
    int line = 0;

    std::string_view nextLine()
    {
        // Without a newline the whole remainder is the line; once the text is used up, each call
        // returns an empty line.
        const std::size_t end = rest.find('\n');
        const std::string_view l = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        ++line;
        return l;
    }

    std::nullopt_t fail(const std::string& what)
    {
        // The first failure wins, so the precise message of a helper is not replaced by the
        // broader one of its caller.
        if (error.empty()) {
            error = "line " + std::to_string(line) + ": " + what;
        }
        return std::nullopt;
    }

    bool comment(const std::string& text)
    {
        if (nextLine() != "// " + text) {
            fail("expected the comment \"// " + text + "\"");
            return false;
        }
        return true;
    }

    bool intAfter(const std::string& text, int& out)
    {
        std::vector<int> v;
        if (!comment(text)) {
            return false;
        }
        if (!numbers(nextLine(), v, 1)) {
            fail("expected one number after " + text);
            return false;
        }
        out = v[0];
        return true;
    }

    /// Exactly `count` values separated by single blanks.
    template <class T>
    static bool numbers(std::string_view l, std::vector<T>& out, int count)
    {
        out.clear();
        while (!l.empty()) {
            const std::size_t blank = l.find(' ');
            const std::string_view token = l.substr(0, blank);
            T value{};
            const auto [ptr, ec] = std::from_chars(token.data(), token.data() + token.size(), value);
            // from_chars stops at the first character it cannot use: "3x" yields 3 with ptr short
            // of the end, so ptr has to be compared too.
            if (ec != std::errc() || ptr != token.data() + token.size() || token.empty()) {
                return false;
            }
            out.push_back(value);
            l = blank == std::string_view::npos ? std::string_view() : l.substr(blank + 1);
            // "1 2 " would otherwise end the loop unnoticed; "1  2" already failed above on its
            // empty token.
            if (blank != std::string_view::npos && l.empty()) {
                return false;
            }
        }
        return static_cast<int>(out.size()) == count;
    }
};

} // namespace house_testing
