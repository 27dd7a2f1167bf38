/*
 * Splits a command at white space and hands out its words, each call removing what it returns. The
 * readers of numbers, points and fingers all draw on word(), so they must be called in the order
 * of the arguments.
 */
#pragma once

#include <charconv>
#include <cmath>
#include <deque>
#include <sstream>
#include <stdexcept>
#include <string>

#include "platform/engine/Geometry.h"

namespace timberkin {

// The words of one command, taken from the left. A missing or malformed one throws std::invalid_argument.
class Line {
public:
    explicit Line(const std::string& text) {
        std::istringstream stream(text);
        for (std::string word; stream >> word;) words_.push_back(word);
    }

    bool empty() const { return words_.empty(); }
    std::size_t size() const { return words_.size(); }

    std::string word() {
        if (words_.empty()) throw std::invalid_argument("an argument is missing");
        std::string first = std::move(words_.front());
        words_.pop_front();
        return first;
    }

    template <class Number>
    Number number() {
        const std::string text = word();
        Number value{};
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        // from_chars stops at the first character it can't use, so the end must be the string's
        // terminator: "12x" is refused, and so is "1.5" as an int. The last test refuses inf and
        // nan.
        if (error != std::errc() || *end != '\0' || !std::isfinite(static_cast<double>(value))) {
            throw std::invalid_argument("bad number \"" + text + "\"");
        }
        return value;
    }

    // Braces evaluate from left to right, so X is read before Y.
    engine::Vec2 point() { return {number<float>(), number<float>()}; }
    int finger() { return empty() ? 0 : number<int>(); }

private:
    std::deque<std::string> words_;
};

}  // namespace timberkin
