/*
 * Effects are unpacked whole into a map and played on a fixed set of channels, while one tune is
 * streamed from its file's bytes. An effect is unpacked by prepare, by unpackAhead or, at the
 * latest, by play. Music takes two steps: playMusic notes the tune and fades the old one, and a
 * later update loads and starts it.
 */
#include "platform/sdl/Mixer.h"

#include <algorithm>

#include <fcntl.h>
#include <unistd.h>

#include "platform/content/SceneSounds.h"

namespace sdl {
namespace {

using engine::Clip;

constexpr int kBufferSamples = 1024;
constexpr int kEffectFadeMs = 60;  // a sound that is cut off would click
constexpr int kMusicFadeMs = 400;

// The system's sound libraries complain at length about every device that they fail to find.
class MutedStderr {
public:
    // Swaps the descriptor itself, so the whole process is muted there until the destructor puts
    // the saved copy back.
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

// A volume of 0.5 gives 64 of 128. Without the clamp, a negative one could make the mixer report
// its level and not set it.
int levelOf(float volume) {
    return static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME);
}

std::string soundOf(const content::FileReader& files, const std::string& path) {
    return content::readWithin(files, path, content::kSound, content::sourceOf(path)).value_or("");
}

[[noreturn]] void failToLoad(const std::string& path) {
    throw engine::ContentError(content::sourceOf(path), Mix_GetError());
}

}  // namespace

Mixer::Mixer(content::FileReader files) : files_(std::move(files)) {
    const MutedStderr muted;
    // With no changes allowed, SDL converts what the mixer gives to whatever the device takes.
    open_ = audio_.emplace(SDL_INIT_AUDIO).open() &&
            Mix_OpenAudioDevice(content::kMixerRate, AUDIO_S16SYS, content::kMixerChannels, kBufferSamples,
                                nullptr, 0) == 0;
    if (open_) Mix_AllocateChannels(kChannels);
}

// Music and chunks must go while the mixer is still open; the members' own destructors would come
// too late. Halting comes first because Mix_FreeMusic waits out a fade under way.
Mixer::~Mixer() {
    if (!open_) return;
    Mix_HaltMusic();
    music_.reset();
    effects_.clear();
    Mix_CloseAudio();
}

Mix_Chunk& Mixer::effect(const Clip& clip) {
    if (const auto held = effects_.find(clip.sameAs); held != effects_.end()) return *held->second.chunk;
    const std::string path = content::oggPath(clip.sameAs);
    Effect effect;
    effect.samples = unpackEffect(soundOf(files_, path), path);
    // The chunk points into the samples and copies nothing, so their memory must stay put when the
    // effect moves into the map.
    effect.chunk.reset(Mix_QuickLoad_RAW(effect.samples.data(), static_cast<Uint32>(effect.samples.size())));
    if (!effect.chunk) failToLoad(path);
    effect.mostBytes = clip.mostBytes;
    heldBytes_ += effect.mostBytes;
    return *effects_.emplace(clip.sameAs, std::move(effect)).first->second.chunk;
}

bool Mixer::playing(const Mix_Chunk& chunk) const {
    for (int channel = 0; channel < kChannels; ++channel) {
        // A channel still names its last chunk after that has ended, so both checks are needed.
        if (Mix_Playing(channel) && Mix_GetChunk(channel) == &chunk) return true;
    }
    return false;
}

void Mixer::prepare(const std::vector<const Clip*>& effects) {
    if (!open_) return;
    std::int64_t more = 0;
    for (const Clip* clip : effects) more += effects_.contains(clip->sameAs) ? 0 : clip->mostBytes;
    if (heldBytes_ + more > content::kMostEffectBytesInScene) {
        std::erase_if(effects_, [&](const auto& held) {
            const std::string& file = held.first;
            const Effect& effect = held.second;
            const bool wanted =
                std::ranges::any_of(effects, [&](const Clip* clip) { return clip->sameAs == file; });
            // Freeing a chunk cuts off the channels that play it, so one still sounding stays
            // until a later prepare exceeds the bound.
            if (wanted || playing(*effect.chunk)) return false;
            heldBytes_ -= effect.mostBytes;
            return true;
        });
    }
    // A scene's effects have been counted as it was built, and no more than its bound of them is unpacked.
    std::int64_t spent = 0;
    for (const Clip* clip : effects) {
        spent += clip->mostBytes;
        if (spent > content::kMostEffectBytesInScene) break;
        effect(*clip);
    }
}

bool Mixer::unpackAhead(const std::map<std::string, Clip>& clips) {
    for (const auto& [name, clip] : clips) {
        const bool fits = heldBytes_ + clip.mostBytes <= content::kMostEffectBytesInScene;
        if (open_ && clip.mostSeconds <= engine::kLongestEffect && fits && !effects_.contains(clip.sameAs)) {
            effect(clip);
            return true;
        }
    }
    return false;
}

std::size_t Mixer::unpackedBytes() const {
    std::size_t bytes = 0;
    for (const auto& [file, effect] : effects_) bytes += effect.samples.size();
    return bytes;
}

int Mixer::play(const Clip& clip, float volume, bool loop) {
    // Counted even without a device or a free channel, so the caller still gets a new number. The
    // first is 1, as 0 marks a channel not yet used.
    ++plays_;
    if (const int channel = open_ ? Mix_GroupAvailable(-1) : -1; channel >= 0) {
        Mix_Volume(channel, levelOf(volume));
        Mix_PlayChannel(channel, &effect(clip), loop ? -1 : 0);
        playingOn_.at(channel) = plays_;
    }
    return plays_;
}

void Mixer::stop(int playing) {
    for (int channel = 0; channel < kChannels; ++channel) {
        // A channel taken over since then bears a newer number, so a late stop can't cut off
        // another sound.
        if (playingOn_.at(channel) == playing) Mix_FadeOutChannel(channel, kEffectFadeMs);
    }
}

void Mixer::playMusic(const Clip* clip, float volume, bool loop) {
    if (!open_) return;
    // Only the pointer is kept, so the clip must live until update reads it. A second call
    // replaces a tune still waiting, and null leaves silence after the fade.
    nextTune_ = clip ? std::optional(Tune{clip, volume, loop}) : std::nullopt;
    Mix_FadeOutMusic(kMusicFadeMs);
}

void Mixer::update() {
    if (!nextTune_ || Mix_PlayingMusic()) return;
    // Cleared before loading, so a tune that fails isn't tried again each frame.
    const Tune tune = *std::exchange(nextTune_, std::nullopt);
    // The old tune streams from musicBytes_, so it must go before they are overwritten.
    music_.reset();
    const std::string path = content::oggPath(*tune.clip);
    musicBytes_ = soundOf(files_, path);
    // Streamed by the mixer's own decoder of Ogg Vorbis, which it is told to use rather than left to guess.
    content::SoundShape shape;
    if (const auto fault = content::faultOfSound(musicBytes_, shape)) {
        throw engine::ContentError(content::sourceOf(path), "the file" + *fault);
    }
    music_.reset(Mix_LoadMUSType_RW(streamOf(musicBytes_), MUS_OGG, 1));
    if (!music_) failToLoad(path);
    Mix_VolumeMusic(levelOf(tune.volume));
    // Music counts the times played, so 1 is once; channels count repeats, so in play 0 is once.
    Mix_FadeInMusic(music_.get(), tune.loop ? -1 : 1, kEffectFadeMs);
}

// Paused channels still count as playing, so play doesn't take them and prepare doesn't free their
// chunks.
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
