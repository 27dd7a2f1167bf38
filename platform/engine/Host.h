#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/engine/Assets.h"

// What the engine needs from the machine it runs on. The SDL host provides the real things; tests
// provide recordings.

namespace engine {

class World;

enum class Event { sound, particles, scene, log, error, url, analytics, ad, quit };

constexpr const char* nameOf(Event kind) {
    return std::array{"sound", "particles", "scene", "log", "error", "url", "analytics", "ad", "quit"}.at(
        static_cast<int>(kind));
}

// Hears of everything that happens which a picture of the stage would not show.
class Journal {
public:
    virtual ~Journal() = default;
    virtual void record(Event kind, const std::string& text) = 0;
};

class Speaker {
public:
    virtual ~Speaker() = default;

    // Returns a number by which this playing of the clip can be stopped.
    virtual int play(const Clip& clip, float volume, bool loop) = 0;
    virtual void stop(int playing) = 0;

    // Changes the one tune; null means silence.
    virtual void playMusic(const Clip* clip, float volume, bool loop) = 0;

    // The effects that a scene may play, before its first frame: a speaker that unpacks them ahead of their
    // first use does it here, and may let go of those that no longer play.
    virtual void prepare(const std::vector<const Clip*>& /*effects*/) {}
};

enum class Orientation { any, landscapeLeft };

class Device {
public:
    virtual ~Device() = default;
    virtual void openUrl(const std::string& url) = 0;
    virtual bool networkReachable() const = 0;
    virtual void setOrientation(Orientation orientation) = 0;
};

class SceneSource {
public:
    virtual ~SceneSource() = default;
    virtual const std::vector<std::string>& sceneNames() const = 0;

    // Adds the scene's objects to the world without waking them.
    virtual void build(const std::string& scene, World& world) = 0;
};

struct Host {
    Journal& journal;
    Speaker& speaker;
    Device& device;
};

}  // namespace engine
