/*
 * Writes numbers, quoted content and class names as text for messages. The functions return
 * strings of their own, so nothing in a result points back into the argument or a temporary
 * buffer.
 */
#include "platform/engine/Text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdlib>
#include <memory>

#include <cxxabi.h>

namespace engine {

std::string toText(double number) {
    // Six significant digits: 2.5 stays "2.5", and 1234567 becomes "1.23457e+06". The buffer has
    // ample room for the longest such number.
    constexpr int kDigits = 6;
    std::array<char, 32> text{};
    const auto written =
        std::to_chars(text.data(), text.data() + text.size(), number, std::chars_format::general, kDigits);
    return {text.data(), written.ptr};
}

std::string quoted(std::string_view text) {
    constexpr std::size_t kLongest = 60;
    std::size_t shownLength = std::min(text.size(), kLongest);
    // Never through the middle of a letter.
    while (shownLength < text.size() && shownLength > 0 &&
           (static_cast<unsigned char>(text[shownLength]) & 0xc0U) == 0x80U) {
        // The byte at the cut is a UTF-8 continuation byte, so the cut moves back to the start of
        // that letter.
        --shownLength;
    }
    std::string shown = "\"";
    for (const char character : text.substr(0, shownLength)) {
        const auto code = static_cast<unsigned char>(character);
        if (code < 0x20 || code == 0x7f) {
            constexpr std::string_view kDigits = "0123456789abcdef";
            // A newline comes out as \x0a.
            shown.append("\\x").append(1, kDigits[code >> 4U]).append(1, kDigits[code & 0xfU]);
        } else {
            shown += character;
        }
    }
    if (shownLength == text.size()) return shown + "\"";
    return concat(shown, "…\" (", static_cast<int>(text.size()), " characters)");
}

std::string classNameOf(const std::type_info& type) {
    // The demangled name is allocated with malloc, hence std::free. If demangling fails, the raw
    // name is used.
    const std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr), std::free);
    const std::string_view name = demangled ? demangled.get() : type.name();
    // The search starts at the first '<', so that colons within template arguments don't count:
    // engine::Ref<engine::Object> gives Ref<engine::Object>.
    const auto colon = name.rfind(':', name.find('<'));
    return std::string(colon == std::string_view::npos ? name : name.substr(colon + 1));
}

}  // namespace engine
