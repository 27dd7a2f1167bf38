// A picture fetched for the catalogue, unpacked as the HTTP service has it unpacked: once to be kept, and
// once more after its request has been called off, when it must give nothing.

#include <cstdlib>

#include "platform/sdl/Images.h"
#include "tools/fuzz/Inputs.h"

namespace {

constexpr int kTilePixels = 192;  // a side of the tile that the catalogue shows it in

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes = fuzz::bytesOf(data, size);
    std::stop_source request;
    sdl::decodeFetchedImage(bytes, kTilePixels, kTilePixels, request.get_token());
    request.request_stop();
    if (sdl::decodeFetchedImage(bytes, kTilePixels, kTilePixels, request.get_token())) std::abort();
    return 0;
}
