#pragma once

#include <cstdint>

#include "platform/content/Library.h"
#include "shell/Prelude.h"

namespace timberkin {

// The whole game on whatever host it is given: a window, or a test's recordings. It opens on its first scene.
// The shell keeps some state for the process, so there can be only one Game at a time.
class Game {
public:
    Game(const Host& host, content::FileReader files, std::uint32_t seed);
    ~Game();

    void step(double realSeconds = kFrameTime);

    World& world() { return world_; }
    content::Library& library() { return library_; }

private:
    content::Library library_;
    World world_;
};

}  // namespace timberkin
