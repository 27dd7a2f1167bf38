#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "scenes/common/DragScript.h"
#include "scenes/common/SceneScript.h"

// All that tells the assembly of one piece of furniture from another's. AssemblyScene and AssemblyDrag
// play any plan.

namespace timberkin::assembly {

// The kinds of work, in the order of play. Parts are placed in any order; all other work goes row by row.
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
    int flag;   // the number of the step flag that arms it
    Vec2 hint;  // where the arrow bobs while it is held
    Area area;  // where it is accepted
    Vec2 snap;  // where it then goes; for screws and turns, the hole
    Reward reward;

    bool& armed() const { return timberkin::flag(stepFlag(flag)); }
};

struct Phase {
    Work work;
    std::vector<Row> rows;
};

// A part either lies in the tray as it will be fitted, or is turned upright once it is placed.
enum Lying { kAsFitted, kTurned };

// A part, with the row that fits it.
struct Part {
    Row row;
    std::string_view step;  // of the scene, run when it is placed
    int placedFlag;
    Vec2 inTray;
    float size;   // big parts shrink to fit the tray
    float pulse;  // the size that it swells to there
    Lying lying;
    int dropOrder;             // its sorting order as it lands,
    std::optional<int> order;  // and once it has come to rest, if that is another

    std::string_view name() const { return row.object; }
};

// Steps that every scene of the family has by the same number.
constexpr int kPourStep = 2;         // the bottle is on its spot
constexpr int kCheckPartsStep = 14;  // a part is placed: are they all?

std::string stepName(int number);

// A row as the scene plays it. The work after the parts is numbered straight through its rows, on from the
// check that sees all parts placed:
//
//     a screw or a nail   2 steps   deliver, arm
//     a turn              2 steps   arm, put the screwdriver back
//     a hammering         4 steps   arm, swing, stop, put the hammer back
//
// The first step of the first row is the check itself, which does that row's first work once all are placed.
// A screw's or a nail's drop runs the first step of the row after it. The end of a turn and the hammer's
// drop run the row's own second step.
struct Job {
    Work work;
    int index;  // its place among the rows of its work, counted from 0
    const Row& row;
    int first = 0;       // the number of its first step, for the work after the parts
    std::string done{};  // the step of the scene that its drop, or the end of its turn, runs
    std::string then{};  // the step after its own: the next row's first, or "loadscene" after the last
};

// Drawn as plain white, since colours are clamped to 1.
constexpr Colour kByteWhite{255, 255, 255, 255};

struct Plan {
    std::string_view scene;  // the object that carries the scene script
    Furniture furniture;
    std::string_view carcass;
    Vec2 carcassPlace;
    std::array<Vec2, 4> glueSpots;
    std::vector<Row> glue;      // a round for each spot
    std::vector<Part> parts;    // armed all at once, and placed in any order
    std::vector<Phase> phases;  // then row by row, the screws first

    int firstTurningFlag = 51;  // one for each hole, set from the screwdriver's press until it turns
    Vec2 screwdriverRest{3.41, 0.17};
    Vec2 nextPlace = kNextPlace;
    Colour nextColour{};
    bool logsTouches = false;
    bool parksTurningSprite = true;       // "screw2" is put aside when a turn is given up
    bool firstGlueDropsCollider = false;  // the bottle has none until the second round

    // The rows of a work that goes row by row; none for the parts, or if the piece needs no such work.
    std::span<const Row> rows(Work work) const;

    // Every row, in the order of play.
    std::vector<Job> jobs() const;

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
