#pragma once

#include <memory>
#include <stdexcept>
#include <string>

#include <SDL.h>

namespace sdl {

struct Deleter {
    void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
    void operator()(SDL_Renderer* renderer) const { SDL_DestroyRenderer(renderer); }
    void operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};

template <class T>
using Handle = std::unique_ptr<T, Deleter>;

// Owns what SDL has made; if it made nothing, throws `failure` with SDL's reason.
template <class T>
Handle<T> own(T* made, const std::string& failure) {
    if (!made) throw std::runtime_error(failure + ": " + SDL_GetError());
    return Handle<T>(made);
}

// Keeps one of SDL's subsystems open.
class Subsystem {
public:
    explicit Subsystem(Uint32 which) : which_(which), open_(SDL_InitSubSystem(which) == 0) {}
    Subsystem(const Subsystem&) = delete;
    Subsystem& operator=(const Subsystem&) = delete;
    ~Subsystem() {
        if (open_) SDL_QuitSubSystem(which_);
    }

    bool open() const { return open_; }

private:
    Uint32 which_;
    bool open_;
};

}  // namespace sdl
