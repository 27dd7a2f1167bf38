#pragma once

#include <cstdint>

#include "platform/content/Library.h"
#include "platform/services/local/LocalServices.h"
#include "shell/Prelude.h"

namespace timberkin {

// The whole game on whatever host it is given: a window, or a test's recordings. It opens on its first scene.
// The shell keeps some state for the process, so there can be only one Game at a time.
class Game {
public:
    Game(const Host& host, content::FileReader files, std::uint32_t seed);
    ~Game();

    void step(double realSeconds = kFrameTime);

    // Reads and checks one more scene, so that a fault shows at the start and not in the middle of a play.
    // False once all are done.
    bool checkNextScene();

    World& world() { return world_; }
    content::Library& library() { return library_; }
    services::LocalServices& services() { return services_; }

private:
    Host host_;
    content::Library library_;
    World world_;
    services::LocalServices services_;
    std::size_t scenesChecked_ = 0;
};

}  // namespace timberkin
