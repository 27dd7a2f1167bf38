#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/Value.h"

namespace content {

// Each use of an anchor is a copy of it, and each include a copy of its file with its parameters filled in,
// so a few short lines can stand for millions of values. The biggest scene, with all that it includes, holds
// about 1,500 values and 13,000 characters.
inline constexpr int kMostValues = 100'000;
inline constexpr int kMostCharacters = 1'000'000;

// Adds the values in `value`, itself and all in it, and the characters of their keys and texts.
void count(const engine::Value& value, std::int64_t& values, std::int64_t& characters);

// How much text and how many values there are so far, in a file or in a whole scene. Each is counted before
// it is made, so that going past a bound costs no more time or memory than reaching it.
class Budget {
public:
    // `filledIn` says what has been filled in when the count is made: "every anchor is", say.
    explicit Budget(std::string filledIn) : filledIn_(std::move(filledIn)) {}

    // `at` is where the values come from; either count may be negative, for what a copy takes the place of.
    void spend(const engine::Value& at, std::int64_t values, std::int64_t characters);

    // A whole value, with everything in it.
    void spend(const engine::Value& at, const engine::Value& copy);

private:
    std::string filledIn_;
    std::int64_t values_ = 0;
    std::int64_t characters_ = 0;
};

}  // namespace content
