#pragma once

#include "shell/Prelude.h"

namespace timberkin {

// Lets scene files attach the shell's components.
void addShellComponents(Registry& registry);

}  // namespace timberkin
