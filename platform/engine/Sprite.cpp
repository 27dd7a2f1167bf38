/*
 * Sets up sprites from settings and draws their pictures as strips. draw() cuts the sprite's box
 * into rows and columns, one for each repeat of the picture and shifted by the world's texture
 * offset, and adds one piece to the draw list for each crossing. A plain sprite's box is its
 * picture's own, so without an offset it is one piece; a tiled sprite only widens the box and
 * limits the repeats.
 */
#include "platform/engine/Sprite.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Settings.h"
#include "platform/engine/World.h"

namespace engine {
namespace {

// Each repeat of a tiled sprite's picture is drawn on its own. The conveyor belt has 37.
constexpr double kMostTiles = 1000;

// Along one axis: a stretch of the sprite's box, and the shares of the picture that lie over it.
struct Strip {
    float from, to;
    float partFrom, partTo;
};

// How many strips stripsOver() makes, without making them.
double stripsAlong(float low, float high, float tile, float offset) {
    // This must agree with the loop in stripsOver(). The count stays a double, since a large box
    // over a tiny tile could pass the range of an int.
    const float last = offset - std::floor(offset) + (high - low) / tile - 1e-4f;
    return last > 0 ? std::ceil(static_cast<double>(last)) : 0;
}

std::vector<Strip> stripsOver(float low, float high, float tile, float offset) {
    const float first = offset - std::floor(offset);
    const float last = first + (high - low) / tile;
    std::vector<Strip> strips;
    // The small margin keeps a rounding error from adding a sliver: 3.00001 tiles make three
    // strips, not four.
    for (int repeat = 0; static_cast<float>(repeat) < last - 1e-4f; ++repeat) {
        const auto edge = static_cast<float>(repeat);
        const float from = std::max(first, edge);
        const float to = std::min(last, edge + 1);
        strips.push_back({low + (from - first) * tile, low + (to - first) * tile, from - edge, to - edge});
    }
    return strips;
}

}  // namespace

void Sprite::configure(Settings& settings) {
    settings.read("collection", collection_);
    const Picture* shown = nullptr;
    if (collection_.empty()) {
        settings.require("picture", shown);
        collection_ = {shown};
    } else {
        // With a collection, "picture" only chooses which one is shown first, and the front one is
        // the default.
        shown = collection_.front();
        settings.read("picture", shown);
    }
    // A picture that is not found gives the collection's size as its id, which the next line turns
    // into an error. Of duplicates, the first counts.
    spriteId_ = static_cast<int>(std::ranges::find(collection_, shown) - collection_.begin());
    if (spriteId_ == std::ssize(collection_)) settings.fail("the picture is not in the collection");

    settings.read("order", order);
    settings.read("tint", colour);
    // Read after the tint, so that an alpha under its own key wins over the tint's.
    settings.read("alpha", colour.a);
    settings.read("touch", touch_);
}

void Sprite::setSpriteId(int id) {
    // An id out of range is reported and leaves the picture as it was. With an empty collection
    // nothing happens at all.
    if (id >= 0 && id < std::ssize(collection_)) {
        spriteId_ = id;
    } else if (!collection_.empty()) {
        world().reportMissing(concat("sprite id ", id, " of \"", object().name(), "\""));
    }
}

int Sprite::spriteIdByName(std::string_view name) const {
    for (int id = 0; id < std::ssize(collection_); ++id) {
        const std::string_view path = collection_[id]->name;
        // A name without a slash is compared whole: rfind() then gives npos, and adding 1 wraps it
        // to 0.
        if (path.substr(path.rfind('/') + 1) == name) return id;
    }
    world().reportMissing(concat("sprite \"", name, "\" of \"", object().name(), "\""));
    return -1;
}

const Picture* Sprite::picture() const {
    if (frame_) return frame_;
    return collection_.empty() ? nullptr : collection_[spriteId_];
}

Area Sprite::bounds() const {
    return picture() ? picture()->bounds : Area{};
}

bool Sprite::covers(Vec2 point) const {
    const auto within = pointWithin(object().worldMatrix(), point);
    return within && picture() && picture()->covers(*within);
}

void Sprite::draw(DrawList& list, const glm::mat4& view) const {
    if (colour.a <= 0 || !picture()) return;
    const glm::mat4 toScreen = view * object().worldMatrix();
    const Area box = bounds();
    const Vec2 tile = picture()->bounds.size();
    const Vec2 offset = world().textureOffset(picture());
    // A frame much smaller than the sprite's own picture repeats that much more often.
    constexpr double kCountedAtMost = 1e15;  // past any bound, and short of an overflow
    // Counted ahead, so that the list is told the number before any strip is made. The limit keeps
    // the cast to a 64-bit integer within range.
    const double repeats = stripsAlong(box.lowY, box.highY, tile.y, offset.y) *
                           stripsAlong(box.lowX, box.highX, tile.x, offset.x);
    if (repeats > 1) list.repeat(static_cast<std::int64_t>(std::min(repeats, kCountedAtMost)));
    for (const Strip& row : stripsOver(box.lowY, box.highY, tile.y, offset.y)) {
        for (const Strip& column : stripsOver(box.lowX, box.highX, tile.x, offset.x)) {
            list.add(*picture(), toScreen, {column.from, column.to, row.from, row.to}, colour,
                     {column.partFrom, column.partTo, row.partFrom, row.partTo});
        }
    }
}

Drawn Sprite::drawn() const {
    double most = 0;
    // setSpriteId() may switch to any picture of the collection, so the one that covers most
    // decides.
    for (const Picture* shown : collection_) {
        most = std::max(most, stagesCovered(shown->bounds, object().worldMatrix()));
    }
    return {.stages = most};
}

void Sprite::copyTo(Object& clone) const {
    auto& copy = clone.add<Sprite>();
    copy.order = order;
    copy.colour = colour;
    copy.collection_ = collection_;
    copy.spriteId_ = spriteId_;
    copy.touch_ = touch_;
}

void TiledSprite::configure(Settings& settings) {
    Sprite::configure(settings);
    settings.require("size", size_);
    // One more repeat along each side, for a picture that scrolls.
    const auto along = [](float length, float tile) { return std::ceil(std::abs(length) / tile) + 1; };
    for (const Picture* tile : collection()) {
        const Vec2 tileSize = tile->bounds.size();
        // For a size of 10 by 4 and a tile of 3 by 2 this is (4 + 1) * (2 + 1) = 15. It is
        // compared with the limit as a double, before the cast to int.
        const double repeats = along(size_.x, tileSize.x) * along(size_.y, tileSize.y);
        if (repeats > kMostTiles) {
            settings.fail(concat("\"size\" repeats \"", tile->name, "\" more than ", kMostTiles, " times"));
        }
        repeats_ = std::max(repeats_, static_cast<int>(repeats));
    }
}

Drawn TiledSprite::drawn() const {
    return {.repeats = repeats_, .stages = stagesCovered(bounds(), object().worldMatrix())};
}

}  // namespace engine
