#include "platform/sdl/Files.h"

#include <algorithm>
#include <memory>

#include <SDL.h>

namespace sdl {

std::string contentFolder() {
    const std::unique_ptr<char, void (*)(void*)> base(SDL_GetBasePath(), SDL_free);
    const std::string programFolder = base ? base.get() : "";
    const std::string installed = programFolder + "../share/timberkin/content";
    const std::string beside = programFolder + "content";
    const auto holdsContent = [](const std::string& folder) {
        return filesIn(folder)("scenes/index.yaml", 0).has_value();
    };
    return !holdsContent(beside) && holdsContent(installed) ? installed : beside;
}

// Read straight into the text that is given back, with no copy. A file's size is known before it is read,
// except in a stream that can't tell it, which is read in growing pieces.
content::FileReader filesIn(std::string folder) {
    return [folder = std::move(folder)](const std::string& path,
                                        std::size_t most) -> std::optional<std::string> {
        // The system would read such a name only up to its first NUL, as another file.
        if (path.find('\0') != std::string::npos) return std::nullopt;
        const std::unique_ptr<SDL_RWops, int (*)(SDL_RWops*)> file(
            SDL_RWFromFile((folder + "/" + path).c_str(), "rb"), SDL_RWclose);
        if (!file) return std::nullopt;
        constexpr std::size_t kFirstPiece = 65'536;
        const Sint64 size = SDL_RWsize(file.get());
        std::string bytes(std::min(most, size >= 0 ? static_cast<std::size_t>(size) : kFirstPiece), '\0');
        std::size_t filled = 0;
        while (const std::size_t read =
                   SDL_RWread(file.get(), bytes.data() + filled, 1, bytes.size() - filled)) {
            filled += read;
            if (filled < bytes.size()) continue;
            if (size >= 0 || filled == most) break;
            bytes.resize(std::min(most, 2 * filled));
        }
        bytes.resize(filled);
        return bytes;
    };
}

}  // namespace sdl
