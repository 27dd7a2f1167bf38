#pragma once

#include "platform/content/Budget.h"
#include "platform/engine/Value.h"

namespace content {

// A fragment with the values of an include's `with` map in place of its $name and ${name}, counted against
// the scene's budget as it grows. A name that isn't given, or is given and never used, is a ContentError.
engine::Value fillIn(const engine::Value& fragment, const engine::Value& with, Budget& budget);

}  // namespace content
