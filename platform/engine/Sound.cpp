/*
 * Starts and stops clips by two paths. An effect or a voice goes to the speaker at once and leaves
 * a number to stop it by, while music only joins the board's list, and SoundBoard::update() tells
 * the speaker when the latest entry has changed. Both paths note the clock's time, and whether a
 * source is playing is worked out from that alone.
 */
#include "platform/engine/Sound.h"

#include "platform/engine/Settings.h"
#include "platform/engine/Text.h"
#include "platform/engine/World.h"

namespace engine {

void AudioSource::configure(Settings& settings) {
    settings.require("clip", clip);
    settings.read("loop", loop);
    settings.read("playOnStart", playOnStart);
    settings.read("volume", volume);
    settings.choose("bus", bus, {"effect", "voice", "music"});
    if (bus != Bus::music && clip->mostSeconds > kLongestEffect) {
        settings.fail(concat(quoted(clip->name), " may last ", clip->mostSeconds,
                             " seconds by its packets, longer than an effect or a voice may (",
                             kLongestEffect, "): it can only be music"));
    }
}

void AudioSource::play() {
    if (!clip) return;
    stop();
    SoundBoard& board = world().soundBoard();
    // The previous voice is ended before the new clip starts: it may be this very source, and its
    // stop() would then silence the new sound.
    if (bus == Bus::voice) board.giveTheWordTo(*this);
    if (bus == Bus::music) {
        board.addTune(*this);
    } else {
        playing_ = board.speaker().play(*clip, volume, loop);
    }
    startTime_ = world().clock().time();
    world().record(Event::sound, object().name());
}

void AudioSource::stop() {
    if (playing_) world().soundBoard().speaker().stop(*playing_);
    playing_.reset();
    startTime_.reset();
}

bool AudioSource::isPlaying() const {
    return startTime_ && (loop || world().clock().time() < *startTime_ + clip->seconds);
}

void AudioSource::playOneShot(const Clip& other) {
    world().soundBoard().speaker().play(other, volume, false);
    world().record(Event::sound, object().name());
}

void AudioSource::onStart() {
    if (playOnStart) play();
}

void AudioSource::onDisable() {
    if (loop || bus == Bus::music) stop();
}

void SoundBoard::giveTheWordTo(AudioSource& source) {
    if (voice_) voice_->stop();
    voice_ = &source;
}

void SoundBoard::addTune(AudioSource& source) {
    std::erase(tunes_, Ref(&source));
    tunes_.emplace_back(&source);
}

void SoundBoard::update() {
    // A stopped tune leaves the list here, since stop() only clears its start time.
    std::erase_if(tunes_, [](const Ref<AudioSource>& tune) { return !tune || !tune->isPlaying(); });
    const Ref<AudioSource> latest = tunes_.empty() ? nullptr : tunes_.back();
    // The speaker hears of music only on a change, not at every update.
    if (latest == heard_) return;
    heard_ = latest;
    if (latest) {
        speaker_.playMusic(latest->clip, latest->volume, latest->loop);
    } else {
        speaker_.playMusic(nullptr, 0, false);
    }
}

}  // namespace engine
