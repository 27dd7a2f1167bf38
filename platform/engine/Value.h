#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Where something is written in the content files. Every value of a file shares one copy of its name.
struct Source {
    Source() = default;
    Source(std::shared_ptr<const std::string> file, int line) : name(std::move(file)), line(line) {}
    Source(std::string file, int line = 0)
        : name(std::make_shared<const std::string>(std::move(file))), line(line) {}

    const std::string& file() const {
        static const std::string none;
        return name ? *name : none;
    }

    std::shared_ptr<const std::string> name;
    int line = 0;
};

// A fault in the content. The game can't go on from one, so it is reported and ends the program.
class ContentError : public std::runtime_error {
public:
    ContentError(const Source& source, const std::string& cause)
        : std::runtime_error(source.file() + (source.line > 0 ? ":" + std::to_string(source.line) : "") +
                             ": " + cause) {}
};

// A piece of a content file: a text, a list, or a map whose items have keys.
struct Value {
    enum class Kind { text, list, map };

    Kind kind = Kind::map;
    Source source;
    std::string key;
    std::string text;
    std::vector<Value> items;

    const Value* find(std::string_view wanted) const {
        for (const Value& item : items) {
            if (item.key == wanted) return &item;
        }
        return nullptr;
    }

    [[noreturn]] void fail(const std::string& cause) const { throw ContentError(source, cause); }
};

}  // namespace engine
