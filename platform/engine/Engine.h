#pragma once

// All of the engine that a game's scripts use.

#include "platform/engine/Camera.h"
#include "platform/engine/FrameAnimator.h"
#include "platform/engine/Particles.h"
#include "platform/engine/Physics.h"
#include "platform/engine/PictureAhead.h"
#include "platform/engine/Registry.h"
#include "platform/engine/Settings.h"
#include "platform/engine/Sound.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/Ui.h"
#include "platform/engine/World.h"
