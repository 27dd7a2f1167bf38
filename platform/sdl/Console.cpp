#include "platform/sdl/Console.h"

#include <algorithm>
#include <cctype>
#include <utility>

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
    if (error) {
        endRun();
        recent_.clear();
        errors_ << line << std::endl;
    } else {
        take(line);
    }
}

void Console::take(const std::string& line) {
    recent_.push_back(line);
    if (static_cast<int>(recent_.size()) > 2 * kLongestGroup) recent_.pop_front();
    held_.push_back(line);

    const auto group = static_cast<int>(run_.size());
    if (group > 0 && repeats(1, group)) {
        if (std::ssize(held_) < group) return;
        ++times_;
        held_.clear();
        return;
    }
    if (group > 0) {
        // The run is over, but the lines held back may begin another.
        auto after = std::exchange(held_, {});
        endRun();
        held_ = std::move(after);
    }
    settle();
}

// Finds what the lines held back are: the second round of a group, lines to print, or not known yet.
void Console::settle() {
    while (!held_.empty()) {
        const auto held = static_cast<int>(held_.size());
        // A longer group may be coming round: the next lines will tell.
        for (int group = held + 1; group <= kLongestGroup; ++group) {
            if (repeats(held, group)) return;
        }
        for (int group = 1; group <= held; ++group) {
            int round = 0;
            while (round < held && repeats(round + 1, group)) ++round;
            if (round < group) continue;
            for (int line = 0; line < held - round; ++line) out_ << held_[line] << std::endl;
            const auto end = recent_.end() - round;
            run_.assign(end - group, end);
            times_ = 1 + round / group;
            held_.erase(held_.begin(), held_.end() - round % group);
            return;
        }
        out_ << held_.front() << std::endl;
        held_.erase(held_.begin());
    }
}

// Whether each of the newest `lines` is the line that came `group` lines before it.
bool Console::repeats(int lines, int group) const {
    const auto size = std::ssize(recent_);
    if (lines + group > size) return false;
    for (auto newer = size - lines; newer < size; ++newer) {
        if (recent_[newer] != recent_[newer - group]) return false;
    }
    return true;
}

// Says how many times the run's group came, and prints the lines that were held back in vain.
void Console::endRun() {
    if (run_.size() == 1) out_ << "... " << times_ << " times" << std::endl;
    if (run_.size() > 1) {
        out_ << "... " << times_ << " times the " << run_.size() << " lines ";
        for (const std::string& line : run_) out_ << (&line == run_.data() ? "" : ", ") << line;
        out_ << std::endl;
    }
    for (const std::string& line : held_) out_ << line << std::endl;
    run_.clear();
    times_ = 0;
    held_.clear();
}

}  // namespace sdl
