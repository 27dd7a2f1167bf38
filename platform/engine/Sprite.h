#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "platform/engine/Drawing.h"

namespace engine {

// Shows one picture of a collection at its object's place. Colour and order are not passed on to children.
class Sprite : public Drawable {
public:
    Colour colour;  // kept as given, and clamped only when drawn

    // White with that alpha: 1 shows the sprite and 0 hides it.
    void setAlpha(float alpha) { colour = {1, 1, 1, alpha}; }

    int spriteId() const { return spriteId_; }
    void setSpriteId(int id);

    // By the last word of the picture's name. An error line and -1 if the collection has no such picture.
    int spriteIdByName(std::string_view name) const;

    const Picture* picture() const;
    const Picture* nextPicture() const override { return picture(); }

    // Shows a picture in place of the sprite's own; null ends that.
    void showFrame(const Picture* frame) { frame_ = frame; }

    // The local box that a collider is fitted to.
    Area touchBox() const { return touch_.value_or(bounds()); }

    // Whether the picture has paint at a world point, hidden or not.
    bool covers(Vec2 point) const;

    void configure(Settings& settings) override;
    void draw(DrawList& list, const glm::mat4& view) const override;
    Kept kept() const override { return {.sprites = 1}; }
    Drawn drawn() const override;

protected:
    const std::vector<const Picture*>& collection() const { return collection_; }
    virtual Area bounds() const;
    void copyTo(Object& clone) const override;

private:
    std::vector<const Picture*> collection_;
    int spriteId_ = 0;
    const Picture* frame_ = nullptr;
    std::optional<Area> touch_;
};

// A sprite whose picture repeats over a box.
class TiledSprite : public Sprite {
public:
    void configure(Settings& settings) override;

    // It counts by the repeats of the picture of its collection that repeats most, a scrolling one included,
    // and not as a sprite.
    Kept kept() const override { return {}; }
    Drawn drawn() const override;

private:
    Area bounds() const override { return Area::around({0, 0}, size_); }

    Vec2 size_{};
    int repeats_ = 0;
};

}  // namespace engine
