#include "platform/sdl/Vorbis.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <memory>

#include <SDL.h>
#include <vorbis/vorbisfile.h>

#include "platform/content/Library.h"
#include "platform/engine/Text.h"

namespace sdl {
namespace {

using engine::ContentError;

// libvorbisfile reads the bytes in memory as a file that can't seek, from the first byte to the last.
struct Reader {
    std::string_view bytes;
    std::size_t at = 0;
};

std::size_t readSome(void* into, std::size_t size, std::size_t count, void* from) {
    auto& reader = *static_cast<Reader*>(from);
    const std::size_t whole = size == 0 ? 0 : std::min(count, (reader.bytes.size() - reader.at) / size);
    if (whole > 0) std::memcpy(into, reader.bytes.data() + reader.at, whole * size);
    reader.at += whole * size;
    return whole;
}

// The stream that libvorbisfile unpacks, open for as long as it lives.
class VorbisStream {
public:
    explicit VorbisStream(Reader& reader)
        : open_(ov_open_callbacks(&reader, &file_, nullptr, 0, {readSome, nullptr, nullptr, nullptr}) == 0) {}
    VorbisStream(const VorbisStream&) = delete;
    VorbisStream& operator=(const VorbisStream&) = delete;
    ~VorbisStream() {
        if (open_) ov_clear(&file_);
    }

    bool open() const { return open_; }

    // Some of its samples, 16 bits in the machine's order, into `buffer`: the bytes written, none at its
    // end, and fewer than none at a fault.
    long read(std::array<char, 4096>& buffer) {
        int section = 0;
        return ov_read(&file_, buffer.data(), static_cast<int>(buffer.size()),
                       SDL_BYTEORDER == SDL_BIG_ENDIAN, 2, 1, &section);
    }

private:
    OggVorbis_File file_{};
    bool open_;
};

struct FreeStream {
    void operator()(SDL_AudioStream* stream) const { SDL_FreeAudioStream(stream); }
};

// Moves what the conversion has ready onto the end of `samples`.
void takeReady(SDL_AudioStream& stream, Samples& samples) {
    const int ready = SDL_AudioStreamAvailable(&stream);
    if (ready <= 0) return;
    const std::size_t end = samples.size();
    samples.resize(end + static_cast<std::size_t>(ready));
    const int taken = SDL_AudioStreamGet(&stream, samples.data() + end, ready);
    samples.resize(end + static_cast<std::size_t>(std::max(taken, 0)));
}

}  // namespace

Samples unpackEffect(std::string_view bytes, const std::string& path) {
    const engine::Source file = content::sourceOf(path);
    content::SoundShape shape;
    if (const auto fault = content::faultOfSound(bytes, shape)) throw ContentError(file, "the file" + *fault);
    if (shape.mostSeconds() > engine::kLongestEffect) {
        throw ContentError(file, engine::concat("the file may last ", shape.mostSeconds(),
                                                " seconds by its packets, longer than an effect may (",
                                                engine::kLongestEffect, "), and is not unpacked whole"));
    }

    Reader reader{bytes};
    VorbisStream stream(reader);
    if (!stream.open()) throw ContentError(file, "the file is not an Ogg Vorbis stream that can be unpacked");
    // The same conversion to the mixer's format as its own decoders give their samples.
    const std::unique_ptr<SDL_AudioStream, FreeStream> conversion(
        SDL_NewAudioStream(AUDIO_S16SYS, shape.channels, static_cast<int>(shape.rate), AUDIO_S16SYS,
                           content::kMixerChannels, content::kMixerRate));
    if (!conversion) throw ContentError(file, std::string("the file can't be converted: ") + SDL_GetError());

    // No more than the packets allow, whatever the stream does.
    const std::size_t frameBytes = std::size_t{2} * static_cast<std::size_t>(shape.channels);
    std::size_t bytesLeft = static_cast<std::size_t>(shape.mostSamples) * frameBytes;
    Samples samples;
    samples.reserve(static_cast<std::size_t>(std::ceil(shape.mostSeconds() * content::kMixerRate)) * 2 *
                    content::kMixerChannels);
    std::array<char, 4096> buffer{};
    while (bytesLeft > 0) {
        const long read = stream.read(buffer);
        if (read <= 0) break;  // the end, or a fault past which nothing more is taken
        const auto taken = std::min(static_cast<std::size_t>(read), bytesLeft);
        bytesLeft -= taken;
        SDL_AudioStreamPut(conversion.get(), buffer.data(), static_cast<int>(taken));
        takeReady(*conversion, samples);
    }
    SDL_AudioStreamFlush(conversion.get());
    takeReady(*conversion, samples);
    if (samples.empty()) throw ContentError(file, "the file unpacks to no sound");
    return samples;
}

}  // namespace sdl
