#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Assets.h"
#include "platform/engine/Host.h"
#include "platform/engine/Registry.h"
#include "platform/engine/Value.h"

namespace content {

// Reads a file by its path within the content folder, no more than its first `most` bytes; nothing if there
// is no such file. One that is there and can't be read as a file, such as a folder or a pipe, is an
// UnreadableFile.
using FileReader = std::function<std::optional<std::string>(const std::string& path, std::size_t most)>;
inline constexpr std::size_t kWholeFile = std::numeric_limits<std::size_t>::max();

// What is wrong with a file that is there: "is a directory, not a file".
struct UnreadableFile : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The pixels that a baked picture has to each unit of its bounds.
inline constexpr float kBakedPerUnit = 160;

// Where the content's files are, and what a fault calls them.
inline std::string pngPath(const engine::Picture& picture) {
    return "art/" + picture.name + ".png";
}
inline std::string oggPath(const std::string& clip) {
    return "sound/" + clip + ".ogg";
}
inline std::string oggPath(const engine::Clip& clip) {
    return oggPath(clip.name);
}
inline engine::Source sourceOf(const std::string& path) {
    return engine::Source("content/" + path);
}

// The most bytes that the game reads of a file of each kind, far above what any shipped one has: a scene file
// 5,000, a picture's description 5,000, its PNG 110,000, a sound 550,000. A file is parsed whole, so the
// bound is what it may cost, and no more of a bigger file is read than the bound and one byte.
struct FileKind {
    const char* name;  // "a scene file"
    std::size_t most;
};
inline constexpr FileKind kSceneFile{"a scene file", 500'000};
inline constexpr FileKind kPictureDescription{"a picture's description", 1'000'000};
inline constexpr FileKind kPng{"a picture", 32'000'000};
inline constexpr FileKind kSound{"a sound", 16'000'000};

// The file at `path`, or nothing if there is none. One past its kind's bound is a ContentError at `asker`,
// the place that asks for the file, that names it.
std::optional<std::string> readWithin(const FileReader& files, const std::string& path, const FileKind& kind,
                                      const engine::Source& asker);

// Width and height, from the header that comes first in a PNG; nothing if the file doesn't begin and end as
// one does. The scene's totals count these, and the picture is unpacked at this size or not at all.
struct PixelSize {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
};
std::optional<PixelSize> sizeOfPng(std::string_view bytes);

// The format that the mixer opens the sound device in, and unpacks every effect to: 16 bits a sample.
inline constexpr int kMixerRate = 44'100;
inline constexpr int kMixerChannels = 1;

// What an Ogg Vorbis file says of itself: its rate and channels and its length from its headers, and, from
// the number of its packets, the most that it could unpack to whatever the headers say.
struct SoundShape {
    double rate = 0;
    int channels = 0;
    double samples = 0;
    double mostSamples = 0;

    double seconds() const { return samples / rate; }
    double mostSeconds() const { return mostSamples / rate; }
};

// Why the bytes of a sound are not one that the game plays, in words that follow the name of its file
// (" is not an Ogg Vorbis file"); nothing if they are one, and then `shape` is theirs.
std::optional<std::string> faultOfSound(std::string_view bytes, SoundShape& shape);

// The most bytes that unpacking a sound whole takes: its samples by its packets, at its own rate and
// channels or at the mixer's, whichever has more.
std::int64_t mostUnpackedBytes(const SoundShape& shape);

// The game's scenes, pictures and sounds, each read and checked when it is first asked for. Every fault is
// a ContentError.
class Library : public engine::SceneSource {
public:
    Library(FileReader files, engine::Registry registry);

    const std::vector<std::string>& sceneNames() const override { return sceneNames_; }
    void build(const std::string& scene, engine::World& world) override;

    // `name` is the place in a scene file that asks for it. A picture's record stays where it is for the
    // whole run. What it describes, its solid parts and mask, is kept while a pointer from heldPicture() is
    // held, and let go with the last of them, to be read again if it is asked for again.
    const engine::Picture& picture(const engine::Value& name);
    std::shared_ptr<const engine::Picture> heldPicture(const engine::Value& name);
    const engine::Clip& clip(const engine::Value& name);
    const engine::Value& sceneFile(const engine::Value& name);

    const engine::Registry& registry() const { return registry_; }

    // The clips that have been asked for so far.
    const std::map<std::string, engine::Clip>& clips() const { return clips_; }

private:
    FileReader files_;
    engine::Registry registry_;
    engine::Value index_;
    std::vector<std::string> sceneNames_;
    std::map<std::string, engine::Value> sceneFiles_;  // by the one spelling of each name
    std::int64_t valuesKept_ = 0;                      // in `sceneFiles_`
    std::int64_t charactersKept_ = 0;
    struct KeptPicture {
        engine::Picture picture;
        bool described = false;
        std::weak_ptr<const engine::Picture> holders;
    };
    KeptPicture& described(const engine::Value& name);
    std::map<std::string, KeptPicture> pictures_;
    std::shared_ptr<const bool> alive_ = std::make_shared<const bool>(true);  // for what holders let go
    std::map<std::string, engine::Clip> clips_;
    std::multimap<std::size_t, std::string>
        clipsByBytes_;  // the first clip of each file, by a hash of its bytes
};

}  // namespace content
