/*
 * Builds content in memory, with given files laid over an optional reader.
 */
#include "tools/fuzz/Inputs.h"

namespace fuzz {

content::FileReader withFiles(Files files, content::FileReader under) {
    return [files = std::move(files), under = std::move(under)](
               const std::string& path, std::size_t most) -> std::optional<std::string> {
        // A file given here hides the one beneath, even when empty, and is cut to the size asked
        // for.
        if (const auto own = files.find(path); own != files.end()) return own->second.substr(0, most);
        return under ? under(path, most) : std::nullopt;
    };
}

content::Library libraryOf(Files files) {
    // emplace() leaves a file already given under this path as it is.
    files.emplace("scenes/index.yaml", "- fuzzed\n");
    files.emplace("scenes/fuzzed.yaml", "[]\n");
    return {withFiles(std::move(files)), engine::Registry()};
}

engine::Value nameInScene(const std::string& name) {
    engine::Value value;
    value.kind = engine::Value::Kind::text;
    value.source = engine::Source("content/scenes/fuzzed.yaml", 1);
    value.text = name;
    return value;
}

}  // namespace fuzz
