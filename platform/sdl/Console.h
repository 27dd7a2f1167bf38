#pragma once

#include <deque>
#include <iostream>
#include <vector>

#include "platform/engine/Host.h"

namespace sdl {

// Prints the game's errors and, if asked to, all its other lines.
//
// Some lines come in every frame, alone or a few together. A line that comes again at once, or a group of
// lines that comes round again, is printed once, and the end of its run says how many times it came. A line
// that may begin such a second round waits until the lines after it tell. Errors are printed as they come.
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

    void take(const std::string& line);
    void settle();
    bool repeats(int lines, int group) const;
    void endRun();

    bool verbose_;
    std::ostream& out_;
    std::ostream& errors_;
    std::deque<std::string> recent_;  // the last lines that came, printed or not, the newest last
    std::vector<std::string> held_;   // the newest of them, neither printed nor counted yet
    std::vector<std::string> run_;    // the group that is coming round,
    int times_ = 0;                   // and how many times it has come
};

}  // namespace sdl
