/*
 * Reads the one picture that `nextPicture` then hands out.
 */
#include "platform/engine/PictureAhead.h"

#include "platform/engine/Settings.h"

namespace engine {

void PictureAhead::configure(Settings& settings) {
    settings.require("picture", picture_);
}

}  // namespace engine
