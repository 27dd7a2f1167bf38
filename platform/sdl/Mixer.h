#pragma once

#include <array>
#include <map>
#include <optional>

#include <SDL_mixer.h>

#include "platform/content/Library.h"
#include "platform/sdl/Handles.h"

namespace sdl {

// Plays the game's sounds. Without a sound device it does nothing, silently.
class Mixer : public engine::Speaker {
public:
    explicit Mixer(content::FileReader files);
    ~Mixer() override;

    int play(const engine::Clip& clip, float volume, bool loop) override;
    void stop(int playing) override;
    void playMusic(const engine::Clip* clip, float volume, bool loop) override;

    // Unpacks one more of these effects ahead of its first use. False once there is none left.
    bool prepareNext(const std::map<std::string, engine::Clip>& clips);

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

    Mix_Chunk& chunk(const engine::Clip& clip);

    content::FileReader files_;
    std::optional<Subsystem> audio_;
    bool open_ = false;

    std::map<std::string, std::unique_ptr<Mix_Chunk, Free>> chunks_;
    std::array<int, kChannels> playingOn_{};
    int plays_ = 0;

    std::optional<Tune> nextTune_;
    std::string musicBytes_;  // `music_` streams from these
    std::unique_ptr<Mix_Music, Free> music_;
};

}  // namespace sdl
