// A picture of the content's own: its description (.pic) and then its pixels (.png) in one input, split
// where the PNG's signature begins. The content library reads and checks the two, and the pixels of one that
// it takes are unpacked as the renderer unpacks them, and its mask looked up as a press looks it up.

#include "platform/sdl/Images.h"
#include "tools/fuzz/Inputs.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes = fuzz::bytesOf(data, size);
    const std::size_t split = std::min(bytes.find("\x89PNG"), bytes.size());
    const std::string png(bytes.substr(split));
    content::Library library =
        fuzz::libraryOf({{"art/fuzzed.pic", std::string(bytes.substr(0, split))}, {"art/fuzzed.png", png}});
    try {
        const engine::Picture& picture = library.picture(fuzz::nameInScene("fuzzed"));
        sdl::decodeContentPng(png, picture.width, picture.height, !picture.opaque());
        constexpr int kSteps = 8;
        const engine::Area& bounds = picture.bounds;
        for (int x = 0; x <= kSteps; ++x) {
            for (int y = 0; y <= kSteps; ++y) {
                picture.covers(engine::Vec2(bounds.lowX, bounds.lowY) +
                               bounds.size() * engine::Vec2(x, y) / static_cast<float>(kSteps));
            }
        }
    } catch (const engine::ContentError&) {
    }
    return 0;
}
