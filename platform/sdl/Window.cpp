#include "platform/sdl/Window.h"

#include <algorithm>
#include <cmath>

#include <ifaddrs.h>
#include <net/if.h>
#include <unistd.h>

#include "platform/sdl/Images.h"
#include "platform/sdl/Pacer.h"

namespace sdl {
namespace {

constexpr SDL_Point kFirstSize{1280, 800};
constexpr SDL_Point kSmallestSize{320, 200};

// Hints have to be given before video starts.
Uint32 prepareVideo() {
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft LandscapeRight");
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    return SDL_INIT_VIDEO;
}

// SDL falls back on drivers that show nothing. Those are of use only to someone who has asked for them.
bool hasDisplay(const Subsystem& video) {
    if (!video.open()) return false;
    const std::string_view driver = SDL_GetCurrentVideoDriver();
    return SDL_getenv("SDL_VIDEODRIVER") || (driver != "offscreen" && driver != "dummy");
}

// A full screen is asked of the window manager, and with none (a kiosk) nothing would grow the window: so a
// full-screen window starts as big as the display it is centred on.
SDL_Point fullScreenSize() {
    SDL_Rect display{};
    if (SDL_GetDisplayBounds(0, &display) != 0) return kFirstSize;
    return {display.w, display.h};
}

// The room that a window may take on the display, without the panels of the desktop.
SDL_Rect usableArea() {
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0)
        return {0, 0, kFirstSize.x, kFirstSize.y};
    return usable;
}

// The largest window of the stage's shape, at most the first size, that the room holds.
SDL_Point fitted(SDL_Point room) {
    const double scale = std::min(
        {1.0, static_cast<double>(room.x) / kFirstSize.x, static_cast<double>(room.y) / kFirstSize.y});
    const auto side = [scale](int first, int most, int smallest) {
        return std::max(smallest, std::min(most, static_cast<int>(std::lround(first * scale))));
    };
    return {side(kFirstSize.x, room.x, kSmallestSize.x), side(kFirstSize.y, room.y, kSmallestSize.y)};
}

// The window is centred on the usable area, `frame` and all.
SDL_Point centred(SDL_Point size, const SDL_Rect& usable, const SDL_Rect& frame) {
    return {usable.x + frame.x + (usable.w - frame.w - size.x) / 2,
            usable.y + frame.y + (usable.h - frame.h - size.y) / 2};
}

// What a window manager's frame adds round a window: left and top as x and y, in all as w and h. Known only
// once the window is on the screen, and only if there is a window manager.
SDL_Rect frameOf(SDL_Window* window) {
    int top = 0;
    int left = 0;
    int bottom = 0;
    int right = 0;
    if (SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right) != 0) return {};
    return {left, top, left + right, top + bottom};
}

// If the window and its frame do not fit in the usable area (a laptop's screen lower than the first size,
// less the title bar), the window shrinks and moves, so that every corner of the stage can be reached. Says
// whether the frame was known.
bool fitFrame(SDL_Window* window) {
    const SDL_Rect frame = frameOf(window);
    if (frame.w == 0 && frame.h == 0) return false;
    const SDL_Rect usable = usableArea();
    SDL_Rect framed{};
    SDL_GetWindowPosition(window, &framed.x, &framed.y);
    SDL_GetWindowSize(window, &framed.w, &framed.h);
    framed = {framed.x - frame.x, framed.y - frame.y, framed.w + frame.w, framed.h + frame.h};
    SDL_Rect within{};
    if (SDL_IntersectRect(&framed, &usable, &within) && SDL_RectEquals(&within, &framed)) return true;

    const SDL_Point size = fitted({usable.w - frame.w, usable.h - frame.h});
    const SDL_Point place = centred(size, usable, frame);
    SDL_SetWindowSize(window, size.x, size.y);
    SDL_SetWindowPosition(window, place.x, place.y);
    return true;
}

Handle<SDL_Window> openWindow(const Subsystem& video, const WindowOptions& options) {
    if (!hasDisplay(video)) throw std::runtime_error("there is no display to open a window on");
    const SDL_Rect usable = usableArea();
    const SDL_Point size = options.fullscreen ? fullScreenSize() : fitted({usable.w, usable.h});
    const SDL_Point place = options.fullscreen ? SDL_Point{SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED}
                                               : centred(size, usable, {});
    const auto create = [&](Uint32 drawing) {
        const Uint32 flags = drawing | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                             (options.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
        return SDL_CreateWindow(options.title.c_str(), place.x, place.y, size.x, size.y, flags);
    };
    // Asking for OpenGL now spares the renderer from opening the window a second time.
    SDL_Window* window = create(SDL_WINDOW_OPENGL);
    return own(window ? window : create(0), "can't open a window");
}

double now() {
    return static_cast<double>(SDL_GetPerformanceCounter()) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

}  // namespace

Window::Window(const WindowOptions& options, const content::FileReader& files)
    : console_(options.verbose),
      video_(prepareVideo()),
      window_(openWindow(video_, options)),
      renderer_(*window_, files, options.vsync),
      mixer_(files),
      framed_(options.fullscreen) {
    console_.tellOnFatalSignal(STDOUT_FILENO);
    SDL_SetWindowMinimumSize(window_.get(), kSmallestSize.x, kSmallestSize.y);
    const std::string icon =
        content::readWithin(files, options.icon, content::kPng, content::sourceOf(options.icon)).value_or("");
    if (const auto size = content::sizeOfPng(icon)) {
        const Unpacked unpacked =
            decodeContentPng(icon, static_cast<int>(size->width), static_cast<int>(size->height), false);
        if (unpacked.surface) SDL_SetWindowIcon(window_.get(), unpacked.surface.get());
    }
}

void Window::run(engine::World& world, const std::function<void(double)>& step,
                 const std::function<void()>& afterPicture) {
    Events events(world.input());
    Pacer pacer(now());
    double lastStep = now();
    for (pump(events); !events.closed() && !world.hasQuit(); pump(events)) {
        const int frames = events.inBackground() ? 0 : pacer.framesDue(now());
        for (int frame = 0; frame < frames || world.sceneIsNew(); ++frame) {
            const double before = std::exchange(lastStep, now());
            step(lastStep - before);
            console_.endFrame();
        }
        mixer_.update();

        // In the background nothing moves, but the window may be uncovered or resized.
        if (frames > 0 || events.inBackground()) {
            renderer_.draw(world);
            renderer_.present();
            afterPicture();
        }
        if (events.inBackground()) {
            console_.endFrame();  // nothing moves until the game is back
            SDL_WaitEvent(nullptr);
        } else {
            SDL_Delay(static_cast<Uint32>(pacer.secondsToWait(now()) * 1000));
        }
    }
}

void Window::pump(Events& events) {
    if (!framed_) framed_ = fitFrame(window_.get());
    const bool wasInBackground = events.inBackground();
    for (SDL_Event event; SDL_PollEvent(&event);) {
        if (event.type == SDL_RENDER_DEVICE_RESET) renderer_.forgetTextures();
        SDL_Point size{};
        SDL_GetWindowSize(window_.get(), &size.x, &size.y);
        events.handle(event, size);
    }
    if (events.inBackground() != wasInBackground) mixer_.setPaused(events.inBackground());
}

void Window::openUrl(const std::string& url) {
    if (SDL_OpenURL(url.c_str()) != 0)
        console_.record(engine::Event::error, "can't open " + url + ": " + SDL_GetError());
}

// Asks the system only: nothing is sent.
bool Window::networkReachable() const {
    ifaddrs* first = nullptr;
    if (getifaddrs(&first) != 0) return false;
    bool reachable = false;
    for (const ifaddrs* link = first; link; link = link->ifa_next) {
        const int family = link->ifa_addr ? link->ifa_addr->sa_family : AF_UNSPEC;
        const bool up = (link->ifa_flags & IFF_RUNNING) && !(link->ifa_flags & IFF_LOOPBACK);
        reachable = reachable || (up && (family == AF_INET || family == AF_INET6));
    }
    freeifaddrs(first);
    return reachable;
}

void Window::setOrientation(engine::Orientation orientation) {
    if (std::exchange(orientation_, orientation) == orientation) return;
    SDL_SetHint(SDL_HINT_ORIENTATIONS,
                orientation == engine::Orientation::landscapeLeft ? "LandscapeLeft" : "");
}

}  // namespace sdl
