/*
 * Feeds hand-made SDL events to sdl::Events and reads back, through the Input given to it, which
 * touches are down and where on the stage. Each reading begins a new input frame, so the events
 * must come before it. The pacer is tested apart, with times in seconds passed in.
 */
#include "platform/sdl/Events.h"
#include "platform/sdl/Pacer.h"
#include "tests/TestGame.h"

namespace timberkin {
namespace {

class SdlEvents : public testing::Test {
protected:
    // Twice as wide as the stage, so a quarter of it is margin on each side.
    static constexpr SDL_Point kWindow{2048, 640};

    void mouseDown(Uint32 device, int x, int y) {
        SDL_Event event{SDL_MOUSEBUTTONDOWN};
        event.button.which = device;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.x = x;
        event.button.y = y;
        events.handle(event, kWindow);
    }
    void fingerDown(SDL_TouchID device, SDL_FingerID finger, Vec2 share) {
        SDL_Event event{SDL_FINGERDOWN};
        event.tfinger.touchId = device;
        event.tfinger.fingerId = finger;
        event.tfinger.x = share.x;
        event.tfinger.y = share.y;
        events.handle(event, kWindow);
    }
    std::vector<Vec2> pointsHeld() {
        input.beginFrame();
        std::vector<Vec2> points;
        for (const Touch& touch : input.touches()) {
            if (touch.down()) points.push_back(touch.screen);
        }
        return points;
    }

    // Declared before the events, which are constructed from it.
    Input input;
    sdl::Events events{input};
};

TEST_F(SdlEvents, EachTouchCountsOnceAndLandsOnTheStage) {
    fingerDown(1, 5, {0.25, 0});
    // SDL's mouse copy of the finger above, at the same point: 0.25 of 2048 is pixel 512.
    mouseDown(SDL_TOUCH_MOUSEID, 512, 0);
    fingerDown(1, 6, {0.5, 0.75});
    // 100 pixels right of the window's centre and 100 above it, which is (1, 1) at 100 pixels a
    // unit.
    mouseDown(0, 1124, 220);
    fingerDown(SDL_MOUSE_TOUCHID, 0, {0.55, 0.34});
    EXPECT_THAT(pointsHeld(), ElementsAre(IsAt(-5.12, 3.2), IsAt(0, -1.6), IsAt(1, 1)));
}

TEST_F(SdlEvents, TheBackgroundLetsGoOfAHeldFinger) {
    fingerDown(1, 5, {0.5, 0.5});
    EXPECT_EQ(pointsHeld().size(), 1);
    events.handle({SDL_APP_WILLENTERBACKGROUND}, kWindow);
    EXPECT_TRUE(events.inBackground());
    events.handle({SDL_APP_DIDENTERFOREGROUND}, kWindow);
    EXPECT_FALSE(events.inBackground());
    EXPECT_THAT(pointsHeld(), IsEmpty());
}

TEST(Pacer, GivesSixtyFramesASecondOnAnyDisplayAndDropsAStall) {
    for (const int hertz : {25, 60, 144}) {
        sdl::Pacer pacer(0);
        int frames = 0;
        for (int picture = 0; picture <= hertz; ++picture) frames += pacer.framesDue(1.0 * picture / hertz);
        // One frame at time 0 and 60 more by the end of the second.
        EXPECT_EQ(frames, 61) << hertz;
        // Nine seconds after the last call, 540 frames' worth, a single one is given.
        EXPECT_EQ(pacer.framesDue(10), 1);
    }
}

}  // namespace
}  // namespace timberkin
