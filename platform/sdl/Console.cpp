#include "platform/sdl/Console.h"

#include <algorithm>
#include <cctype>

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
    std::ostream& stream = error ? errors_ : out_;
    if (&stream == lastStream_ && line == last_) {
        ++times_;
        return;
    }
    endRun();
    stream << line << std::endl;
    lastStream_ = &stream;
    last_ = std::move(line);
    times_ = 1;
}

void Console::endRun() {
    if (times_ > 1) *lastStream_ << "... " << times_ << " times" << std::endl;
    times_ = 0;
}

}  // namespace sdl
