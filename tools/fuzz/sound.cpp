// A sound of the content's: checked by the content library, and, if it takes it, unpacked whole as the mixer
// unpacks an effect, or, if it may last longer than one, opened as the mixer opens a tune to stream it.

#include <cstdio>
#include <cstdlib>

#include <SDL_mixer.h>

#include "platform/sdl/Mixer.h"
#include "platform/sdl/Vorbis.h"
#include "tools/fuzz/Inputs.h"

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
    // The mixer opens the sound device as in the game, at its rate and in its format, which the sounds are
    // converted to. A device that plays nowhere will do.
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    static const sdl::Mixer mixer(content::FileReader{});
    if (Mix_QuerySpec(nullptr, nullptr, nullptr) == 0) {
        std::fprintf(stderr, "fuzz_sound: can't open a sound device: %s\n", Mix_GetError());
        std::exit(1);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(fuzz::bytesOf(data, size));
    content::Library library = fuzz::libraryOf({{"sound/fuzzed.ogg", bytes}});
    try {
        const engine::Clip& clip = library.clip(fuzz::nameInScene("fuzzed"));
        if (clip.mostSeconds > engine::kLongestEffect) {
            SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
            Mix_FreeMusic(Mix_LoadMUSType_RW(stream, MUS_OGG, 1));
        } else {
            sdl::unpackEffect(bytes, "sound/fuzzed.ogg");
        }
    } catch (const engine::ContentError&) {
    }
    return 0;
}
