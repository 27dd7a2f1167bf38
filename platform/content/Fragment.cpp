#include "platform/content/Fragment.h"

#include "platform/engine/Settings.h"

namespace content {
namespace {

using engine::Settings;
using engine::Value;

const Value& parameter(Settings& given, const std::string& name, const Value& user) {
    const Value* value = given.take(name);
    if (!value) given.fail(user.source.file + " needs \"" + name + "\" under \"with\"");
    return *value;
}

void fillInText(std::string& text, Settings& given, const Value& user) {
    for (auto open = text.find("${"); open != std::string::npos; open = text.find("${", open)) {
        const auto close = text.find('}', open);
        if (close == std::string::npos) user.fail("\"${\" is never closed");
        const std::string& filling = parameter(given, text.substr(open + 2, close - open - 2), user).text;
        text.replace(open, close + 1 - open, filling);
        open += filling.size();
    }
}

void fillInValue(Value& value, Settings& given) {
    fillInText(value.key, given, value);
    if (value.text.starts_with('$') && !value.text.starts_with("${")) {
        Value whole = parameter(given, value.text.substr(1), value);
        whole.key = value.key;
        value = std::move(whole);
        return;
    }
    fillInText(value.text, given, value);
    for (Value& item : value.items) fillInValue(item, given);
}

}  // namespace

Value fillIn(const Value& fragment, const Value& with) {
    Settings given(with);
    Value filled = fragment;
    fillInValue(filled, given);
    given.rejectUnknownKeys();
    return filled;
}

}  // namespace content
