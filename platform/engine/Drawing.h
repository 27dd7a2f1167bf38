#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Assets.h"
#include "platform/engine/Component.h"
#include "platform/engine/Transform.h"

namespace engine {

class Drawable;

// A picture, or a rectangle cut from one, as it lies on the screen.
struct Quad {
    const Picture* picture = nullptr;
    Corners corners{};
    Area part{0, 1, 0, 1};  // in shares of the picture, y up
    Colour colour;
    const Drawable* drawable = nullptr;  // that draws it
};

// Collects one frame's quads, back to front, and holds the frame to what a scene may draw: a quad or a repeat
// that would take it past is a ContentError that names the scene and the drawable, before it costs anything.
class DrawList {
public:
    explicit DrawList(const World& world) : world_(&world) {}

    // The drawable whose quads come next.
    void drawing(const Drawable& drawable) { drawing_ = &drawable; }

    // Lays `part` of a picture over `box`, which `toScreen` places. What can't be seen is left out.
    void add(const Picture& picture, const glm::mat4& toScreen, const Area& box, Colour colour,
             const Area& part = {0, 1, 0, 1});

    // Counts the repeats of a picture that the drawable is to lay out, seen or not, before it lays them out.
    void repeat(std::int64_t count);

    std::vector<Quad> quads;

private:
    [[noreturn]] void fail(const std::string& cause) const;

    const World* world_;
    const Drawable* drawing_ = nullptr;
    std::int64_t repeats_ = 0;
    double stages_ = 0;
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
};

// The stages that a box covers, placed by `toWorld`, counted up to one.
double stagesCovered(const Area& box, const glm::mat4& toWorld);

// All that the main camera sees, and the screen UI over it.
DrawList drawWorld(const World& world);

}  // namespace engine
