#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/engine/Assets.h"

namespace bake {

// The pixels of one picture on their way from the SVG renderer to the game.
class Canvas {
public:
    // `bounds` is what the whole file covers, in units around the pivot.
    Canvas(const std::filesystem::path& png, const engine::Area& bounds);

    bool blank() const;

    // Cuts off the empty margins, but for a rim that lets the edges be drawn smoothly.
    void crop();

    // Writes `base`.png, and `base`.pic with the bounds, the big rectangles that are wholly solid, and the
    // mask that the game reads.
    void save(const std::string& base) const;

private:
    struct Box {
        int left, top, right, bottom;  // right and bottom lie just outside
    };

    std::size_t offset(int x, int y) const { return (std::size_t{1} * y * bitmap_.width + x) * 4; }
    int alpha(int x, int y) const { return bitmap_.pixels[offset(x, y) + 3]; }
    Box whole() const { return {0, 0, bitmap_.width, bitmap_.height}; }
    bool opaque(Box box) const;
    Box paintedPart(Box within, int leastAlpha) const;
    Box largestRectangle(const std::vector<bool>& solid) const;
    std::vector<Box> solidParts() const;
    engine::Area unitsOf(Box box) const;  // around the pivot
    std::string mask() const;

    engine::Bitmap bitmap_;
    engine::Area bounds_;
};

}  // namespace bake
