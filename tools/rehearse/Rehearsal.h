#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/sdl/Offscreen.h"
#include "tools/driver/Driver.h"
#include "tools/rehearse/Line.h"

namespace timberkin {

// Carries out the commands of `rehearse` on one game.
class Rehearsal {
public:
    using Json = nlohmann::ordered_json;

    static std::string usage();

    // A bad command is answered with an error. A ContentError is thrown on: the game can't continue.
    Json answer(const std::string& text);

private:
    struct Command;
    static const std::vector<Command>& commands();

    void set(Line& line);
    void load(Line& line);
    void wait(Line& line);
    void play(Line& line);
    void state(Line& line);
    void show(Line& line);
    void events(Line& line);
    void shot(Line& line);

    Driver game_;
    std::optional<sdl::Offscreen> camera_;
    Json answer_;
};

}  // namespace timberkin
