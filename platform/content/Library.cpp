#include "platform/content/Library.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <sstream>

#include "platform/content/Budget.h"
#include "platform/content/SceneBuilder.h"
#include "platform/content/Yaml.h"
#include "platform/engine/Settings.h"
#include "platform/engine/Text.h"

namespace content {
namespace {

using engine::Clip;
using engine::ContentError;
using engine::Picture;
using engine::Value;

// Far beyond any picture's bounds (the widest is 27 units, the stage 10.24), and near enough for the sums of
// drawing and touch to stay exact.
constexpr float kFarthestBound = 1000;

bool isNear(float number) {
    return std::abs(number) <= kFarthestBound;
}

// A baked picture may come out a pixel or two bigger than its bounds, never twice as big.
constexpr float kBakedSlack = 2;

// A texture of this size takes 256 MB; no picture needs more than a fifth of its side.
constexpr std::uint32_t kLongestBakedSide = 8192;

std::string sizeText(PixelSize size) {
    return std::to_string(size.width) + " x " + std::to_string(size.height);
}

// The bake writes at most six solid parts, and a mask of one cell for each 16 pixels a side. A description
// is kept for as long as its picture is shown, so it holds no more than its picture calls for: a handful of
// solid parts, each drawn in every frame, and a mask of no more rows than the picture's pixels have, nor more
// cells to a row.
constexpr std::size_t kMostSolidParts = 16;

// A baked picture's .pic file holds its bounds on one line, and its solid rectangles, if any, after them;
// then the rows of its mask. What is wrong with it, if anything: `size` is its PNG's.
std::optional<std::string> parsePicture(const std::string& text, PixelSize size, Picture& picture) {
    const std::string file = sourceOf("art/" + picture.name + ".pic").file();
    const std::string damaged = "the baked picture " + engine::quoted(picture.name) + " is damaged";
    std::istringstream lines(text);
    std::string first;
    std::getline(lines, first);
    std::istringstream numbers(first);
    engine::Area& bounds = picture.bounds;
    if (!(numbers >> bounds.lowX >> bounds.highX >> bounds.lowY >> bounds.highY)) return damaged;
    const bool boundsFit =
        bounds.lowX < bounds.highX && bounds.lowY < bounds.highY &&
        std::ranges::all_of(std::array{bounds.lowX, bounds.highX, bounds.lowY, bounds.highY}, isNear);
    if (!boundsFit) return damaged;
    std::array<float, 4> corners{};
    std::size_t read = 0;
    while (numbers >> corners[read % 4]) {
        if (++read % 4 != 0) continue;
        const engine::Area part{corners[0], corners[1], corners[2], corners[3]};
        if (!std::ranges::all_of(corners, isNear) || !(part.lowX < part.highX && part.lowY < part.highY)) {
            return damaged;
        }
        if (picture.solidParts.size() == kMostSolidParts) {
            return engine::concat(file, " has more than ", static_cast<int>(kMostSolidParts),
                                  " solid parts, the most that a picture may have");
        }
        picture.solidParts.push_back(part);
    }
    if (!numbers.eof() || read % 4 != 0) return damaged;
    for (std::string row; lines >> row;) {
        if (picture.mask.size() == size.height) {
            return engine::concat(file, " has a mask of more rows than the ", static_cast<int>(size.height),
                                  " of its picture's pixels");
        }
        if (row.size() > size.width) {
            return engine::concat(file, " has a mask row of more cells than the ",
                                  static_cast<int>(size.width), " columns of its picture's pixels");
        }
        picture.mask.push_back(std::move(row));
    }
    return std::nullopt;
}

// Why the pixels can't be unpacked: more than a texture can hold, or more than the bounds call for.
std::optional<std::string> oversize(const Picture& picture, PixelSize size) {
    const std::string said = sourceOf(pngPath(picture)).file() + " is " + sizeText(size) + " pixels";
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

// What a sound may be: at one of the rates that sound is recorded at, in one or two channels, and no more
// than ten minutes long, which a tune that loops is far within. The mixer turns each clip to its own rate and
// unpacks an effect whole, so a rate of one sample a second would have it make 44,100 of each, a file of many
// tiny packets could unpack to hours, and each channel more is that much more to unpack.
constexpr int kLowestRate = 8000;
constexpr int kHighestRate = 192'000;
constexpr int kMostChannels = 2;
constexpr double kLongestClip = 600;

// An Ogg Vorbis file is a stream of pages, and a page holds packets. The first page of the stream begins it
// and holds the Vorbis identification header alone, as its first packet: the rate, the channels and the
// sizes of the blocks. The number of samples is in the head of the last page. Each packet after the three
// headers unpacks to at most half a long block. A file of several streams, or of another kind whose pages
// happen to hold the words of a Vorbis header, is not one.
std::optional<SoundShape> shapeOfOgg(std::string_view bytes) {
    const auto number = [&](std::size_t at, std::size_t size) {
        double value = 0;
        for (std::size_t i = at + size; i-- > at && i < bytes.size();) {
            value = value * 256 + static_cast<unsigned char>(bytes[i]);
        }
        return value;
    };
    constexpr std::size_t kPageHead = 27;
    constexpr std::size_t kTypeAt = 5;
    constexpr std::size_t kSerialAt = 14;
    constexpr unsigned kGoesOn = 0x01;  // the page's first packet began on the page before
    constexpr unsigned kBegins = 0x02;  // the first page of a stream
    constexpr std::size_t kIdentificationSize = 30;
    constexpr int kHeaderPackets = 3;
    const auto type = [&](std::size_t page) { return static_cast<unsigned char>(bytes[page + kTypeAt]); };

    SoundShape shape;
    double packets = -kHeaderPackets;
    double longBlock = 0;
    for (std::size_t page = 0; page < bytes.size();) {
        if (bytes.substr(page, 5) != std::string_view("OggS\0", 5) || page + kPageHead > bytes.size()) {
            return std::nullopt;
        }
        const std::string_view lacing =
            bytes.substr(page + kPageHead, static_cast<unsigned char>(bytes[page + kPageHead - 1]));
        const std::size_t bodyAt = page + kPageHead + lacing.size();
        const bool first = page == 0;
        if ((type(page) & kBegins) != (first ? kBegins : 0U) ||
            bytes.substr(page + kSerialAt, 4) != bytes.substr(kSerialAt, 4)) {
            return std::nullopt;
        }
        std::size_t body = 0;
        for (const unsigned char segment : lacing) {
            body += segment;
            packets += segment < 255 ? 1 : 0;  // a packet goes on into the next segment after a full one
            if (first && segment < 255 && body != kIdentificationSize) return std::nullopt;
        }
        if (first) {
            // The identification header: the word, a version of 0, the channels, the rate, three bit rates,
            // the sizes of the short and the long blocks as powers of two, and a last bit that is set.
            const std::string_view header = bytes.substr(bodyAt, kIdentificationSize);
            if ((type(page) & kGoesOn) != 0 || body != kIdentificationSize || header.size() != body ||
                !header.starts_with(std::string_view("\x01vorbis\0\0\0\0", 11)) ||
                (static_cast<unsigned char>(header[29]) & 1U) == 0) {
                return std::nullopt;
            }
            const unsigned blocks = static_cast<unsigned char>(header[28]);
            const unsigned shortBlock = blocks & 0x0fU;
            const unsigned longest = blocks >> 4U;
            if (shortBlock < 6 || longest > 13 || shortBlock > longest) return std::nullopt;
            shape.channels = static_cast<unsigned char>(header[11]);
            shape.rate = number(bodyAt + 12, 4);
            longBlock = std::ldexp(1.0, static_cast<int>(longest));
        }
        shape.samples = number(page + 6, 8);
        page = bodyAt + body;
        if (page > bytes.size()) return std::nullopt;
    }
    shape.mostSamples = std::max(packets, 0.0) * longBlock / 2;
    if (shape.channels == 0 || shape.rate <= 0 || shape.samples <= 0) return std::nullopt;
    return shape;
}

// The biggest scene file, with all that it includes, holds about 1,500 values: the files read for the scenes
// are kept for the next scene that includes them, until they hold more than two scenes at their bounds.
constexpr std::int64_t kMostValuesKept = 2 * std::int64_t{kMostValues};
constexpr std::int64_t kMostCharactersKept = 2 * std::int64_t{kMostCharacters};

// Far longer than any shipped name, which has at most 40 characters, and short enough to show in a message.
constexpr std::size_t kLongestName = 1000;

// The one spelling of a name of a file in content/: its parts, without "." or empty ones. A name that could
// lead out of content/, or that the system could read as another file, is a fault of the place that gives it.
std::string normalName(const Value& name, const std::string& of) {
    if (name.kind != Value::Kind::text) name.fail("expected the name of " + of + ", as a text");
    const std::string& text = name.text;
    const auto refuse = [&](const std::string& why) {
        name.fail(engine::concat(engine::quoted(text), " is not the name of ", of, " in content/: ", why));
    };
    if (text.starts_with('/')) refuse("it begins with \"/\"");
    for (const char character : text) {
        const auto code = static_cast<unsigned char>(character);
        if (code < 0x20 || code == 0x7f) refuse("it has a control character");
        if (character == '\\') refuse("it has a backslash");
    }
    std::string normal;
    for (std::size_t begin = 0; begin <= text.size();) {
        const std::size_t end = std::min(text.find('/', begin), text.size());
        const std::string_view part = std::string_view(text).substr(begin, end - begin);
        if (part == "..") refuse("it has a \"..\" part");
        if (!part.empty() && part != ".") normal.append(normal.empty() ? "" : "/").append(part);
        begin = end + 1;
    }
    if (normal.empty()) refuse("it has no part");
    if (normal.size() > kLongestName) {
        refuse(engine::concat("it has more than ", static_cast<int>(kLongestName), " characters"));
    }
    return normal;
}

// A file that can't be loaded for want of memory is named, and not only the want.
template <class Load>
auto namedIfTooBig(const std::string& path, Load load) {
    try {
        return load();
    } catch (const std::bad_alloc&) {
        throw ContentError(sourceOf(path), "the game ran out of memory while loading it");
    }
}

}  // namespace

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

std::optional<std::string> faultOfSound(std::string_view bytes, SoundShape& shape) {
    const auto found = shapeOfOgg(bytes);
    if (!found) return " is not an Ogg Vorbis file";
    shape = *found;
    if (shape.rate < kLowestRate || shape.rate > kHighestRate) {
        return engine::concat(" has ", shape.rate, " samples a second, and a sound has from ", kLowestRate,
                              " to ", kHighestRate);
    }
    if (shape.channels > kMostChannels) {
        return engine::concat(" has ", shape.channels, " channels, and a sound has one or two");
    }
    if (shape.seconds() > kLongestClip) {
        return engine::concat(" lasts more than ", kLongestClip, " seconds, the most that a sound may last");
    }
    if (shape.mostSeconds() > kLongestClip) {
        return engine::concat(" has packets enough for more than ", kLongestClip,
                              " seconds, the most that a sound may last");
    }
    return std::nullopt;
}

std::int64_t mostUnpackedBytes(const SoundShape& shape) {
    constexpr double kBytesOfASample = 2;
    const double own = shape.mostSamples * shape.channels;
    const double mixers = shape.mostSeconds() * kMixerRate * kMixerChannels;
    return static_cast<std::int64_t>(std::ceil(std::max(own, mixers) * kBytesOfASample));
}

std::optional<std::string> readWithin(const FileReader& files, const std::string& path, const FileKind& kind,
                                      const engine::Source& asker) {
    std::optional<std::string> bytes;
    try {
        bytes = files(path, kind.most + 1);
    } catch (const UnreadableFile& error) {
        throw ContentError(asker, sourceOf(path).file() + " " + error.what());
    }
    if (bytes && bytes->size() > kind.most) {
        throw ContentError(
            asker, engine::concat(sourceOf(path).file(), " has more than ", static_cast<int>(kind.most),
                                  " bytes, the most that ", kind.name, " may have"));
    }
    return bytes;
}

Library::Library(FileReader files, engine::Registry registry)
    : files_(std::move(files)), registry_(std::move(registry)) {
    const std::string path = "scenes/index.yaml";
    const auto text = readWithin(files_, path, kSceneFile, sourceOf(path));
    if (!text) throw ContentError(sourceOf(path), "the list of scenes can't be read");
    index_ = namedIfTooBig(path, [&] { return parseYaml(*text, sourceOf(path).file()); });
    engine::Settings::listOf(index_);  // a fault unless it is a list
    for (Value& entry : index_.items) {
        entry.text = normalName(entry, "a scene file");
        if (std::ranges::find(sceneNames_, entry.text) != sceneNames_.end()) {
            entry.fail(engine::concat(engine::quoted(entry.text), " is listed twice"));
        }
        sceneNames_.push_back(entry.text);
    }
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
    // Between scenes, and never while one is built from the files kept.
    if (valuesKept_ > kMostValuesKept || charactersKept_ > kMostCharactersKept) {
        sceneFiles_.clear();
        valuesKept_ = charactersKept_ = 0;
    }
    const auto number = std::ranges::find(sceneNames_, scene) - sceneNames_.begin();
    const Value& name = index_.items.at(number);
    namedIfTooBig("scenes/" + name.text + ".yaml", [&] { buildScene(sceneFile(name), *this, world); });
}

const Value& Library::sceneFile(const Value& name) {
    const std::string normal = normalName(name, "a scene file");
    if (const auto known = sceneFiles_.find(normal); known != sceneFiles_.end()) return known->second;
    const std::string path = "scenes/" + normal + ".yaml";
    const auto text = readWithin(files_, path, kSceneFile, name.source);
    if (!text) name.fail("there is no scene file " + sourceOf(path).file());
    Value file = namedIfTooBig(path, [&] { return parseYaml(*text, sourceOf(path).file()); });
    if (file.kind == Value::Kind::map && file.items.empty()) {
        file.fail("expected a list of objects, and the file holds none");
    }
    count(file, valuesKept_, charactersKept_);
    return sceneFiles_[normal] = std::move(file);
}

Library::KeptPicture& Library::described(const Value& name) {
    const std::string normal = normalName(name, "a picture");
    KeptPicture& kept = pictures_[normal];
    if (kept.described) return kept;
    Picture picture;
    picture.name = normal;
    const auto description = readWithin(files_, "art/" + normal + ".pic", kPictureDescription, name.source);
    const auto png = readWithin(files_, pngPath(picture), kPng, name.source);
    if (!description || !png) name.fail("there is no picture " + engine::quoted(normal));
    const auto size = sizeOfPng(*png);
    if (!size) name.fail("the baked picture " + engine::quoted(normal) + " is damaged");
    if (const auto fault = parsePicture(*description, *size, picture)) name.fail(*fault);
    if (const auto cause = oversize(picture, *size)) name.fail(*cause);
    picture.width = static_cast<int>(size->width);
    picture.height = static_cast<int>(size->height);
    // In place, so that what points to the record from an earlier scene still finds it.
    kept.picture = std::move(picture);
    kept.described = true;
    return kept;
}

const Picture& Library::picture(const Value& name) {
    return described(name).picture;
}

std::shared_ptr<const Picture> Library::heldPicture(const Value& name) {
    KeptPicture& kept = described(name);
    if (auto holders = kept.holders.lock()) return holders;
    std::shared_ptr<const Picture> holders(
        &kept.picture, [&kept, alive = std::weak_ptr(alive_)](const Picture* /*picture*/) {
            if (!alive.lock()) return;
            kept.described = false;
            kept.picture.solidParts = {};
            kept.picture.mask = {};
        });
    kept.holders = holders;
    return holders;
}

const Clip& Library::clip(const Value& name) {
    const std::string normal = normalName(name, "a sound");
    if (const auto known = clips_.find(normal); known != clips_.end()) return known->second;
    const std::string path = oggPath(normal);
    const auto bytes = readWithin(files_, path, kSound, name.source);
    if (!bytes) name.fail("there is no sound " + engine::quoted(normal));
    SoundShape shape;
    if (const auto fault = faultOfSound(*bytes, shape)) name.fail(sourceOf(path).file() + *fault);
    Clip clip{normal, shape.seconds(), shape.mostSeconds(), mostUnpackedBytes(shape), normal};

    // A file under many names, or many copies of one, is unpacked once for them all.
    const std::size_t hash = std::hash<std::string_view>()(*bytes);
    for (auto [same, end] = clipsByBytes_.equal_range(hash); same != end; ++same) {
        if (files_(oggPath(same->second), kSound.most) == bytes) {
            clip.sameAs = same->second;
            break;
        }
    }
    if (clip.sameAs == normal) clipsByBytes_.emplace(hash, normal);
    return clips_[normal] = std::move(clip);
}

}  // namespace content
