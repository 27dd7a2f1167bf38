#pragma once

#include <string>
#include <string_view>
#include <typeinfo>

namespace engine {

inline std::string toText(std::string_view text) {
    return std::string(text);
}
inline std::string toText(int number) {
    return std::to_string(number);
}
std::string toText(double number);

// Joins texts and numbers: concat("item", 3) is "item3".
template <class... Pieces>
std::string concat(const Pieces&... pieces) {
    std::string text;
    (text.append(toText(pieces)), ...);
    return text;
}

// A text from a content file as a message shows it: in quotes, with a control character written as its code,
// and cut short past a line's length, for a key may have half a million characters.
std::string quoted(std::string_view text);

// A class's name without its namespace.
std::string classNameOf(const std::type_info& type);

}  // namespace engine
