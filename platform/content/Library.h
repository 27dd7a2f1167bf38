#pragma once

#include <cstddef>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Assets.h"
#include "platform/engine/Host.h"
#include "platform/engine/Registry.h"
#include "platform/engine/Value.h"

namespace content {

// Reads a file by its path within the content folder, no more than its first `most` bytes; nothing if there
// is no such file.
using FileReader = std::function<std::optional<std::string>(const std::string& path, std::size_t most)>;
inline constexpr std::size_t kWholeFile = std::numeric_limits<std::size_t>::max();

// The pixels that a baked picture has to each unit of its bounds.
inline constexpr float kBakedPerUnit = 160;

// Where the content's files are, and what a fault calls them.
inline std::string pngPath(const engine::Picture& picture) {
    return "art/" + picture.name + ".png";
}
inline std::string oggPath(const engine::Clip& clip) {
    return "sound/" + clip.name + ".ogg";
}
inline engine::Source sourceOf(const std::string& path) {
    return {"content/" + path};
}

// The game's scenes, pictures and sounds, each read and checked when it is first asked for. Every fault is
// a ContentError.
class Library : public engine::SceneSource {
public:
    Library(FileReader files, engine::Registry registry);

    const std::vector<std::string>& sceneNames() const override { return sceneNames_; }
    void build(const std::string& scene, engine::World& world) override;

    // `name` is the place in a scene file that asks for it.
    const engine::Picture& picture(const engine::Value& name);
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
    std::map<std::string, engine::Value> sceneFiles_;
    std::map<std::string, engine::Picture> pictures_;
    std::map<std::string, engine::Clip> clips_;
};

}  // namespace content
