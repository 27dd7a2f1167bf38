#pragma once

#include <map>
#include <string>

#include <glm/geometric.hpp>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tools/driver/Driver.h"
#include "tools/player/CarefulPlayer.h"

namespace timberkin {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::IsSupersetOf;
using testing::Not;
using testing::UnorderedElementsAre;

// Files, by their path within the content folder, that stand in for shipped ones or add to them.
using Files = std::map<std::string, std::string>;
content::FileReader shippedContentWith(Files files);

// A Driver for tests. An error line that the test has not collected with errors() fails it.
class TestGame : public Driver {
public:
    TestGame() = default;
    explicit TestGame(Files files) : Driver(shippedContentWith(std::move(files))) {}
    ~TestGame() { EXPECT_THAT(errors(), IsEmpty()); }

    // The numbers of the step flags that are set.
    static std::vector<int> flagsSet();
};

// A game that has had the first frame of a small scene of the test's own: a camera and these objects.
class TestScene : public TestGame {
public:
    explicit TestScene(const std::string& objects);
};

// EXPECT_THAT(game.position("saw"), IsAt(3.206, 0.54611));
MATCHER_P2(IsAt, x, y, "") {
    return glm::distance(arg, Vec2(x, y)) < 1e-3f;
}
MATCHER_P(IsAt, point, "") {
    return glm::distance(arg, Vec2(point)) < 1e-3f;
}

}  // namespace timberkin

namespace glm {

inline void PrintTo(const vec2& point, std::ostream* out) {
    *out << '(' << point.x << ", " << point.y << ')';
}

}  // namespace glm
