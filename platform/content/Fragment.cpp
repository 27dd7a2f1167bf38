/*
 * Copies a fragment and fills in its parameters, depth first from the root. A text that is a
 * parameter's name alone gives way to the whole value, with its items; a name in braces puts in
 * only text, in keys too. Each change in size is spent before it is made.
 */
#include "platform/content/Fragment.h"

#include "platform/engine/Settings.h"
#include "platform/engine/Text.h"

namespace content {
namespace {

using engine::Settings;
using engine::Value;

const Value& parameter(Settings& given, const std::string& name, const Value& user) {
    const Value* value = given.take(name);
    if (!value) given.fail(user.source.file() + " needs " + engine::quoted(name) + " under \"with\"");
    return *value;
}

std::int64_t signedSize(std::size_t size) {
    return static_cast<std::int64_t>(size);
}

void fillInText(std::string& text, Settings& given, const Value& user, Budget& budget) {
    for (auto open = text.find("${"); open != std::string::npos; open = text.find("${", open)) {
        const auto close = text.find('}', open);
        if (close == std::string::npos) user.fail("\"${\" is never closed");
        const std::string& filling = parameter(given, text.substr(open + 2, close - open - 2), user).text;
        // With n as "xyz", "a${n}b" spends 3 - 4 = -1 and becomes "axyzb". The search goes on at
        // the "b", so a "${" inside a filling stays as it is and can't loop forever.
        budget.spend(user, 0, signedSize(filling.size()) - signedSize(close + 1 - open));
        text.replace(open, close + 1 - open, filling);
        open += filling.size();
    }
}

void fillInValue(Value& value, Settings& given, Budget& budget) {
    fillInText(value.key, given, value, budget);
    if (value.text.starts_with('$') && !value.text.starts_with("${")) {
        const Value& whole = parameter(given, value.text.substr(1), value);
        // The copy takes the place of one value and its text, and keeps the key.
        budget.spend(value, -1, -signedSize(whole.key.size() + value.text.size()));
        budget.spend(value, whole);
        std::string key = std::move(value.key);
        value = whole;
        value.key = std::move(key);
        // What was copied in isn't walked, so names inside a parameter's value aren't filled in.
        return;
    }
    fillInText(value.text, given, value, budget);
    for (Value& item : value.items) fillInValue(item, given, budget);
}

}  // namespace

Value fillIn(const Value& fragment, const Value& with, Budget& budget) {
    Settings given(with);
    budget.spend(fragment, fragment);
    Value filled = fragment;
    fillInValue(filled, given, budget);
    // Has to follow the filling in, which is what takes the names that are used.
    given.rejectUnknownKeys();
    return filled;
}

}  // namespace content
