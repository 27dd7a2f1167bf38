/*
 * Fills the table of makers with the engine's components and builds a new one from its class name;
 * the caller owns the result.
 */
#include "platform/engine/Registry.h"

#include "platform/engine/Engine.h"

namespace engine {

Registry::Registry() {
    add<AudioSource, BoxCollider, Camera, FrameAnimator, Particles, PictureAhead, RigidBody, Sprite,
        TiledSprite, UiButton, UiImage>();
}

std::unique_ptr<Component> Registry::create(const std::string& className) const {
    const auto maker = makers_.find(className);
    return maker == makers_.end() ? nullptr : maker->second();
}

}  // namespace engine
