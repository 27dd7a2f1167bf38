#include "platform/content/Yaml.h"

#include <yaml-cpp/yaml.h>

#include "platform/engine/Text.h"

namespace content {
namespace {

using engine::Value;

// Deeper than any real file goes: only an anchor that contains itself gets here.
constexpr int kDeepest = 64;

// Each use of an anchor is a copy of it, so a few lines of anchors can stand for millions of values. The
// biggest scene file holds about 500.
constexpr int kMostValues = 100'000;

// The map's own keys win over merged ones, and earlier merges over later ones.
void mergeInto(Value& map, const Value& merged) {
    if (merged.kind == Value::Kind::text) merged.fail("only maps can be merged");
    for (const Value& item : merged.items) {
        if (merged.kind == Value::Kind::list) {
            mergeInto(map, item);
        } else if (!map.find(item.key)) {
            map.items.push_back(item);
        }
    }
}

// Turns the nodes of one file into values, counting them as it goes.
class Converter {
public:
    explicit Converter(std::string file) : file_(std::move(file)) {}

    // A value that is left out reads as an empty map.
    Value convert(const YAML::Node& node, int depth) {
        Value value;
        value.source = {file_, node.Mark().line + 1};
        if (depth > kDeepest) value.fail("nested too deeply");
        if (++values_ > kMostValues) {
            value.fail(engine::concat("more than ", kMostValues, " values once every anchor is filled in"));
        }
        if (node.IsScalar()) {
            value.kind = Value::Kind::text;
            value.text = node.Scalar();
        } else if (node.IsSequence()) {
            value.kind = Value::Kind::list;
            for (const auto& item : node) value.items.push_back(convert(item, depth + 1));
        } else if (node.IsMap()) {
            convertMap(node, value, depth);
        }
        return value;
    }

private:
    void convertMap(const YAML::Node& node, Value& map, int depth) {
        std::vector<Value> merges;
        for (const auto& entry : node) {
            Value item = convert(entry.second, depth + 1);
            item.key = entry.first.Scalar();
            item.source.line = entry.first.Mark().line + 1;
            if (map.find(item.key)) item.fail("\"" + item.key + "\" is given twice");
            (item.key == "<<" ? merges : map.items).push_back(std::move(item));
        }
        for (const Value& merged : merges) mergeInto(map, merged);
    }

    std::string file_;
    int values_ = 0;
};

}  // namespace

Value parseYaml(const std::string& text, const std::string& file) {
    try {
        return Converter(file).convert(YAML::Load(text), 0);
    } catch (const YAML::Exception& error) {
        throw engine::ContentError({file, error.mark.line + 1}, error.msg);
    }
}

}  // namespace content
