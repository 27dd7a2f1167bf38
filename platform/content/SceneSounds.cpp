/*
 * Gathers the distinct effect-length clips that a scene asks for and sums their unpacked bytes,
 * failing at the name that takes the sum past the bound.
 */
#include "platform/content/SceneSounds.h"

#include <string>

namespace content {

void SceneSounds::add(const engine::Clip& clip, const engine::Value& name) {
    // A clip of exactly kLongestEffect still counts as an effect.
    if (clip.mostSeconds > engine::kLongestEffect || !files_.insert(clip.sameAs).second) return;
    bytes_ += clip.mostBytes;
    if (bytes_ > kMostEffectBytesInScene) {
        name.fail("the effects of the scene may unpack to " + std::to_string(bytes_) +
                  " bytes, and the most is " + std::to_string(kMostEffectBytesInScene));
    }
    effects_.push_back(&clip);
}

}  // namespace content
