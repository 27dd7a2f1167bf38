/*
 * Turns a player's actions into input calls followed by frames of the game. Everything that takes
 * time goes through frame(), which stamps the recorder, steps the game and then calls onFrame.
 * Named objects are pressed at a point that reachablePoint() finds by asking what a finger there
 * would hit. grab() leaves its offset in grip_ for carryTo(), so it has to come first.
 */
#include "tools/driver/Driver.h"

#include <algorithm>
#include <stdexcept>

#include "platform/sdl/Files.h"

namespace timberkin {

content::FileReader shippedContent() {
    return sdl::filesIn(sdl::contentFolder());
}

Driver::Driver(content::FileReader files, Speaker* speaker)
    : game_(recorder_.host(speaker), std::move(files), 1) {}

void Driver::load(const std::string& scene) {
    // Checked first, so that an unknown name throws with the current scene still in place.
    if (std::ranges::count(game_.library().sceneNames(), scene) == 0) {
        throw std::invalid_argument(concat("no scene \"", scene, "\""));
    }
    world().loadScene(scene);
    world().finishLoading();
    frame();
}

void Driver::frame() {
    // Set before the step, so that what the game records during it is stamped one frame later than
    // the clock read beforehand.
    recorder_.now = world().clock().time() + kFrameTime;
    game_.step();
    if (onFrame) onFrame();
}

void Driver::wait(double seconds) {
    for (auto frames = framesIn(seconds); frames > 0; --frames) frame();
}

bool Driver::waitUntil(const std::function<bool()>& condition, double limit) {
    // The condition is tested before each frame, so one that already holds costs no time. The test
    // after the loop counts what the last frame brought.
    for (auto frames = framesIn(limit); frames > 0 && !condition(); --frames) frame();
    return condition();
}

void Driver::press(Vec2 point, int finger) {
    world().input().press(finger, world().worldToScreen(point));
    frame();
}

void Driver::move(Vec2 point, int finger) {
    world().input().move(finger, world().worldToScreen(point));
    frame();
}

void Driver::release(int finger) {
    world().input().release(finger);
    frame();
}

void Driver::back() {
    world().input().releaseBackKey();
    frame();
}

void Driver::tap(Vec2 point) {
    constexpr double kButtonSwellsAndShrinks = 5 * kFrameTime;
    press(point);
    release();
    wait(kButtonSwellsAndShrinks);
}

void Driver::grab(Name name) {
    const Vec2 point = pressPoint(name);
    // With the pivot at (2, 1) and the finger at (2.5, 1), the grip is (0.5, 0), and carryTo((5,
    // 3)) moves the finger to (5.5, 3).
    grip_ = point - position(name);
    press(point);
}

void Driver::carryTo(Vec2 pivot) {
    move(pivot + grip_);
}

void Driver::drag(Name name, Vec2 pivot) {
    grab(name);
    carryTo(pivot);
    release();
}

Object& Driver::object(Name name) {
    Object* found = world().lookUp(name);
    if (!found) throw std::invalid_argument(concat("no object \"", name, "\" in scene \"", scene(), "\""));
    return *found;
}

bool Driver::onStage(Name name) {
    const Picture* picture = sprite(name).picture();
    const Area view = Area::around(world().cameraPosition(), kStageSize);
    return picture && areaAround(cornersOf(picture->bounds, object(name).worldMatrix())).overlaps(view);
}

// The pivot if that will do, since a drag then lands exactly; else the point nearest the touch box's middle.
std::optional<Vec2> Driver::reachablePoint(Object& target) {
    const auto reaches = [&](Vec2 point) {
        const Vec2 screen = world().worldToScreen(point);
        if (!kStage.contains(screen)) return false;
        const Component* winner = UiButton::topmostAt(world(), screen);
        // Buttons come before objects in the world, so a button lying over the target makes the
        // point unreachable.
        if (!winner) winner = world().pointer().pick(point);
        return winner && &winner->object() == &target;
    };
    const auto* pressable = target.find<Pressable>();
    const auto* collider = target.find<BoxCollider>();
    if (!target.find<UiButton>() && !(pressable && pressable->running() && collider)) return std::nullopt;
    if (reaches(target.position())) return target.position();
    if (!collider) return std::nullopt;

    constexpr int kRings = 8;
    const Area box = collider->touchBounds();
    for (int ring = 0; ring < kRings; ++ring) {
        for (int cell = 0; cell < (2 * ring + 1) * (2 * ring + 1); ++cell) {
            // Ring 1 is a 3 by 3 square, where cell 5 gives the steps (1, 0). A ring goes over the
            // smaller ones' cells again, and the last reaches 7/16 of the box's size from its
            // middle, so points stay inside the box.
            const Vec2 steps{cell % (2 * ring + 1) - ring, cell / (2 * ring + 1) - ring};
            const Vec2 point = box.centre() + box.size() * steps / (2.0f * kRings);
            if (reaches(point)) return point;
        }
    }
    return std::nullopt;
}

Vec2 Driver::pressPoint(Name name) {
    return reachablePoint(object(name)).value_or(position(name));
}

}  // namespace timberkin
