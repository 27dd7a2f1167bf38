#pragma once

#include <deque>
#include <iostream>
#include <vector>

#include "platform/engine/Host.h"

namespace sdl {

// Prints the game's errors and, if asked to, all its other lines.
//
// Some lines come in every frame, alone or a few together. A line that comes again at once, or a group of
// lines that comes round again, is printed once, and the end of its run says how many times it came. Until a
// line is known to be no repeat it may wait for the few lines after it. Errors are printed as they come.
class Console : public engine::Journal {
public:
    explicit Console(bool verbose, std::ostream& out = std::cout, std::ostream& errors = std::cerr)
        : verbose_(verbose), out_(out), errors_(errors) {}
    Console(const Console&) = delete;
    Console& operator=(const Console&) = delete;
    ~Console() override { endRun(); }

    void record(engine::Event kind, const std::string& text) override;

private:
    static constexpr int kLongestGroup = 8;

    void repeat(const std::string& line);
    bool comesAgain(int group) const;
    void endRun();

    bool verbose_;
    std::ostream& out_;
    std::ostream& errors_;
    std::deque<std::string> recent_;  // the last lines that came, printed or not, the newest last
    std::vector<int> groups_;         // the sizes of group that the lines held back so far repeat
    int group_ = 0;                   // once one of them has come round in full,
    std::vector<std::string> run_;    // its lines,
    int times_ = 0;                   // and how many times it has come
    std::vector<std::string> held_;   // lines neither printed nor counted yet
};

}  // namespace sdl
