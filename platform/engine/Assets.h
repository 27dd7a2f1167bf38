#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Geometry.h"

namespace engine {

// Pixels in memory: red, green, blue and alpha, the top row first.
struct Bitmap {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
};

// What the game knows of a picture without loading its pixels. A copy of the record shares the pixels of one
// that comes with its own, so that what unpacks it away from the game may keep it for as long as it needs.
struct Picture {
    std::string name;
    Area bounds;                    // in units, around the pivot
    std::vector<Area> solidParts;   // big rectangles in the bounds without any transparency, none overlapping
    std::vector<std::string> mask;  // coarse rows, top first, '#' where there is paint; none if all is
    int width = 0;                  // of its baked file, read from its header when it was counted
    int height = 0;                 // likewise
    // Only for a picture that isn't in the content, such as a fetched one.
    std::shared_ptr<const Bitmap> bitmap;

    bool opaque() const { return mask.empty() && !bitmap; }

    // Of its baked file, which a texture holds in full.
    std::int64_t pixels() const { return std::int64_t{width} * height; }

    // Whether there is paint at a point, given in units from the pivot.
    bool covers(Vec2 point) const {
        if (!bounds.contains(point)) return false;
        if (mask.empty()) return true;
        const auto cell = [](float share, std::size_t count) {
            return std::min(static_cast<std::size_t>(share * static_cast<float>(count)), count - 1);
        };
        const std::string& row = mask[cell((bounds.highY - point.y) / bounds.size().y, mask.size())];
        return row[cell((point.x - bounds.lowX) / bounds.size().x, row.size())] == '#';
    }
};

// The longest that a clip played as an effect or a voice may be, in seconds by the number of its packets: one
// is unpacked whole before it plays, and anything longer is a tune, which is streamed.
inline constexpr double kLongestEffect = 15;

// Likewise for a sound.
struct Clip {
    std::string name;
    double seconds = 0;  // by the head of its last page: how long it plays
    // By the number of its packets, whatever its pages say: how long it may be once unpacked. A clip longer
    // than an effect may be is only ever streamed, as a tune.
    double mostSeconds = 0;
    std::int64_t mostBytes = 0;  // that unpacking it whole may take
    // The first clip read that has the very same bytes, this one if none: what is unpacked for both.
    std::string sameAs;
};

}  // namespace engine
