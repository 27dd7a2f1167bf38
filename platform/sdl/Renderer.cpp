#include "platform/sdl/Renderer.h"

#include <algorithm>
#include <cmath>
#include <new>

#include <SDL_image.h>
#include <glm/geometric.hpp>
#include <malloc.h>

#include "platform/engine/World.h"
#include "platform/sdl/Images.h"

namespace sdl {
namespace {

using engine::Area;
using engine::kStageSize;
using engine::Picture;
using engine::Quad;
using engine::Vec2;

constexpr SDL_Color kMargin{0x4a, 0x2c, 0x1a, 0xff};
using content::kBakedPerUnit;
constexpr Uint32 kFormat = kPictureFormat;
constexpr float kShadedBlock = 4;  // pixels: the software renderer shades squares of 4x4 at a time

// A big quad is cut around no more than this many of the solid parts nearest above it, so that a frame costs
// time in proportion to its quads however many lie over one another. In the shipped scenes no big quad has
// more than 30 above it.
constexpr std::size_t kMostLookedAbove = 256;

// How often the picture can be halved and still have a texel for each pixel that the quad covers.
std::size_t halvingsFor(const Quad& quad, float pixelsPerUnit) {
    if (quad.picture->bitmap) return 0;
    const Vec2 drawn{glm::distance(quad.corners[0], quad.corners[1]),
                     glm::distance(quad.corners[0], quad.corners[3])};
    const Vec2 perTexel =
        drawn * pixelsPerUnit / (quad.picture->bounds.size() * quad.part.size() * kBakedPerUnit);
    const float most = std::max(perTexel.x, perTexel.y);
    if (most > 0.5f) return 0;
    return most > 0.25f ? 1 : 2;
}

Handle<SDL_Surface> halved(SDL_Surface& surface) {
    auto half = own(SDL_CreateRGBSurfaceWithFormat(0, (surface.w + 1) / 2, (surface.h + 1) / 2, 0, kFormat),
                    "can't shrink a picture");
    SDL_SoftStretchLinear(&surface, nullptr, half.get(), nullptr);
    return half;
}

Uint8 byteOf(float channel) {
    return static_cast<Uint8>(std::lround(channel * 255));
}

bool liesSquare(const Quad& quad) {
    constexpr float kSlant = 1e-4f;
    const engine::Corners& corners = quad.corners;
    return std::abs(corners[1].y - corners[0].y) < kSlant && std::abs(corners[3].x - corners[0].x) < kSlant;
}

// Shrinks an area on the stage to whole blocks of pixels that the software renderer shades together, so that
// no block along its edges is shaded twice. False if nothing is left.
bool shrinkToBlocks(Area& area, const SDL_Rect& stage) {
    const Vec2 pixelsPerUnit = Vec2(stage.w, stage.h) / kStageSize;
    const auto pixelX = [&](float x) { return (x + kStageSize.x / 2) * pixelsPerUnit.x + stage.x; };
    const auto pixelY = [&](float y) { return (kStageSize.y / 2 - y) * pixelsPerUnit.y + stage.y; };
    const auto unitsX = [&](float pixel) { return (pixel - stage.x) / pixelsPerUnit.x - kStageSize.x / 2; };
    const auto unitsY = [&](float pixel) { return kStageSize.y / 2 - (pixel - stage.y) / pixelsPerUnit.y; };
    const auto up = [](float pixel) { return std::ceil(pixel / kShadedBlock) * kShadedBlock; };
    const auto down = [](float pixel) { return std::floor(pixel / kShadedBlock) * kShadedBlock; };
    area = {unitsX(up(pixelX(area.lowX))), unitsX(down(pixelX(area.highX))), unitsY(down(pixelY(area.lowY))),
            unitsY(up(pixelY(area.highY)))};
    return area.lowX < area.highX && area.lowY < area.highY;
}

// Where nothing beneath a quad can show through: the solid parts of its picture, on the stage, drawn in a
// little from their edges, where smoothing reads what lies outside, and shrunk to whole blocks; added to
// `parts`, and no more of them than a quad beneath looks at. None unless the quad lies square, at full
// strength and at about its own size (drawn from its picture not halved).
void addSolidPartsOf(const Quad& quad, std::size_t halvings, const SDL_Rect& stage,
                     std::vector<Area>& parts) {
    constexpr float kInset = 2;  // pixels
    const float pixelsPerUnit = static_cast<float>(stage.w) / kStageSize.x;
    const Picture& picture = *quad.picture;
    if (quad.colour.a < 1 || !liesSquare(quad) || halvings > 0) return;

    // From the picture's units to shares of the quad, and on to the stage.
    const engine::Corners& corners = quad.corners;
    const Area& part = quad.part;
    const auto onStage = [&](float x, float y) {
        const Vec2 share =
            (Vec2(x, y) - Vec2(picture.bounds.lowX, picture.bounds.lowY)) / picture.bounds.size();
        const Vec2 within = glm::clamp((share - Vec2(part.lowX, part.lowY)) / part.size(), 0.0f, 1.0f);
        return corners[0] + within.x * (corners[1] - corners[0]) + within.y * (corners[3] - corners[0]);
    };
    const float inset = kInset / pixelsPerUnit;
    const std::span solidParts =
        picture.opaque() ? std::span(&picture.bounds, 1) : std::span(picture.solidParts);
    // Those past the first that the quad beneath looks at are looked at by no quad, however many lie beneath.
    std::size_t kept = 0;
    for (auto solid = solidParts.begin(); solid != solidParts.end() && kept < kMostLookedAbove; ++solid) {
        const Area onTheStage =
            engine::areaAround({onStage(solid->lowX, solid->lowY), onStage(solid->highX, solid->lowY),
                                onStage(solid->highX, solid->highY), onStage(solid->lowX, solid->highY)});
        Area inside{onTheStage.lowX + inset, onTheStage.highX - inset, onTheStage.lowY + inset,
                    onTheStage.highY - inset};
        if (!shrinkToBlocks(inside, stage)) continue;
        parts.push_back(inside);
        ++kept;
    }
}

float areaOf(const Area& area) {
    return area.size().x * area.size().y;
}

// About how many pixels the software renderer shades for rectangles: each one's own, and again those of the
// blocks along its diagonal, which both of its triangles touch.
float shadedPixels(const std::vector<Area>& rectangles, Vec2 pixelsPerUnit) {
    float shaded = 0;
    for (const Area& rectangle : rectangles) {
        const Vec2 size = rectangle.size() * pixelsPerUnit;
        shaded += size.x * size.y + kShadedBlock * (size.x + size.y);
    }
    return shaded;
}

// The parts of `whole` that no hole within it covers, in few rectangles. The holes' edges cut it into a grid;
// each row of the grid falls into runs of the cells that no hole covers, and a run that spans just what the
// run below it spans is joined to that.
std::vector<Area> piecesAround(const Area& whole, const std::vector<Area>& holes) {
    std::vector<float> xs{whole.lowX, whole.highX};
    std::vector<float> ys{whole.lowY, whole.highY};
    for (const Area& hole : holes) {
        xs.insert(xs.end(), {hole.lowX, hole.highX});
        ys.insert(ys.end(), {hole.lowY, hole.highY});
    }
    for (std::vector<float>* edges : {&xs, &ys}) {
        std::ranges::sort(*edges);
        edges->erase(std::unique(edges->begin(), edges->end()), edges->end());
    }
    const auto covered = [&](Vec2 point) {
        return std::ranges::any_of(holes, [&](const Area& hole) { return hole.contains(point); });
    };

    std::vector<Area> pieces;
    std::vector<std::size_t> below;  // the pieces that reach the row beneath this one
    std::vector<std::size_t> reaching;
    const auto addRun = [&](float from, float to, std::size_t row) {
        const auto same = std::ranges::find_if(below, [&](std::size_t piece) {
            return pieces[piece].lowX == from && pieces[piece].highX == to;
        });
        if (same != below.end()) {
            pieces[*same].highY = ys[row + 1];
            reaching.push_back(*same);
        } else {
            pieces.push_back({from, to, ys[row], ys[row + 1]});
            reaching.push_back(pieces.size() - 1);
        }
    };
    for (std::size_t row = 0; row + 1 < ys.size(); ++row) {
        const float middle = (ys[row] + ys[row + 1]) / 2;
        reaching.clear();
        std::optional<float> runFrom;
        for (std::size_t column = 0; column + 1 < xs.size(); ++column) {
            const bool open = !covered({(xs[column] + xs[column + 1]) / 2, middle});
            if (open && !runFrom) runFrom = xs[column];
            if (!open && runFrom) addRun(*std::exchange(runFrom, std::nullopt), xs[column], row);
        }
        if (runFrom) addRun(*runFrom, xs.back(), row);
        std::swap(below, reaching);
    }
    return pieces;
}

}  // namespace

SDL_Rect stageWithin(int width, int height) {
    const Vec2 fit = Vec2(width, height) / kStageSize;
    const Vec2 size = kStageSize * std::min(fit.x, fit.y);
    const int stageWidth = std::max(1, static_cast<int>(std::lround(size.x)));
    const int stageHeight = std::max(1, static_cast<int>(std::lround(size.y)));
    return {(width - stageWidth) / 2, (height - stageHeight) / 2, stageWidth, stageHeight};
}

Renderer::Renderer(SDL_Window& window, content::FileReader files, bool vsync) : files_(std::move(files)) {
#ifdef __GLIBC__
    // Pixels come and go with every scene. Kept out of the heap, they go back to the system when they are
    // freed.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    renderer_ = own(SDL_CreateRenderer(&window, -1, vsync ? SDL_RENDERER_PRESENTVSYNC : 0), "can't draw");

    // With plain alpha, smoothing mixes the black of empty pixels into every edge. SDL's software renderer
    // has no other blending, but it doesn't smooth either.
    const SDL_BlendMode over = SDL_ComposeCustomBlendMode(
        SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
        SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
    premultiplied_ = SDL_SetRenderDrawBlendMode(renderer_.get(), over) == 0;
    if (premultiplied_) blending_ = over;
    atlas_.emplace(*renderer_, blending_);
}

void Renderer::forgetTextures() {
    textures_.clear();
    unshowable_.clear();
    atlas_->clear();
    foreseen_.clear();
    unpacker_.clear();
}

// The driver keeps hold of the textures that the last frame drew from, destroyed or not, until it next runs
// the renderer's queue of draws: at a present, when the new scene's pictures would already be made beside
// them. A draw of one pixel, which the frame's clearing then covers, lets them go first.
void Renderer::forgetScene() {
    forgetTextures();
    letGoSeen_ = 0;
    const SDL_Rect pixel{0, 0, 1, 1};
    SDL_RenderFillRect(renderer_.get(), &pixel);
    SDL_RenderFlush(renderer_.get());
#ifdef __GLIBC__
    malloc_trim(0);  // and what the old scene freed in the heap goes back to the system
#endif
}

// Running out of memory in a frame is a fault that names what was being drawn, as one while loading names
// the file.
void Renderer::draw(const engine::World& world, Fetched fetched) {
    drawing_ = nullptr;
    try {
        drawFrame(world, fetched);
    } catch (const std::bad_alloc&) {
        const std::string what = drawing_ ? engine::World::named(drawing_) : "a frame";
        throw world.faultIn(drawing_, "the game ran out of memory while drawing " + what);
    }
}

void Renderer::drawFrame(const engine::World& world, Fetched fetched) {
    if (std::exchange(scene_, world.scenesLoaded()) != world.scenesLoaded()) forgetScene();
    const std::vector<const Picture*>& goneForGood = world.picturesLetGo();
    for (; letGoSeen_ < goneForGood.size(); ++letGoSeen_) letGo(*goneForGood[letGoSeen_]);

    // A clip and not a viewport, by which SDL would also rescale the touches.
    const SDL_Rect stage = stageInPixels();
    SDL_RenderSetClipRect(renderer_.get(), &stage);
    SDL_SetRenderDrawColor(renderer_.get(), kMargin.r, kMargin.g, kMargin.b, kMargin.a);
    SDL_RenderClear(renderer_.get());
    engine::DrawList list = engine::drawWorld(world);
    const float pixelsPerUnit = static_cast<float>(stage.w) / kStageSize.x;

    // Every quad has its texture before anything is drawn: filling an atlas sheet that the frame has already
    // drawn from would make the driver finish all that it has been given so far. Pictures new to the scene
    // are unpacked side by side.
    for (const Quad& quad : list.quads) foresee(*quad.picture);
    if (fetched == Fetched::whenReady) {
        std::erase_if(list.quads, [this](const Quad& quad) { return !isReady(*quad.picture); });
    }
    std::vector<Atlas::Place> places;
    places.reserve(list.quads.size());
    std::vector<Quad> shown;
    shown.reserve(list.quads.size());
    // The solid parts of all quads, back to front, and where each quad's own begin.
    std::vector<Area> solid;
    std::vector<std::size_t> solidFrom;
    solidFrom.reserve(list.quads.size() + 1);
    for (const Quad& quad : list.quads) {
        drawing_ = quad.drawable;
        const std::size_t halvings = halvingsFor(quad, pixelsPerUnit);
        const Atlas::Place* placed = place(*quad.picture, halvings);
        if (!placed) continue;
        shown.push_back(quad);
        places.push_back(*placed);
        solidFrom.push_back(solid.size());
        addSolidPartsOf(quad, halvings, stage, solid);
    }
    solidFrom.push_back(solid.size());
    list.quads = std::move(shown);
    for (std::size_t i = 0; i < list.quads.size(); ++i) {
        drawing_ = list.quads[i].drawable;
        const std::span above = std::span(solid).subspan(solidFrom[i + 1]);
        drawAround(list.quads[i], places[i], above.first(std::min(above.size(), kMostLookedAbove)), stage);
    }
    unpackAhead(world);
}

// A big quad is drawn around the biggest solid parts of the quads above it: the software renderer pays for
// every pixel, seen or not.
void Renderer::drawAround(const Quad& quad, const Atlas::Place& image, std::span<const Area> above,
                          const SDL_Rect& stage) {
    constexpr std::size_t kMostHoles = 16;
    constexpr float kWorthCutting = 0.05f * kStageSize.x * kStageSize.y;  // some 50,000 pixels
    const engine::Corners& corners = quad.corners;
    const Area whole = engine::areaAround(corners);
    const bool upright = corners[1].x > corners[0].x && corners[3].y > corners[0].y;
    const Vec2 pixelsPerUnit = Vec2(stage.w, stage.h) / kStageSize;
    std::vector<Area> holes;
    if (areaOf(whole) >= kWorthCutting && liesSquare(quad) && upright) {
        for (const Area& solid : above) {
            if (!solid.overlaps(whole)) continue;
            holes.push_back({std::max(solid.lowX, whole.lowX), std::min(solid.highX, whole.highX),
                             std::max(solid.lowY, whole.lowY), std::min(solid.highY, whole.highY)});
        }
    }
    if (holes.empty()) return drawQuad(quad, image, stage);
    std::ranges::sort(holes, std::greater{}, areaOf);
    holes.resize(std::min(holes.size(), kMostHoles));

    const std::vector<Area> pieces = piecesAround(whole, holes);
    if (shadedPixels(pieces, pixelsPerUnit) >= shadedPixels({whole}, pixelsPerUnit)) {
        return drawQuad(quad, image, stage);  // cut too finely to be worth it
    }
    const Area& part = quad.part;
    for (const Area& piece : pieces) {
        Quad strip = quad;
        strip.corners = engine::cornersOf(piece, glm::mat4(1));
        strip.part = {part.lowX + (piece.lowX - whole.lowX) / whole.size().x * part.size().x,
                      part.lowX + (piece.highX - whole.lowX) / whole.size().x * part.size().x,
                      part.lowY + (piece.lowY - whole.lowY) / whole.size().y * part.size().y,
                      part.lowY + (piece.highY - whole.lowY) / whole.size().y * part.size().y};
        drawQuad(strip, image, stage);
    }
}

// A picture with a texture of its own that the scene will show no more goes at once, as the old scene's go.
// One in an atlas stays: its room in the sheet is not given back until the scene ends.
void Renderer::letGo(const Picture& picture) {
    const auto loaded = textures_.find(picture.name);
    if (loaded == textures_.end()) return;
    const bool shared = std::ranges::any_of(
        loaded->second, [](const Loaded& slot) { return slot.place.texture && !slot.own; });
    if (shared) return;
    textures_.erase(loaded);
    foreseen_.erase(&picture);
}

// Every big picture that the scene may show and hasn't yet goes to the unpacker as soon as it is known.
void Renderer::unpackAhead(const engine::World& world) {
    constexpr float kBig = 0.2f * kStageSize.x * kStageSize.y;  // some 340,000 pixels
    for (const engine::Drawable* drawable : world.running<engine::Drawable>()) {
        const Picture* picture = drawable->nextPicture();
        if (!picture) continue;
        const Vec2 size = picture->bounds.size();
        if (size.x * size.y >= kBig) foresee(*picture);
    }
}

// A picture goes to the unpacker once in a scene, unless it has a texture already.
void Renderer::foresee(const Picture& picture) {
    if (foreseen_.insert(&picture).second && !textures_.contains(picture.name)) unpacker_.add(picture);
}

bool Renderer::isReady(const Picture& picture) {
    if (!picture.bitmap) return true;
    if (unshowable_.contains(picture.name)) return false;
    const auto loaded = textures_.find(picture.name);
    return (loaded != textures_.end() && loaded->second[0].place.texture) || unpacker_.hasUnpacked(picture);
}

SDL_Rect Renderer::stageInPixels() const {
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(renderer_.get(), &width, &height);
    return stageWithin(width, height);
}

// `image` is the quad's texture: the pieces of a cut quad share the size of texture chosen for the whole,
// which one of them alone might round the other way.
void Renderer::drawQuad(const Quad& quad, const Atlas::Place& image, const SDL_Rect& stage) {
    const Vec2 pixelsPerUnit = Vec2(stage.w, stage.h) / kStageSize;
    const engine::Colour& tint = quad.colour;
    const float weight = premultiplied_ ? tint.a : 1;
    const SDL_Color colour{byteOf(tint.r * weight), byteOf(tint.g * weight), byteOf(tint.b * weight),
                           byteOf(tint.a)};
    const engine::Corners part = engine::cornersOf(quad.part, glm::mat4(1));

    std::array<SDL_Vertex, 4> vertices{};
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const Vec2 pixel = (quad.corners[i] * Vec2(1, -1) + kStageSize / 2.0f) * pixelsPerUnit;
        const SDL_FPoint texel{image.part.x + part[i].x * image.part.w,
                               image.part.y + (1 - part[i].y) * image.part.h};
        vertices[i] = {{pixel.x + stage.x, pixel.y + stage.y}, colour, texel};
    }
    constexpr std::array kTriangles{0, 1, 2, 0, 2, 3};

    const bool solid = quad.picture->opaque() && colour.a == 255;
    SDL_SetTextureBlendMode(image.texture, solid ? SDL_BLENDMODE_NONE : blending_);
    SDL_RenderGeometry(renderer_.get(), image.texture, vertices.data(), vertices.size(), kTriangles.data(),
                       kTriangles.size());
}

const Atlas::Place* Renderer::place(const Picture& picture, std::size_t halvings) {
    if (!picture.bitmap) return &textureOf(picture, halvings);
    if (unshowable_.contains(picture.name)) return nullptr;
    try {
        return &textureOf(picture, halvings);
    } catch (const std::exception& error) {
        SDL_Log("%s", error.what());
        unshowable_.insert(picture.name);
        textures_.erase(picture.name);
        return nullptr;
    }
}

const Atlas::Place& Renderer::textureOf(const Picture& picture, std::size_t halvings) {
    Loaded& slot = textures_[picture.name][halvings];
    if (!slot.place.texture) {
        Handle<SDL_Surface> surface = unpacker_.take(picture);
        if (!surface) surface = unpacked(picture);
        for (std::size_t i = 0; i < halvings; ++i) surface = halved(*surface);
        // An opaque picture is drawn without blending, which its empty gutter in the atlas would spoil.
        const std::optional<Atlas::Place> shared = picture.opaque() ? std::nullopt : atlas_->add(*surface);
        if (shared) {
            slot.place = *shared;
        } else {
            slot.own = own(SDL_CreateTextureFromSurface(renderer_.get(), surface.get()),
                           "can't show " + picture.name);
            slot.place = {slot.own.get(), {0, 0, 1, 1}};
        }
    }
    return slot.place;
}

Handle<SDL_Surface> Renderer::unpacked(const Picture& picture) const {
    const std::string failure = "can't load " + picture.name;
    if (picture.bitmap) {
        const engine::Bitmap& bitmap = *picture.bitmap;
        auto surface =
            own(SDL_CreateRGBSurfaceWithFormat(0, bitmap.width, bitmap.height, 0, kFormat), failure);
        SDL_ConvertPixels(bitmap.width, bitmap.height, SDL_PIXELFORMAT_RGBA32, bitmap.pixels.data(),
                          bitmap.width * 4, kFormat, surface->pixels, surface->pitch);
        if (premultiplied_) premultiply(*surface);
        return surface;
    }
    const std::string path = content::pngPath(picture);
    const std::string bytes =
        content::readWithin(files_, path, content::kPng, content::sourceOf(path)).value_or("");
    Unpacked png =
        decodeContentPng(bytes, picture.width, picture.height, premultiplied_ && !picture.opaque());
    if (!png.surface) throw engine::ContentError(content::sourceOf(path), png.fault);
    return std::move(png.surface);
}

void Renderer::savePng(const std::string& path) const {
    const SDL_Rect stage = stageInPixels();
    const std::string failure = "can't save " + path;
    const auto shot =
        own(SDL_CreateRGBSurfaceWithFormat(0, stage.w, stage.h, 0, SDL_PIXELFORMAT_RGB24), failure);
    if (SDL_RenderReadPixels(renderer_.get(), &stage, SDL_PIXELFORMAT_RGB24, shot->pixels, shot->pitch) !=
            0 ||
        IMG_SavePNG(shot.get(), path.c_str()) != 0) {
        throw std::runtime_error(failure + ": " + SDL_GetError());
    }
}

}  // namespace sdl
