#pragma once

#include <vector>

#include "platform/engine/Assets.h"
#include "platform/engine/Component.h"
#include "platform/engine/Transform.h"

namespace engine {

// A picture, or a rectangle cut from one, as it lies on the screen.
struct Quad {
    const Picture* picture = nullptr;
    Corners corners{};
    Area part{0, 1, 0, 1};  // in shares of the picture, y up
    Colour colour;
};

// Collects one frame's quads, back to front.
class DrawList {
public:
    // Lays `part` of a picture over `box`, which `toScreen` places. What can't be seen is left out.
    void add(const Picture& picture, const glm::mat4& toScreen, const Area& box, Colour colour,
             const Area& part = {0, 1, 0, 1});

    std::vector<Quad> quads;
};

class Drawable : public Component {
public:
    int order = 0;  // higher is on top

    virtual bool isScreenUi() const { return false; }

    // `view` leads from the world to the screen.
    virtual void draw(DrawList& list, const glm::mat4& view) const = 0;

    // The picture that it shows, or is to show next, seen or not, so that it can be made ready before it is
    // first needed.
    virtual const Picture* nextPicture() const { return nullptr; }

    // About how much it may draw in a frame, as it is set up, in stages: each quad counts as much of the
    // stage as it covers, and no more than the whole stage, to which it is cut.
    virtual double stagesDrawn() const { return 0; }
};

// The stages that a box covers, placed by `toWorld`, counted up to one.
double stagesCovered(const Area& box, const glm::mat4& toWorld);

// All that the main camera sees, and the screen UI over it.
DrawList drawWorld(const World& world);

}  // namespace engine
