#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "platform/content/Library.h"

// What the fuzz targets share: the bytes of one input, and content of a few files around them.
namespace fuzz {

using Files = std::map<std::string, std::string>;

inline std::string_view bytesOf(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// Reads these files by their path within the content folder, and those of `under` where there are none.
content::FileReader withFiles(Files files, content::FileReader under = {});

// The content of one empty scene and these files, with no components: enough to ask for pictures and sounds.
content::Library libraryOf(Files files);

// A name as a scene file would give it, from a line of its own.
engine::Value nameInScene(const std::string& name);

}  // namespace fuzz
