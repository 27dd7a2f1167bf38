#pragma once

#include <array>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "scenes/common/DragScript.h"
#include "scenes/common/SceneScript.h"

// All that tells the assembly of one piece of furniture from another's. AssemblyScene and AssemblyDrag
// play any plan.

namespace timberkin::assembly {

// The kinds of work. Parts are placed in any order; all other work goes row by row.
enum class Work {
    glue,       // the bottle onto the spots "drop1" to "drop4"
    parts,      // from the tray onto the carcass
    screws,     // the loose screw "n1" into its hole, where "nail1" stands in for it, and so on
    turns,      // the screwdriver, held in each of those holes
    nails,      // stood on the wood
    hammering,  // the hammer, laid on each of those nails
};

// One thing for the player to drag to one place.
struct Row {
    std::string_view object;
    int flag;               // the number of the step flag that arms it
    Vec2 hint;              // where the arrow bobs while it is held
    Area area;              // where it is accepted
    Vec2 snap;              // where it then goes; for screws and turns, the hole
    std::string_view step;  // of the scene, run on success
    Reward reward;

    bool& armed() const { return timberkin::flag(stepFlag(flag)); }
};

struct Phase {
    Work work;
    std::vector<Row> rows;
};

// A row, and its place in its phase, counted from 0.
struct Job {
    Work work;
    int index;
    const Row& row;
};

// A part either lies in the tray as it will be fitted, or is turned upright once it is placed.
enum Lying { kAsFitted, kTurned };

struct Part {
    std::string_view name;
    Vec2 inTray;
    float size;   // big parts shrink to fit the tray
    float pulse;  // the size that it swells to there
    Lying lying;
    int placedFlag;
    int dropOrder;             // its sorting order as it lands,
    std::optional<int> order;  // and once it has come to rest, if that is another
};

// Drawn as plain white, since colours are clamped to 1.
constexpr Colour kByteWhite{255, 255, 255, 255};

struct Plan {
    std::string_view scene;  // the object that carries the scene script
    Furniture furniture;
    std::string_view carcass;
    Vec2 carcassPlace;
    std::array<Vec2, 4> glueSpots;
    std::vector<Part> parts;    // in the order of their rows
    std::vector<Phase> phases;  // glue, parts and screws come first

    int firstTurningFlag = 51;  // one for each hole, set from the screwdriver's press until it turns
    Vec2 screwdriverRest{3.41, 0.17};
    Vec2 nextPlace = kNextPlace;
    Colour nextColour{};
    bool logsTouches = false;
    bool parksTurningSprite = true;       // "screw2" is put aside when a turn is given up
    bool firstGlueDropsCollider = false;  // the bottle has none until the second round

    // None if the piece needs no such work.
    std::span<const Row> rows(Work work) const;

    // What may be dragged now.
    std::vector<Job> armedJobs() const;
};

const Plan& chairPlan();
const Plan& tablePlan();
const Plan& sofaPlan();
const Plan& bedPlan();
const Plan& cabinetPlan();

// Throws for a number that is no furniture.
const Plan& planFor(int choice);

}  // namespace timberkin::assembly
