#pragma once

#include "platform/content/Library.h"

namespace content {

// Adds the objects of a scene file to the world, with their components set up but still asleep.
void buildScene(const engine::Value& file, Library& library, engine::World& world);

}  // namespace content
