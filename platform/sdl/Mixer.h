#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include <SDL_mixer.h>

#include "platform/content/Library.h"
#include "platform/sdl/Handles.h"
#include "platform/sdl/Vorbis.h"

namespace sdl {

// Plays the game's sounds. Without a sound device it does nothing, silently.
class Mixer : public engine::Speaker {
public:
    explicit Mixer(content::FileReader files);
    ~Mixer() override;

    int play(const engine::Clip& clip, float volume, bool loop) override;
    void stop(int playing) override;
    void playMusic(const engine::Clip* clip, float volume, bool loop) override;

    // Unpacks those of a scene's effects that it doesn't hold yet. Those already unpacked are kept for the
    // scenes that follow until they and the new ones would come to more than a scene's effects may; then
    // the ones that the scene doesn't play are let go once they have rung out.
    void prepare(const std::vector<const engine::Clip*>& effects) override;

    // Unpacks one more of these effects ahead of the scene that plays it, if it fits with those held within
    // what a scene's effects may come to. False once none is left that does.
    bool unpackAhead(const std::map<std::string, engine::Clip>& clips);

    // The bytes of the effects that it holds unpacked.
    std::size_t unpackedBytes() const;

    void setPaused(bool paused) const;

    // Once a frame: starts the next tune when the last has faded.
    void update();

private:
    static constexpr int kChannels = 24;

    struct Free {
        void operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }
        void operator()(Mix_Music* music) const { Mix_FreeMusic(music); }
    };
    struct Tune {
        const engine::Clip* clip;
        float volume;
        bool loop;
    };

    // An effect, unpacked, and the chunk that plays it.
    struct Effect {
        Samples samples;
        std::unique_ptr<Mix_Chunk, Free> chunk;  // of `samples`, so it goes first
        std::int64_t mostBytes = 0;              // as its clip counts it
    };

    Mix_Chunk& effect(const engine::Clip& clip);
    bool playing(const Mix_Chunk& chunk) const;

    content::FileReader files_;
    std::optional<Subsystem> audio_;
    bool open_ = false;

    std::map<std::string, Effect> effects_;  // by the clip that stands for their file
    std::int64_t heldBytes_ = 0;             // of `effects_`, as their clips count them
    std::array<int, kChannels> playingOn_{};
    int plays_ = 0;

    std::optional<Tune> nextTune_;
    std::string musicBytes_;  // `music_` streams from these
    std::unique_ptr<Mix_Music, Free> music_;
};

}  // namespace sdl
