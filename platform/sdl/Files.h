#pragma once

#include <string>

#include "platform/content/Library.h"

namespace sdl {

// The folder of the content that belongs to this program: beside it in a build, under share/ when installed.
std::string contentFolder();

// Reads through SDL, which also finds files that are packed into an app.
content::FileReader filesIn(std::string folder);

}  // namespace sdl
