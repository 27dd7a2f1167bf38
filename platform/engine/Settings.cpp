/*
 * Reads typed fields out of one map of values and reports a wrong value at its own place. The read
 * methods go through `take`, which marks the key; whatever stays unmarked counts as unknown, so
 * `rejectUnknownKeys` must come after all the reads. An absent key leaves its field as it was. The
 * `parse` overloads check a value's form and fail through `expected`, which doesn't return.
 */
#include "platform/engine/Settings.h"

#include <charconv>
#include <cmath>

#include "platform/engine/Object.h"
#include "platform/engine/Text.h"

namespace engine {
namespace {

// The text "fast" under the key "rate" gives: expected a number for "rate", not "fast". A list or
// a map is not quoted back, and an item without a key leaves out the "for" part.
[[noreturn]] void expected(const Value& value, const std::string& form) {
    const std::string where = value.key.empty() ? "" : " for " + quoted(value.key);
    const std::string found = value.kind == Value::Kind::text ? ", not " + quoted(value.text) : "";
    value.fail("expected " + form + where + found);
}

// Succeeds only if the number uses up the whole text: "12px", " 5" and an empty text fail, and so
// does a number too big for its type.
template <class Number, class... Format>
bool parseWhole(std::string_view text, Number& number, Format... format) {
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, number, format...);
    return result.ec == std::errc() && result.ptr == end;
}

}  // namespace

Settings::Settings(const Value& map, Resolver* resolver)
    : map_(map), resolver_(resolver), taken_(map.items.size()) {
    if (map.kind != Value::Kind::map) expected(map, "keys and values");
}

const Value* Settings::take(std::string_view key) {
    const Value* value = map_.find(key);
    // The key's place is its distance from the first item, so this relies on `find` pointing into
    // the map's own items.
    if (value) taken_[value - map_.items.data()] = true;
    return value;
}

// Looks the key up without marking it, so it must still be read to count as known.
void Settings::need(std::string_view key) const {
    if (!map_.find(key)) fail(quoted(key) + " is missing");
}

void Settings::outOfRange(const Value& value, double least, double most) {
    expected(value, concat("a number from ", least, " to ", most));
}

void Settings::readWithin(std::string_view key, Range& field, float least, float most) {
    const Value* value = take(key);
    if (!value) return;
    parse(*value, field);
    // A range may be written high end first, so both ends are tested against both limits.
    for (const float end : {field.low, field.high}) {
        if (end < least || end > most) outOfRange(*value, least, most);
    }
}

void Settings::readStep(std::string_view key, std::string& field, const Object* target) {
    const Value* value = take(key);
    if (!value) return;
    parse(*value, field);
    // A target without a script yet is given its scripts at run time, so it can't be checked before.
    if (target && target->hasSteps() && !field.empty() && !target->hasStep(field)) {
        value->fail(concat(quoted(target->name()), " has no step ", quoted(field)));
    }
}

// Each item must be a map and gets a Settings of its own. Its unknown keys are rejected as soon as
// `readOne` returns, so `readOne` must read every key it allows.
void Settings::each(std::string_view key, const std::function<void(Settings&)>& readOne) {
    const Value* list = take(key);
    if (!list) return;
    for (const Value& item : listOf(*list)) {
        Settings settings(item, resolver_);
        readOne(settings);
        settings.rejectUnknownKeys();
    }
}

std::vector<const Value*> Settings::untaken() const {
    std::vector<const Value*> values;
    for (std::size_t i = 0; i < taken_.size(); ++i) {
        if (!taken_[i]) values.push_back(&map_.items[i]);
    }
    return values;
}

void Settings::rejectUnknownKeys() const {
    for (const Value* value : untaken()) value->fail("unknown key " + quoted(value->key));
}

const std::vector<Value>& Settings::listOf(const Value& value) {
    if (value.kind != Value::Kind::list) expected(value, "a list");
    return value.items;
}

const Value& Settings::textOf(const Value& value) {
    if (value.kind != Value::Kind::text) expected(value, "a text");
    return value;
}

std::vector<float> Settings::numbersOf(const Value& value, std::size_t least, std::size_t most,
                                       const std::string& form) {
    if (value.kind != Value::Kind::list || value.items.size() < least || value.items.size() > most) {
        expected(value, form);
    }
    // The result has `most` numbers however few were given, with zeros at the end: [1, 2] read as
    // a Vec3 gives 1, 2, 0. Callers can therefore index it without a check.
    std::vector<float> numbers(most);
    for (std::size_t i = 0; i < value.items.size(); ++i) parse(value.items[i], numbers[i]);
    return numbers;
}

// Gives the place of the matching word, counted from 0. The words passed over are joined on the
// way, so that a failure can list them all, as in "false or true".
int Settings::indexOf(const Value& value, std::initializer_list<std::string_view> words) {
    std::string all;
    int index = 0;
    for (const std::string_view word : words) {
        if (value.text == word) return index;
        all.append(index++ == 0 ? "" : " or ").append(word);
    }
    expected(value, all);
}

void Settings::parse(const Value& value, std::string& field) {
    field = textOf(value).text;
}

void Settings::parse(const Value& value, bool& field) {
    field = indexOf(value, {"false", "true"}) == 1;
}

// "2.0" is refused, as parsing stops at the point and leaves text over.
void Settings::parse(const Value& value, int& field) {
    if (!parseWhole(value.text, field)) expected(value, "a whole number");
}

void Settings::parse(const Value& value, float& field) {
    // `from_chars` accepts "inf" and "nan" as floats, so they are turned away here.
    if (!parseWhole(value.text, field) || !std::isfinite(field)) expected(value, "a number");
}

void Settings::parse(const Value& value, Vec2& field) {
    const auto numbers = numbersOf(value, 2, 2, "[x, y]");
    field = {numbers[0], numbers[1]};
}

void Settings::parse(const Value& value, Vec3& field) {
    const auto numbers = numbersOf(value, 2, 3, "[x, y] or [x, y, z]");
    field = {numbers[0], numbers[1], numbers[2]};
}

// A single number stands for both ends: 2 gives 2 to 2. A pair is kept in the order written, so
// `low` may be above `high`.
void Settings::parse(const Value& value, Range& field) {
    if (value.kind == Value::Kind::text) {
        parse(value, field.low);
        field.high = field.low;
        return;
    }
    const auto numbers = numbersOf(value, 2, 2, "one number or two");
    field = {numbers[0], numbers[1]};
}

void Settings::parse(const Value& value, Area& field) {
    const std::string form = "[minX, minY, maxX, maxY]";
    const auto numbers = numbersOf(value, 4, 4, form);
    // The file gives corner by corner, the field axis by axis: [0, 1, 4, 3] becomes x from 0 to 4
    // and y from 1 to 3. An area without width or height is refused below.
    field = {numbers[0], numbers[2], numbers[1], numbers[3]};
    if (field.lowX >= field.highX || field.lowY >= field.highY) expected(value, form);
}

void Settings::parse(const Value& value, Colour& field) {
    const std::string_view text = value.text;
    unsigned rgb = 0;
    if (text.size() != 7 || text[0] != '#' || !parseWhole(text.substr(1), rgb, 16)) {
        expected(value, "\"#rrggbb\" in quotes");
    }
    const auto channel = [rgb](unsigned shift) { return static_cast<float>((rgb >> shift) & 0xffU) / 255; };
    // "#ff8000" gives 1, 128 / 255 = 0.502 and 0. The text has no alpha, so the field keeps the
    // one it had.
    field = {channel(16), channel(8), channel(0), field.a};
}

}  // namespace engine
