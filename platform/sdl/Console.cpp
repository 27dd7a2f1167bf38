#include "platform/sdl/Console.h"

#include <algorithm>
#include <cctype>
#include <iostream>

#include "platform/engine/Text.h"

namespace sdl {

void Console::record(engine::Event kind, const std::string& text) {
    const bool error = kind == engine::Event::error;
    if (!error && !verbose_) return;

    // Some lines quote the network, which must not get to steer the terminal.
    std::string line = text;
    std::ranges::replace_if(
        line, [](unsigned char byte) { return std::iscntrl(byte) != 0; }, ' ');
    if (kind != engine::Event::log) line = engine::concat(engine::nameOf(kind), ": ", line);
    (error ? std::cerr : std::cout) << line << std::endl;
}

}  // namespace sdl
