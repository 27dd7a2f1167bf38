#include "platform/sdl/Files.h"

#include <memory>

#include <SDL.h>

namespace sdl {

std::string contentFolder() {
    const std::unique_ptr<char, void (*)(void*)> base(SDL_GetBasePath(), SDL_free);
    const std::string programFolder = base ? base.get() : "";
    const std::string installed = programFolder + "../share/timberkin/content";
    const std::string beside = programFolder + "content";
    const auto holdsContent = [](const std::string& folder) { return filesIn(folder)("scenes/index.yaml"); };
    return !holdsContent(beside) && holdsContent(installed) ? installed : beside;
}

content::FileReader filesIn(std::string folder) {
    return [folder = std::move(folder)](const std::string& path) -> std::optional<std::string> {
        std::size_t size = 0;
        const std::unique_ptr<void, void (*)(void*)> bytes(SDL_LoadFile((folder + "/" + path).c_str(), &size),
                                                           SDL_free);
        if (!bytes) return std::nullopt;
        return std::string(static_cast<const char*>(bytes.get()), size);
    };
}

}  // namespace sdl
