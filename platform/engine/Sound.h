#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Host.h"

namespace engine {

enum class Bus { effect, voice, music };

// Plays a clip. Whether it is still playing follows from the game's clock, so that the game runs the same
// with no sound device. Loops and music end with their source; a short sound rings out into the next scene.
class AudioSource : public Component {
public:
    const Clip* clip = nullptr;
    bool loop = false;
    bool playOnStart = false;
    float volume = 1;
    Bus bus = Bus::effect;

    // From the beginning, even if it is playing already.
    void play();
    void stop();
    bool isPlaying() const;

    // Plays another clip once, alongside.
    void playOneShot(const Clip& other);

    void configure(Settings& settings) override;

private:
    void onStart() override;
    void onDisable() override;

    std::optional<double> startTime_;
    std::optional<int> playing_;
};

// Keeps sounds from talking over each other: one voice and one tune at a time.
class SoundBoard {
public:
    explicit SoundBoard(Speaker& speaker) : speaker_(speaker) {}

    Speaker& speaker() const { return speaker_; }

    // Ends the voice that spoke last.
    void giveTheWordTo(AudioSource& source);

    // The effects of the scene that is being built, which the speaker is given once it is.
    void willPlay(std::vector<const Clip*> effects) { effects_ = std::move(effects); }
    void sceneBuilt() { speaker_.prepare(std::exchange(effects_, {})); }

    // The latest tune is heard; when it ends, the one before it comes back.
    void addTune(AudioSource& source);
    AudioSource* tune() const { return heard_.get(); }

    void update();

private:
    Speaker& speaker_;
    Ref<AudioSource> voice_;
    std::vector<Ref<AudioSource>> tunes_;
    Ref<AudioSource> heard_;
    std::vector<const Clip*> effects_;
};

}  // namespace engine
