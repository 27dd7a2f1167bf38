// The yardstick: plain SDL that draws one backdrop and 30 sprites. With "first" it ends after one picture.

#include <SDL_image.h>

#include "tools/benchmark/Measures.h"

int main(int argc, char** /*argv*/) try {
    using namespace benchmark;
    SDL_Init(SDL_INIT_VIDEO);
    // SDL reads this hint when a texture is created, so it has to be set before the two loads
    // below.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_Window* window = SDL_CreateWindow("bare loop", 0, 0, 1280, 800, SDL_WINDOW_OPENGL);
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, 0);
    SDL_Texture* backdrop = IMG_LoadTexture(renderer, CONTENT "/art/shell/splash.png");
    SDL_Texture* sprite = IMG_LoadTexture(renderer, CONTENT "/art/common/buttons/next.png");
    if (!backdrop || !sprite) throw std::runtime_error(SDL_GetError());

    std::vector<double> frames;
    // Any argument at all cuts the run to one frame.
    for (int frame = 0; frame < (argc > 1 ? 1 : 600); ++frame) {
        frames.push_back(millisecondsOf([&] {
            SDL_PumpEvents();
            SDL_RenderClear(renderer);
            SDL_RenderCopy(renderer, backdrop, nullptr, nullptr);
            for (int i = 0; i < 30; ++i) {
                // Six columns by five rows, sliding right and starting over every 50 frames.
                // Sprite 8 in frame 75 is at x = 2 * 200 + 25 = 425, y = 1 * 150.
                const SDL_Rect place{i % 6 * 200 + frame % 50, i / 6 * 150, 140, 140};
                SDL_RenderCopy(renderer, sprite, nullptr, &place);
            }
            SDL_RenderPresent(renderer);
        }));
        // Taken after the present, as time since the epoch, so it can be set against a start time
        // noted outside the process.
        if (frame == 0) report("first_picture_at", nowMs());
    }
    report("frame", median(frames));
    report("peak_memory", megabytes("VmHWM:"));
    return 0;
} catch (const std::exception& error) {
    std::cerr << error.what() << '\n';
    return 1;
}
