// A scene file from outside: loaded as the game's first scene, with what it includes found among the
// shipped files, and played for a few frames by a finger that presses, moves and lets go. A fault that the
// content library or the game reports is the game's answer to a bad file; anything else is a finding.

#include <dlfcn.h>

#include "tools/driver/Driver.h"
#include "tools/fuzz/Inputs.h"

namespace {

using timberkin::Driver;
using timberkin::Vec2;

// The shipped list of scenes, with the fuzzed one in the first place, where the game opens.
std::string sceneList() {
    std::string list = timberkin::shippedContent()("scenes/index.yaml", content::kWholeFile).value();
    const std::string first = "- splash\n";
    return list.replace(list.find(first), first.size(), "- fuzzed\n");
}

}  // namespace

// A fuzzed catalogue could send requests anywhere. This program finds no libcurl, as on a machine without
// it, so that every request fails at once and nothing leaves the machine.
extern "C" void* dlopen(const char* file, int mode) {
    using Open = void* (*)(const char*, int);
    static const auto open = reinterpret_cast<Open>(dlsym(RTLD_NEXT, "dlopen"));
    if (file && std::string_view(file).starts_with("libcurl")) return nullptr;
    return open(file, mode);
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string list = sceneList();
    try {
        const std::string file(fuzz::bytesOf(data, size));
        Driver game(fuzz::withFiles({{"scenes/index.yaml", list}, {"scenes/fuzzed.yaml", file}},
                                    timberkin::shippedContent()));
        game.press(Vec2(0, 0));
        game.move(Vec2(1, -0.5));
        game.release();
        game.wait(0.1);
    } catch (const engine::ContentError&) {
    }
    return 0;
}
