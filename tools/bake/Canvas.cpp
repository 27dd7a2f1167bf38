/*
 * Turns a rendered PNG into the pair of files that the game loads: a picture, and a text file that
 * says where it lies and which parts of it are solid. The constructor reads the pixels as RGBA,
 * crop narrows them to what is painted, and save derives the solid rectangles and the mask from
 * what is left. Pixels and bounds describe the same rectangle throughout, and unitsOf converts
 * between them, so whatever changes one has to change the other. Most questions about the picture
 * come down to paintedPart, which finds the box around pixels of at least a given alpha.
 */
#include "tools/bake/Canvas.h"

#include <algorithm>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <vector>

#include <SDL_image.h>

namespace bake {
namespace {

constexpr int kRim = 2;  // pixels
// Lets nearly opaque pixels pass when a picture is judged as a whole. solidParts is stricter and
// asks for 255.
constexpr int kSolidAlpha = 250;
constexpr int kMaskCell = 16;             // pixels
constexpr int kMaskAlpha = 96;            // soft shadows are not part of the thing
constexpr long kLeastSolid = 128L * 128;  // pixels; smaller solid parts save too little drawing beneath
constexpr int kThinnestSolid = 32;        // pixels
constexpr std::size_t kMostSolidParts = 6;

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// Takes ownership of what an SDL call returned. Null is that call's way to report failure, and
// becomes an exception here.
Surface own(SDL_Surface* surface) {
    if (!surface) throw std::runtime_error(SDL_GetError());
    return {surface, SDL_FreeSurface};
}

}  // namespace

Canvas::Canvas(const std::filesystem::path& png, const engine::Area& bounds) : bounds_(bounds) {
    const Surface rgba =
        own(SDL_ConvertSurfaceFormat(own(IMG_Load(png.c_str())).get(), SDL_PIXELFORMAT_RGBA32, 0));
    const auto* pixels = static_cast<const std::uint8_t*>(rgba->pixels);
    // offset() counts on rows of exactly width * 4 bytes; rows of four-byte pixels need no
    // padding, so the pitch agrees with that.
    bitmap_ = {rgba->w, rgba->h, {pixels, pixels + std::ptrdiff_t{rgba->pitch} * rgba->h}};
}

Canvas::Box Canvas::paintedPart(Box within, int leastAlpha) const {
    // Starts inside out, so that the first pixel found sets all four sides. If none is found it
    // stays so, with right equal to within.left, which blank() and mask() test for.
    Box painted{within.right, within.bottom, within.left, within.top};
    for (int y = within.top; y < within.bottom; ++y) {
        for (int x = within.left; x < within.right; ++x) {
            if (alpha(x, y) < leastAlpha) continue;
            painted = {std::min(painted.left, x), std::min(painted.top, y), std::max(painted.right, x + 1),
                       std::max(painted.bottom, y + 1)};
        }
    }
    return painted;
}

bool Canvas::blank() const {
    return paintedPart(whole(), 1).right == 0;
}

bool Canvas::opaque(Box box) const {
    for (int y = box.top; y < box.bottom; ++y) {
        for (int x = box.left; x < box.right; ++x) {
            if (alpha(x, y) < kSolidAlpha) return false;
        }
    }
    // An empty box is not opaque, although no pixel in it failed.
    return box.left < box.right && box.top < box.bottom;
}

// Needs at least one painted pixel, since the box of a blank picture is inside out; bakeExports
// asks blank() first.
void Canvas::crop() {
    // A backdrop's panel gets no rim: with one it would have to be blended, all of it, in every frame.
    const Box painted = paintedPart(whole(), 1);
    const Box solid = paintedPart(painted, kSolidAlpha);
    // A panel is solid to within one pixel of its painted edge on each side. That soft outermost
    // pixel is cut off with the margin, which leaves a picture that save can write without alpha.
    const bool panel = solid.left <= painted.left + 1 && solid.right >= painted.right - 1 &&
                       solid.top <= painted.top + 1 && solid.bottom >= painted.bottom - 1 && opaque(solid);
    const Box kept = panel ? solid
                           : Box{std::max(painted.left - kRim, 0), std::max(painted.top - kRim, 0),
                                 std::min(painted.right + kRim, bitmap_.width),
                                 std::min(painted.bottom + kRim, bitmap_.height)};

    engine::Bitmap cropped{kept.right - kept.left, kept.bottom - kept.top, {}};
    for (int y = kept.top; y < kept.bottom; ++y) {
        const std::uint8_t* row = &bitmap_.pixels[offset(kept.left, y)];
        cropped.pixels.insert(cropped.pixels.end(), row, row + std::ptrdiff_t{cropped.width} * 4);
    }

    // Before the bitmap is replaced, because unitsOf divides the old bounds by the old size in
    // pixels.
    bounds_ = unitsOf(kept);
    bitmap_ = std::move(cropped);
}

engine::Area Canvas::unitsOf(Box box) const {
    // Rows count downwards and units upwards, so y is taken from the top. With bounds from -1 to 1
    // both ways and 200 x 200 pixels, the box {50, 0, 100, 20} gives x from -0.5 to 0 and y from
    // 0.8 to 1.
    const engine::Vec2 pixel = bounds_.size() / engine::Vec2(bitmap_.width, bitmap_.height);
    const engine::Vec2 from = pixel * engine::Vec2(box.left, box.top);
    const engine::Vec2 to = pixel * engine::Vec2(box.right, box.bottom);
    return {bounds_.lowX + from.x, bounds_.lowX + to.x, bounds_.highY - to.y, bounds_.highY - from.y};
}

// The largest rectangle of `solid` pixels, by the tallest solid column above each pixel of a row: the best
// rectangle whose bottom edge lies on that row is found among those columns with a stack.
Canvas::Box Canvas::largestRectangle(const std::vector<bool>& solid) const {
    std::vector<int> heights(bitmap_.width, 0);
    std::vector<int> rising;
    Box best{0, 0, 0, 0};
    long bestArea = 0;
    for (int y = 0; y < bitmap_.height; ++y) {
        for (int x = 0; x < bitmap_.width; ++x) {
            heights[x] = solid[std::size_t{1} * y * bitmap_.width + x] ? heights[x] + 1 : 0;
        }
        rising.clear();
        // One step past the last column, with height 0, so that the columns still on the stack are
        // closed too.
        for (int x = 0; x <= bitmap_.width; ++x) {
            const int height = x < bitmap_.width ? heights[x] : 0;
            // Heights 2, 3, 3 show how it goes: the second 3 closes the first with area 3 and
            // takes over its left edge, and the end closes it with 3 * 2 = 6. The 2 then spans all
            // three columns, also 6, and does not replace the earlier find.
            while (!rising.empty() && heights[rising.back()] >= height) {
                const int top = heights[rising.back()];
                rising.pop_back();
                const int left = rising.empty() ? 0 : rising.back() + 1;
                if (const long area = long{top} * (x - left); area > bestArea) {
                    bestArea = area;
                    best = {left, y + 1 - top, x, y + 1};
                }
            }
            rising.push_back(x);
        }
    }
    return best;
}

// Rectangles without a trace of transparency, biggest first, none overlapping another: the largest, then the
// largest of what it leaves, while they are big enough to be worth leaving out what lies beneath.
std::vector<Canvas::Box> Canvas::solidParts() const {
    std::vector<bool> solid(std::size_t{1} * bitmap_.width * bitmap_.height);
    for (int y = 0; y < bitmap_.height; ++y) {
        for (int x = 0; x < bitmap_.width; ++x) {
            solid[std::size_t{1} * y * bitmap_.width + x] = alpha(x, y) == 255;
        }
    }
    std::vector<Box> parts;
    while (parts.size() < kMostSolidParts) {
        const Box part = largestRectangle(solid);
        const int width = part.right - part.left;
        const int height = part.bottom - part.top;
        // Both limits count: 512 x 32 just passes, while 1000 x 20 has the area but is too thin.
        // When no solid pixel is left the box is empty, and the loop ends here as well.
        if (long{width} * height < kLeastSolid || std::min(width, height) < kThinnestSolid) break;
        parts.push_back(part);
        for (int y = part.top; y < part.bottom; ++y) {
            std::fill_n(solid.begin() + std::ptrdiff_t{y} * bitmap_.width + part.left, width, false);
        }
    }
    return parts;
}

std::string Canvas::mask() const {
    // Rounded up, so a cell is at most kMaskCell pixels wide. A width of 40 gives three columns,
    // from 0 to 13, 26 and 40, with no narrow remainder at the end.
    const int columns = (bitmap_.width + kMaskCell - 1) / kMaskCell;
    const int rows = (bitmap_.height + kMaskCell - 1) / kMaskCell;
    std::string text;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            const Box cell{column * bitmap_.width / columns, row * bitmap_.height / rows,
                           (column + 1) * bitmap_.width / columns, (row + 1) * bitmap_.height / rows};
            text += paintedPart(cell, kMaskAlpha).right > cell.left ? '#' : '.';
        }
        text += '\n';
    }
    return text;
}

void Canvas::save(const std::string& base) const {
    const bool solid = opaque(whole());
    // Without alpha the picture need not be blended. SDL_ConvertPixels drops the fourth byte on
    // the way.
    const Surface surface = own(SDL_CreateRGBSurfaceWithFormat(
        0, bitmap_.width, bitmap_.height, 0, solid ? SDL_PIXELFORMAT_RGB24 : SDL_PIXELFORMAT_RGBA32));
    SDL_ConvertPixels(bitmap_.width, bitmap_.height, SDL_PIXELFORMAT_RGBA32, bitmap_.pixels.data(),
                      bitmap_.width * 4, surface->format->format, surface->pixels, surface->pitch);
    if (IMG_SavePNG(surface.get(), (base + ".png").c_str()) != 0) throw std::runtime_error(SDL_GetError());

    std::ofstream file(base + ".pic");
    file << bounds_.lowX << ' ' << bounds_.highX << ' ' << bounds_.lowY << ' ' << bounds_.highY;
    // A wholly solid picture gets neither rectangles nor a mask: its file holds the bounds and an
    // empty line.
    for (const Box& inside : solid ? std::vector<Box>{} : solidParts()) {
        const engine::Area units = unitsOf(inside);
        file << ' ' << units.lowX << ' ' << units.highX << ' ' << units.lowY << ' ' << units.highY;
    }
    file << '\n' << (solid ? "" : mask());
    // Flushed by hand because the destructor would swallow a failed write.
    if (!file.flush()) throw std::runtime_error("can't write " + base + ".pic");
}

}  // namespace bake
