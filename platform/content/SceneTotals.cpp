#include "platform/content/SceneTotals.h"

#include <algorithm>

#include "platform/engine/FrameAnimator.h"
#include "platform/engine/Object.h"
#include "platform/engine/Particles.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/Text.h"
#include "platform/engine/Ui.h"

namespace content {

using engine::concat;

namespace {

// How much of the stage a component may draw over in a frame, as it is set up.
double stagesOf(const engine::Component& component) {
    if (const auto* drawable = dynamic_cast<const engine::Drawable*>(&component))
        return drawable->stagesDrawn();
    double most = 0;
    if (const auto* animator = dynamic_cast<const engine::FrameAnimator*>(&component)) {
        for (const engine::Picture* frame : animator->frames()) {
            most = std::max(most, engine::stagesCovered(frame->bounds, component.object().worldMatrix()));
        }
    }
    return most;
}

// The bytes that a picture's record takes, with what it describes.
std::int64_t bytesDescribed(const engine::Picture& picture) {
    std::size_t bytes =
        sizeof(picture) + picture.name.size() + picture.solidParts.size() * sizeof(engine::Area);
    for (const std::string& row : picture.mask) bytes += sizeof(std::string) + row.size();
    return static_cast<std::int64_t>(bytes);
}

}  // namespace

void SceneTotals::add(const engine::Component& component, const engine::Value& at) {
    stages_ += stagesOf(component);
    if (stages_ > kMostStagesInScene) {
        at.fail(concat("with this, the scene may draw over the whole stage more than ", kMostStagesInScene,
                       " times a frame"));
    }
    if (const auto* emitter = dynamic_cast<const engine::Particles*>(&component)) {
        particles_ += emitter->mostAlive();
        if (particles_ > kMostParticlesInScene) {
            at.fail(concat("with these, the scene's particles come to more than ", kMostParticlesInScene,
                           " alive at once"));
        }
    } else if (const auto* tiled = dynamic_cast<const engine::TiledSprite*>(&component)) {
        tiles_ += tiled->repeats();
        if (tiles_ > kMostTilesInScene) {
            at.fail(concat("with these, the scene's tiled sprites repeat their pictures more than ",
                           kMostTilesInScene, " times"));
        }
    } else if (dynamic_cast<const engine::Sprite*>(&component) ||
               dynamic_cast<const engine::UiImage*>(&component)) {
        if (++sprites_ > kMostSpritesInScene) {
            at.fail(concat("with this one, the scene has more than ", kMostSpritesInScene,
                           " sprites and UI images"));
        }
    }
}

void SceneTotals::add(const engine::Picture& picture, const engine::Value& name) {
    if (!pictures_.insert(&picture).second) return;
    pixels_ += picture.pixels;
    if (pixels_ > kMostPixelsInScene) {
        name.fail(concat("with \"", picture.name, "\", the scene's pictures have more than ",
                         kMostPixelsInScene, " pixels"));
    }
    described_ += bytesDescribed(picture);
    if (described_ > kMostDescribedInScene) {
        name.fail(concat("with \"", picture.name,
                         "\", the descriptions of the scene's pictures take more than ",
                         kMostDescribedInScene, " bytes"));
    }
}

}  // namespace content
