/*
 * Keeps running sums of what a scene's components draw and keep and of what its pictures hold, and
 * fails as soon as one goes past its bound. Components are added once they are configured, and
 * pictures as they are asked for, so the fault lands on the entry that tipped the sum over.
 */
#include "platform/content/SceneTotals.h"

#include "platform/engine/Text.h"

namespace content {

using engine::concat;
using engine::kMostParticlesInScene;
using engine::kMostPixelsInScene;
using engine::kMostSpritesInScene;
using engine::kMostStagesInScene;
using engine::kMostTilesInScene;

namespace {

// The bytes that a picture's record takes, with what it describes.
std::int64_t bytesDescribed(const engine::Picture& picture) {
    // Counts the characters and elements in use, not the capacity set aside for them. A mask row
    // of 40 characters adds 40 bytes and the size of a std::string.
    std::size_t bytes =
        sizeof(picture) + picture.name.size() + picture.solidParts.size() * sizeof(engine::Area);
    for (const std::string& row : picture.mask) bytes += sizeof(std::string) + row.size();
    return static_cast<std::int64_t>(bytes);
}

}  // namespace

void SceneTotals::add(const engine::Component& component, const engine::Value& at) {
    const engine::Drawn drawn = component.drawn();
    const engine::Kept kept = component.kept();
    stages_ += drawn.stages;
    // Reaching a bound exactly is allowed here and in the checks below; only going past it fails.
    if (stages_ > kMostStagesInScene) {
        at.fail(concat("with this, the scene may draw over the whole stage more than ", kMostStagesInScene,
                       " times a frame"));
    }
    particles_ += kept.particles;
    if (particles_ > kMostParticlesInScene) {
        at.fail(concat("with these, the scene's particles come to more than ", kMostParticlesInScene,
                       " alive at once"));
    }
    tiles_ += drawn.repeats;
    if (tiles_ > kMostTilesInScene) {
        at.fail(concat("with these, the scene's tiled sprites repeat their pictures more than ",
                       kMostTilesInScene, " times"));
    }
    sprites_ += kept.sprites;
    if (sprites_ > kMostSpritesInScene) {
        at.fail(
            concat("with this one, the scene has more than ", kMostSpritesInScene, " sprites and UI images"));
    }
}

void SceneTotals::add(const engine::Picture& picture, const engine::Value& name) {
    // Pictures are told apart by the address of their record, not by name, so a repeat returns
    // before it adds pixels or bytes.
    if (!pictures_.insert(&picture).second) return;
    // A picture of 2048 by 1024 adds 2,097,152, however small it is shown.
    pixels_ += picture.pixels();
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
