/*
 * Keeps running totals and fails at the place given once either passes its bound; a whole value is
 * measured through its tree first, then spent as one sum.
 */
#include "platform/content/Budget.h"

#include "platform/engine/Text.h"

namespace content {

// Adds to the totals it is given and never resets them, so the caller sets where they start.
void count(const engine::Value& value, std::int64_t& values, std::int64_t& characters) {
    ++values;
    characters += static_cast<std::int64_t>(value.key.size() + value.text.size());
    for (const engine::Value& item : value.items) count(item, values, characters);
}

void Budget::spend(const engine::Value& at, std::int64_t values, std::int64_t characters) {
    values_ += values;
    characters_ += characters;
    // Reaching the bound is allowed: 100,000 values pass and 100,001 fail.
    if (values_ > kMostValues) {
        at.fail(engine::concat("more than ", kMostValues, " values once ", filledIn_, " filled in"));
    }
    if (characters_ > kMostCharacters) {
        at.fail(engine::concat("more than ", kMostCharacters, " characters of text once ", filledIn_,
                               " filled in"));
    }
}

void Budget::spend(const engine::Value& at, const engine::Value& copy) {
    std::int64_t values = 0;
    std::int64_t characters = 0;
    count(copy, values, characters);
    spend(at, values, characters);
}

}  // namespace content
