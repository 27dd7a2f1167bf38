#include "platform/content/Library.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <sstream>

#include "platform/content/SceneBuilder.h"
#include "platform/content/Yaml.h"
#include "platform/engine/Settings.h"

namespace content {
namespace {

using engine::Clip;
using engine::ContentError;
using engine::Picture;
using engine::Value;

// A baked picture's .pic file holds its bounds on one line, and its solid rectangles, if any, after them;
// then the rows of its mask.
bool parsePicture(const std::string& text, Picture& picture) {
    std::istringstream lines(text);
    std::string first;
    std::getline(lines, first);
    std::istringstream numbers(first);
    engine::Area& bounds = picture.bounds;
    if (!(numbers >> bounds.lowX >> bounds.highX >> bounds.lowY >> bounds.highY)) return false;
    std::vector<float> solid;
    for (float number = 0; numbers >> number;) solid.push_back(number);
    if (!numbers.eof() || solid.size() % 4 != 0) return false;
    for (std::size_t i = 0; i < solid.size(); i += 4) {
        const engine::Area part{solid[i], solid[i + 1], solid[i + 2], solid[i + 3]};
        if (!(part.lowX < part.highX && part.lowY < part.highY)) return false;
        picture.solidParts.push_back(part);
    }
    for (std::string row; lines >> row;) picture.mask.push_back(row);
    return bounds.lowX < bounds.highX && bounds.lowY < bounds.highY;
}

// A baked picture may come out a pixel or two bigger than its bounds, never twice as big.
constexpr float kBakedSlack = 2;

// A texture of this size takes 256 MB; no picture needs more than a fifth of its side.
constexpr std::uint32_t kLongestBakedSide = 8192;

// Width and height, from the header that comes first in a PNG.
struct PixelSize {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
};

std::optional<PixelSize> sizeOfPng(std::string_view bytes) {
    constexpr std::size_t kHeaderEnd = 24;
    const bool whole = bytes.size() > kHeaderEnd && bytes.starts_with("\x89PNG\r\n\x1a\n") &&
                       bytes.substr(12, 4) == "IHDR" && bytes.ends_with("IEND\xae\x42\x60\x82");
    if (!whole) return std::nullopt;
    const auto number = [&](std::size_t at) {
        std::uint32_t value = 0;
        for (const unsigned char byte : bytes.substr(at, 4)) value = value << 8U | byte;
        return value;
    };
    return PixelSize{number(16), number(20)};
}

std::string sizeText(PixelSize size) {
    return std::to_string(size.width) + " x " + std::to_string(size.height);
}

// Why the pixels can't be unpacked: more than a texture can hold, or more than the bounds call for.
std::optional<std::string> oversize(const Picture& picture, PixelSize size) {
    const std::string said = sourceOf(pngPath(picture)).file + " is " + sizeText(size) + " pixels";
    if (std::max(size.width, size.height) > kLongestBakedSide) {
        return said + ", more than a texture may be (" + std::to_string(kLongestBakedSide) + " a side)";
    }
    const engine::Vec2 wanted = picture.bounds.size() * kBakedPerUnit;
    const auto tooMany = [](std::uint32_t pixels, float wanted) {
        return static_cast<float>(pixels) > 2 * wanted + kBakedSlack;
    };
    if (tooMany(size.width, wanted.x) || tooMany(size.height, wanted.y)) {
        const PixelSize bounds{static_cast<std::uint32_t>(std::lround(wanted.x)),
                               static_cast<std::uint32_t>(std::lround(wanted.y))};
        return said + ", but its bounds call for " + sizeText(bounds);
    }
    return std::nullopt;
}

// The sample rate is in the Vorbis header, and the number of samples in the head of the last Ogg page.
std::optional<double> secondsOfOgg(std::string_view bytes) {
    const auto number = [&](std::size_t at, std::size_t size) {
        double value = 0;
        for (std::size_t i = at + size; i-- > at && i < bytes.size();) {
            value = value * 256 + static_cast<unsigned char>(bytes[i]);
        }
        return value;
    };
    const std::size_t header = bytes.find("\x01vorbis");
    if (!bytes.starts_with("OggS") || header == std::string_view::npos) return std::nullopt;
    const double rate = number(header + 12, 4);
    const double samples = number(bytes.rfind("OggS") + 6, 8);
    return rate > 0 && samples > 0 ? std::optional(samples / rate) : std::nullopt;
}

// A file is parsed whole, at a hundred bytes of memory and a microsecond to each byte of it, before its
// values can be counted. The biggest scene file has under 5,000 bytes. One byte more than this is read of
// a scene file, so that one too big costs no more than this to find, however big it is.
constexpr int kLargestSceneFile = 500'000;
constexpr std::size_t kSceneFileRead = std::size_t{kLargestSceneFile} + 1;

std::optional<std::string> tooLarge(const std::string& path, const std::string& text) {
    if (text.size() <= std::size_t{kLargestSceneFile}) return std::nullopt;
    return engine::concat(sourceOf(path).file, " has more than ", kLargestSceneFile,
                          " bytes, the most that a scene file may have");
}

}  // namespace

Library::Library(FileReader files, engine::Registry registry)
    : files_(std::move(files)), registry_(std::move(registry)) {
    const std::string path = "scenes/index.yaml";
    const auto text = files_(path, kSceneFileRead);
    if (!text) throw ContentError(sourceOf(path), "the list of scenes can't be read");
    if (const auto cause = tooLarge(path, *text)) throw ContentError(sourceOf(path), *cause);
    index_ = parseYaml(*text, sourceOf(path).file);
    for (const Value& name : engine::Settings::listOf(index_)) sceneNames_.push_back(name.text);
    if (sceneNames_.empty()) index_.fail("there are no scenes");

    // Without these the game would stop where the code asks for a scene that isn't there.
    for (const std::string& scene : registry_.scenesOpened()) {
        if (std::ranges::find(sceneNames_, scene) == sceneNames_.end()) {
            index_.fail(engine::concat("the list lacks \"", scene, "\", which the game opens"));
        }
    }
    for (const auto& [place, scene] : registry_.scenesInPlace()) {
        if (place >= sceneNames_.size() || sceneNames_[place] != scene) {
            const Value& there = place < index_.items.size() ? index_.items[place] : index_;
            there.fail(engine::concat("scene number ", static_cast<int>(place) + 1, " of the list must be \"",
                                      scene, "\", which the game opens by its place"));
        }
    }
}

void Library::build(const std::string& scene, engine::World& world) {
    const auto number = std::ranges::find(sceneNames_, scene) - sceneNames_.begin();
    buildScene(sceneFile(index_.items.at(number)), *this, world);
}

const Value& Library::sceneFile(const Value& name) {
    if (const auto known = sceneFiles_.find(name.text); known != sceneFiles_.end()) return known->second;
    const std::string path = "scenes/" + name.text + ".yaml";
    const auto text = files_(path, kSceneFileRead);
    if (!text) name.fail("there is no scene file " + sourceOf(path).file);
    if (const auto cause = tooLarge(path, *text)) name.fail(*cause);
    Value file = parseYaml(*text, sourceOf(path).file);
    if (file.kind == Value::Kind::map && file.items.empty()) {
        file.fail("expected a list of objects, and the file holds none");
    }
    return sceneFiles_[name.text] = std::move(file);
}

const Picture& Library::picture(const Value& name) {
    if (const auto known = pictures_.find(name.text); known != pictures_.end()) return known->second;
    Picture picture;
    picture.name = name.text;
    const auto description = files_("art/" + name.text + ".pic", kWholeFile);
    const auto png = files_(pngPath(picture), kWholeFile);
    if (!description || !png) name.fail("there is no picture \"" + name.text + "\"");
    const auto size = sizeOfPng(*png);
    if (!parsePicture(*description, picture) || !size) {
        name.fail("the baked picture \"" + name.text + "\" is damaged");
    }
    if (const auto cause = oversize(picture, *size)) name.fail(*cause);
    picture.pixels = std::int64_t{size->width} * size->height;
    return pictures_[name.text] = std::move(picture);
}

const Clip& Library::clip(const Value& name) {
    if (const auto known = clips_.find(name.text); known != clips_.end()) return known->second;
    const Clip clip{name.text};
    const auto bytes = files_(oggPath(clip), kWholeFile);
    if (!bytes) name.fail("there is no sound \"" + name.text + "\"");
    const auto seconds = secondsOfOgg(*bytes);
    if (!seconds) name.fail(sourceOf(oggPath(clip)).file + " is not an Ogg Vorbis file");
    return clips_[name.text] = {name.text, *seconds};
}

}  // namespace content
