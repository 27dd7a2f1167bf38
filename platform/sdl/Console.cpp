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
        repeat(line);
    }
}

void Console::repeat(const std::string& line) {
    recent_.push_back(line);
    if (std::ssize(recent_) > kLongestGroup + 1) recent_.pop_front();

    if (group_ > 0 && comesAgain(group_)) {
        held_.push_back(line);
        if (std::ssize(held_) == group_) {
            ++times_;
            held_.clear();
        }
        return;
    }
    // The lines held back may begin a group's second round.
    std::erase_if(groups_, [this](int group) { return !comesAgain(group); });
    if (group_ == 0 && !groups_.empty()) {
        held_.push_back(line);
    } else {
        endRun();
        for (int group = 1; group <= kLongestGroup; ++group) {
            if (comesAgain(group)) groups_.push_back(group);
        }
        if (groups_.empty()) {
            out_ << line << std::endl;
            return;
        }
        held_.push_back(line);
    }
    // The smallest group that has come round in full is the run's.
    const auto whole = std::ranges::find(groups_, std::ssize(held_));
    if (whole == groups_.end()) return;
    group_ = *whole;
    times_ = 2;
    groups_.clear();
    run_ = std::exchange(held_, {});
}

bool Console::comesAgain(int group) const {
    const auto size = std::ssize(recent_);
    return group < size && recent_[size - 1] == recent_[size - 1 - group];
}

// Says how many times the run's group came, and prints the lines that were held back in vain.
void Console::endRun() {
    if (group_ == 1) out_ << "... " << times_ << " times" << std::endl;
    if (group_ > 1) {
        out_ << "... " << times_ << " times the " << group_ << " lines ";
        for (const std::string& line : run_) out_ << (&line == run_.data() ? "" : ", ") << line;
        out_ << std::endl;
    }
    for (const std::string& line : held_) out_ << line << std::endl;
    group_ = 0;
    times_ = 0;
    groups_.clear();
    run_.clear();
    held_.clear();
}

}  // namespace sdl
