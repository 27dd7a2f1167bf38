#pragma once

#include <iostream>

#include "platform/engine/Host.h"

namespace sdl {

// Prints the game's errors and, if asked to, all its other lines. A line that comes again and again, as some
// do in every frame, is printed once, and the end of its run says how many times it came.
class Console : public engine::Journal {
public:
    explicit Console(bool verbose, std::ostream& out = std::cout, std::ostream& errors = std::cerr)
        : verbose_(verbose), out_(out), errors_(errors) {}
    Console(const Console&) = delete;
    Console& operator=(const Console&) = delete;
    ~Console() override { endRun(); }

    void record(engine::Event kind, const std::string& text) override;

private:
    void endRun();

    bool verbose_;
    std::ostream& out_;
    std::ostream& errors_;
    std::ostream* lastStream_ = nullptr;
    std::string last_;  // the line printed last,
    int times_ = 0;     // and how many times in a row it has come
};

}  // namespace sdl
