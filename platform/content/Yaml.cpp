#include "platform/content/Yaml.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <sstream>
#include <unordered_set>
#include <utility>

#include <yaml-cpp/depthguard.h>
#include <yaml-cpp/eventhandler.h>
#include <yaml-cpp/yaml.h>

#include "platform/content/Budget.h"
#include "platform/engine/Text.h"

namespace content {
namespace {

using engine::Value;

// Deeper than any real file goes: only an anchor that contains itself gets here.
constexpr int kDeepest = 64;

// The keys that a map has so far, so that each new one is looked up at once however many there are.
using Keys = std::unordered_set<std::string>;

// The map's own keys win over merged ones, and earlier merges over later ones.
void mergeInto(Value& map, Keys& keys, const Value& merged) {
    if (merged.kind == Value::Kind::text) merged.fail("only maps can be merged");
    for (const Value& item : merged.items) {
        if (merged.kind == Value::Kind::list) {
            mergeInto(map, keys, item);
        } else if (keys.insert(item.key).second) {
            map.items.push_back(item);
        }
    }
}

// Turns the nodes of one file into values, counting them as it goes.
class Converter {
public:
    explicit Converter(const std::string& file) : file_(std::make_shared<const std::string>(file)) {}

    // A value that is left out reads as an empty map. It has no place of its own, so it takes `near`.
    Value convert(const YAML::Node& node, int depth, int near) {
        Value value;
        value.source = {file_, node.Mark().line >= 0 ? node.Mark().line + 1 : near};
        if (depth > kDeepest) value.fail("nested too deeply");
        const std::string empty;
        const std::string& text = node.IsScalar() ? node.Scalar() : empty;
        budget_.spend(value, 1, static_cast<std::int64_t>(text.size()));
        if (node.IsScalar()) {
            value.kind = Value::Kind::text;
            value.text = text;
        } else if (node.IsSequence()) {
            value.kind = Value::Kind::list;
            for (const auto& item : node) value.items.push_back(convert(item, depth + 1, value.source.line));
        } else if (node.IsMap()) {
            convertMap(node, value, depth);
        }
        return value;
    }

private:
    void convertMap(const YAML::Node& node, Value& map, int depth) {
        std::vector<Value> merges;
        Keys keys;
        for (const auto& entry : node) {
            const int line = entry.first.Mark().line + 1;
            Value item = convert(entry.second, depth + 1, line);
            budget_.spend(item, 0, static_cast<std::int64_t>(entry.first.Scalar().size()));
            item.key = entry.first.Scalar();
            item.source.line = line;
            if (item.key == "<<") {
                merges.push_back(std::move(item));
                continue;
            }
            if (!keys.insert(item.key).second) item.fail(engine::quoted(item.key) + " is given twice");
            map.items.push_back(std::move(item));
        }
        for (const Value& merged : merges) mergeInto(map, keys, merged);
    }

    std::shared_ptr<const std::string> file_;
    Budget budget_{"every anchor is"};
};

// The parser finds a nesting too deep where it reads the next token, which may be on a line of its own or
// past the end: the fault is in what comes before it.
int lineBefore(const std::string& text, int position) {
    auto end = text.begin() + std::clamp<std::ptrdiff_t>(position, 0, std::ssize(text));
    while (end != text.begin() && std::isspace(static_cast<unsigned char>(end[-1]))) --end;
    return static_cast<int>(std::count(text.begin(), end, '\n')) + 1;
}

// Notes where each document's first value begins, and nothing else: enough to tell whether a file goes on
// past its first document, and where.
class DocumentStarts : public YAML::EventHandler {
public:
    // The line, from 0, of the last document's first value, or of its start if it has none.
    int line() const { return first_.line; }
    std::size_t position() const { return static_cast<std::size_t>(std::max(first_.pos, 0)); }

    void OnDocumentStart(const YAML::Mark& mark) override {
        first_ = mark;
        seen_ = false;
    }
    void OnDocumentEnd() override {}
    void OnNull(const YAML::Mark& mark, YAML::anchor_t /*anchor*/) override { note(mark); }
    void OnAlias(const YAML::Mark& mark, YAML::anchor_t /*anchor*/) override { note(mark); }
    void OnScalar(const YAML::Mark& mark, const std::string& /*tag*/, YAML::anchor_t /*anchor*/,
                  const std::string& /*value*/) override {
        note(mark);
    }
    void OnSequenceStart(const YAML::Mark& mark, const std::string& /*tag*/, YAML::anchor_t /*anchor*/,
                         YAML::EmitterStyle::value /*style*/) override {
        note(mark);
    }
    void OnSequenceEnd() override {}
    void OnMapStart(const YAML::Mark& mark, const std::string& /*tag*/, YAML::anchor_t /*anchor*/,
                    YAML::EmitterStyle::value /*style*/) override {
        note(mark);
    }
    void OnMapEnd() override {}

private:
    void note(const YAML::Mark& mark) {
        if (!std::exchange(seen_, true)) first_ = mark;
    }

    YAML::Mark first_;
    bool seen_ = false;
};

// A file holds one document. The parser is asked for documents one at a time and no more than two, since
// a "," outside any list or map begins an empty one again and again without end.
void checkOneDocument(const std::string& text, const std::string& file) {
    std::istringstream stream(text);
    YAML::Parser parser(stream);
    DocumentStarts starts;
    if (!parser.HandleNextDocument(starts) || !parser.HandleNextDocument(starts)) return;
    const engine::Source at(file, starts.line() + 1);
    if (starts.position() < text.size() && text[starts.position()] == ',') {
        throw engine::ContentError(at, "this \",\" is outside any list or map");
    }
    throw engine::ContentError(at, "a second document begins here, and a file may hold only one");
}

}  // namespace

Value parseYaml(const std::string& text, const std::string& file) {
    try {
        checkOneDocument(text, file);
        return Converter(file).convert(YAML::Load(text), 0, 1);
    } catch (const YAML::DeepRecursion& error) {
        throw engine::ContentError(engine::Source(file, lineBefore(text, error.mark.pos)),
                                   "nested too deeply");
    } catch (const YAML::Exception& error) {
        throw engine::ContentError(engine::Source(file, error.mark.line + 1), error.msg);
    }
}

}  // namespace content
