#include "platform/engine/Text.h"

#include <array>
#include <charconv>
#include <cstdlib>
#include <memory>

#include <cxxabi.h>

namespace engine {

std::string toText(double number) {
    constexpr int kDigits = 6;
    std::array<char, 32> text{};
    const auto written =
        std::to_chars(text.data(), text.data() + text.size(), number, std::chars_format::general, kDigits);
    return {text.data(), written.ptr};
}

std::string classNameOf(const std::type_info& type) {
    const std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr), std::free);
    const std::string_view name = demangled ? demangled.get() : type.name();
    const auto colon = name.rfind(':', name.find('<'));
    return std::string(colon == std::string_view::npos ? name : name.substr(colon + 1));
}

}  // namespace engine
