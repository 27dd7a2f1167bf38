#pragma once

#include "platform/engine/Engine.h"

// The game speaks the engine's language without a prefix.
namespace timberkin {
using namespace engine;
}
