#pragma once

#include "platform/engine/Host.h"

namespace sdl {

// Prints the game's errors and, if asked to, all its other lines.
class Console : public engine::Journal {
public:
    explicit Console(bool verbose) : verbose_(verbose) {}

    void record(engine::Event kind, const std::string& text) override;

private:
    bool verbose_;
};

}  // namespace sdl
