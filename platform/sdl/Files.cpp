#include "platform/sdl/Files.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include <SDL.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace sdl {
namespace {

using RWops = std::unique_ptr<SDL_RWops, int (*)(SDL_RWops*)>;

// What a name is, if it isn't a file that can be read: a pipe would keep the game waiting on it for ever,
// and a device could be read without end.
std::string whatIsWrong(const struct stat& status) {
    if (S_ISDIR(status.st_mode)) return "is a directory, not a file";
    if (S_ISFIFO(status.st_mode)) return "is a pipe, not a file";
    if (S_ISSOCK(status.st_mode)) return "is a socket, not a file";
    return "is a device, not a file";
}

// "can't be read: permission denied"
content::UnreadableFile unreadable(int error) {
    std::string why = std::strerror(error);
    if (!why.empty()) why[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(why[0])));
    return content::UnreadableFile("can't be read: " + why);
}

// The file at `path` in the system's own folders. It is opened without waiting, so that a pipe can't keep
// the game waiting before it is seen to be one; nothing if there is no such name there.
RWops openFile(const std::string& path) {
    const int descriptor = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) {
        if (errno == ENOENT || errno == ENOTDIR || errno == ENAMETOOLONG) return {nullptr, SDL_RWclose};
        throw unreadable(errno);
    }
    struct stat status {};
    if (fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        close(descriptor);
        throw content::UnreadableFile(whatIsWrong(status));
    }
    // A file is read as it always was, waiting for its bytes.
    fcntl(descriptor, F_SETFL, fcntl(descriptor, F_GETFL) & ~O_NONBLOCK);
    FILE* stream = fdopen(descriptor, "rb");
    if (!stream) {
        const int error = errno;
        close(descriptor);
        throw unreadable(error);
    }
    return {SDL_RWFromFP(stream, SDL_TRUE), SDL_RWclose};
}

}  // namespace

std::string contentFolder() {
    const std::unique_ptr<char, void (*)(void*)> base(SDL_GetBasePath(), SDL_free);
    const std::string programFolder = base ? base.get() : "";
    const std::string installed = programFolder + "../share/timberkin/content";
    const std::string beside = programFolder + "content";
    const auto holdsContent = [](const std::string& folder) {
        try {
            return filesIn(folder)("scenes/index.yaml", 0).has_value();
        } catch (const content::UnreadableFile&) {
            return false;
        }
    };
    return !holdsContent(beside) && holdsContent(installed) ? installed : beside;
}

// Read straight into the text that is given back, with no copy. A file's size is known before it is read,
// except in a stream that can't tell it, which is read in growing pieces. A name that isn't in the system's
// folders is looked for through SDL, which also finds files that are packed into an app.
content::FileReader filesIn(std::string folder) {
    return [folder = std::move(folder)](const std::string& path,
                                        std::size_t most) -> std::optional<std::string> {
        // The system would read such a name only up to its first NUL, as another file.
        if (path.find('\0') != std::string::npos) return std::nullopt;
        const std::string name = folder + "/" + path;
        RWops file = openFile(name);
        if (!file) file = RWops(SDL_RWFromFile(name.c_str(), "rb"), SDL_RWclose);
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
