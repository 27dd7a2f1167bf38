#pragma once

#include "shell/Directions.h"

namespace timberkin {

// The tag of the things that are worth catching.
constexpr std::string_view kGoodCatch = "tag";

// On the bucket's front: scores whatever falls in, and moves the bar.
class collision1 : public Script {
public:
    void configure(Settings& settings) override;
    void onTriggerEnter(Object& other) override;

private:
    void keep(Object& tool);
    void refuse();
    void moveBar() const;

    float a = 0.3f;       // how far one thing moves the bar
    float sum = 0;        // the level that the bar is heading for; 1 is full
    Ref<RigidBody> Temp;  // a good catch turns its gravity off
};

}  // namespace timberkin
