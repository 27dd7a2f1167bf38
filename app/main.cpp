#include <iostream>
#include <random>
#include <span>

#include <SDL_main.h>
#include <malloc.h>

#include "app/Game.h"
#include "platform/sdl/Files.h"
#include "platform/sdl/Window.h"

namespace {

constexpr const char* kUsage =
    "Timberkin, a carpentry game for small children. Play by touch or mouse; Escape is the back key.\n"
    "\n"
    "usage: timberkin [OPTION]...\n"
    "  --fullscreen  fill the screen\n"
    "  --verbose     print the game's log, and not only its errors\n"
    "  -h, --help    print this text\n";

void play(const sdl::WindowOptions& options) {
    const content::FileReader files = sdl::filesIn(sdl::contentFolder());
    sdl::Window window(options, files);
    timberkin::Game game(window.host(), files, std::random_device()());

    // Behind the splash screen: check every scene, then unpack effects ahead of the scenes that play them, as
    // many as a scene may have. A scene unpacks what it still lacks as it loads.
    const auto prepare = [&] { game.checkNextScene() || window.mixer().unpackAhead(game.library().clips()); };
    window.run(
        game.world(), [&](double realSeconds) { game.step(realSeconds); }, prepare);
}

}  // namespace

int main(int argc, char** argv) {
#ifdef __GLIBC__
    // The C library gives a thread that finds the heap busy a heap of its own, and keeps what is freed in
    // each apart: the graphics driver's threads and the unpacker's would hold some megabytes free that way.
    // One heap for all held half a megabyte less at the peak than two did, and no frame was slower.
    mallopt(M_ARENA_MAX, 1);
#endif
    sdl::WindowOptions options{.title = "Timberkin", .icon = "art/people/beaver_face.png"};
    for (const std::string_view word : std::span(argv, argc).subspan(1)) {
        if (word == "--fullscreen") {
            options.fullscreen = true;
        } else if (word == "--verbose") {
            options.verbose = true;
        } else if (word == "--help" || word == "-h") {
            std::cout << kUsage;
            return 0;
        } else {
            std::cerr << "timberkin: unknown option " << word << "\n\n" << kUsage;
            return 2;
        }
    }
    try {
        play(options);
        return 0;
    } catch (const std::bad_alloc&) {
        // Running out while a file is loaded, or in a frame, is a content fault that names what was being
        // made: this is anywhere else.
        std::cerr << "timberkin: out of memory\n";
        return 1;
    } catch (const std::exception& error) {
        std::cerr << "timberkin: " << error.what() << '\n';
        return 1;
    }
}
