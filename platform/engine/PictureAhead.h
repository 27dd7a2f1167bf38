#pragma once

#include "platform/engine/Drawing.h"

namespace engine {

// Draws nothing, but names a big picture that the scene may show later, such as an ad that opens halfway
// through it, so that the picture is made ready while this is enabled and no frame waits for it. A picture
// that nothing names is made only in the frame that first shows it.
class PictureAhead : public Drawable {
public:
    void configure(Settings& settings) override;
    void draw(DrawList& /*list*/, const glm::mat4& /*view*/) const override {}
    const Picture* nextPicture() const override { return picture_; }

private:
    const Picture* picture_ = nullptr;
};

}  // namespace engine
