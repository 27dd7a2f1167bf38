#include "platform/sdl/Mixer.h"

#include <algorithm>

#include <fcntl.h>
#include <unistd.h>

namespace sdl {
namespace {

using engine::Clip;

constexpr int kSampleRate = 44100;
constexpr int kBufferSamples = 1024;
constexpr int kEffectFadeMs = 60;  // a sound that is cut off would click
constexpr int kMusicFadeMs = 400;
constexpr double kLongestEffect = 15;  // seconds; anything longer is a tune, and is streamed

// The system's sound libraries complain at length about every device that they fail to find.
class MutedStderr {
public:
    MutedStderr() : saved_(dup(STDERR_FILENO)) {
        const int nowhere = open("/dev/null", O_WRONLY);
        dup2(nowhere, STDERR_FILENO);
        close(nowhere);
    }
    MutedStderr(const MutedStderr&) = delete;
    MutedStderr& operator=(const MutedStderr&) = delete;
    ~MutedStderr() {
        dup2(saved_, STDERR_FILENO);
        close(saved_);
    }

private:
    int saved_;
};

SDL_RWops* streamOf(const std::string& bytes) {
    return SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
}

int levelOf(float volume) {
    return static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME);
}

std::string soundOf(const content::FileReader& files, const Clip& clip) {
    const std::string path = content::oggPath(clip);
    return content::readWithin(files, path, content::kSound, content::sourceOf(path)).value_or("");
}

[[noreturn]] void failToLoad(const Clip& clip) {
    throw engine::ContentError(content::sourceOf(content::oggPath(clip)), Mix_GetError());
}

}  // namespace

Mixer::Mixer(content::FileReader files) : files_(std::move(files)) {
    const MutedStderr muted;
    open_ = audio_.emplace(SDL_INIT_AUDIO).open() &&
            Mix_OpenAudioDevice(kSampleRate, AUDIO_S16SYS, 1, kBufferSamples, nullptr, 0) == 0;
    if (open_) Mix_AllocateChannels(kChannels);
}

Mixer::~Mixer() {
    if (!open_) return;
    Mix_HaltMusic();
    music_.reset();
    chunks_.clear();
    Mix_CloseAudio();
}

Mix_Chunk& Mixer::chunk(const Clip& clip) {
    auto& slot = chunks_[clip.name];
    if (!slot) {
        const std::string bytes = soundOf(files_, clip);
        slot.reset(Mix_LoadWAV_RW(streamOf(bytes), 1));
    }
    if (!slot) failToLoad(clip);
    return *slot;
}

bool Mixer::prepareNext(const std::map<std::string, Clip>& clips) {
    for (const auto& [name, clip] : clips) {
        if (!open_ || clip.seconds > kLongestEffect || chunks_.contains(name)) continue;
        chunk(clip);
        return true;
    }
    return false;
}

int Mixer::play(const Clip& clip, float volume, bool loop) {
    ++plays_;
    if (const int channel = open_ ? Mix_GroupAvailable(-1) : -1; channel >= 0) {
        Mix_Volume(channel, levelOf(volume));
        Mix_PlayChannel(channel, &chunk(clip), loop ? -1 : 0);
        playingOn_.at(channel) = plays_;
    }
    return plays_;
}

void Mixer::stop(int playing) {
    for (int channel = 0; channel < kChannels; ++channel) {
        if (playingOn_.at(channel) == playing) Mix_FadeOutChannel(channel, kEffectFadeMs);
    }
}

void Mixer::playMusic(const Clip* clip, float volume, bool loop) {
    if (!open_) return;
    nextTune_ = clip ? std::optional(Tune{clip, volume, loop}) : std::nullopt;
    Mix_FadeOutMusic(kMusicFadeMs);
}

void Mixer::update() {
    if (!nextTune_ || Mix_PlayingMusic()) return;
    const Tune tune = *std::exchange(nextTune_, std::nullopt);
    music_.reset();
    musicBytes_ = soundOf(files_, *tune.clip);
    music_.reset(Mix_LoadMUS_RW(streamOf(musicBytes_), 1));
    if (!music_) failToLoad(*tune.clip);
    Mix_VolumeMusic(levelOf(tune.volume));
    Mix_FadeInMusic(music_.get(), tune.loop ? -1 : 1, kEffectFadeMs);
}

void Mixer::setPaused(bool paused) const {
    if (!open_) return;
    if (paused) {
        Mix_Pause(-1);
        Mix_PauseMusic();
    } else {
        Mix_Resume(-1);
        Mix_ResumeMusic();
    }
}

}  // namespace sdl
