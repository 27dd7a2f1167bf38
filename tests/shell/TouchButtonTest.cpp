/*
 * Presses one TouchButton with simulated fingers and compares two records: the messages that its
 * target object logs, and the button's own events, gathered as a string of 'v' for down, '^' for
 * up and '!' for pressed. The two can differ, since sliding off and on repeats events but not
 * messages. The fixture builds the scene first and then hooks itself to the button's events.
 */
#include "shell/TouchButton.h"
#include "tests/TestGame.h"

namespace timberkin {
namespace {

struct Listener : Component {
    Listener() {
        addStep("down", [this] { log("down"); });
        addStep("up", [this] { log("up"); });
        // Unlike the other two steps this one takes an argument, which lets a test see the number
        // that the button sends along.
        addStep("number", &Listener::number);
    }
    void number(int value) { log(concat("number ", value)); }
};

class Button : public testing::Test {
protected:
    static constexpr Vec2 kOn{0, 0};
    static constexpr Vec2 kOff{3, 0};
    // The values are places in the Sprite's collection below: home is 0, rate 1 and next 2.
    // Reordering the collection means reordering these.
    enum Face { kUp, kDown, kPressed };

    Button() {
        game.object("listener").add<Listener>();
        button.ButtonDownEvent.add([this](TouchButton&) { events += 'v'; });
        button.ButtonUpEvent.add([this](TouchButton&) { events += '^'; });
        button.ButtonPressedEvent.add([this](TouchButton&) { events += '!'; });
    }

    int face() { return game.object("button").get<Sprite>().spriteId(); }
    float scale() { return game.object("button").scale().x; }
    void slideTo(Vec2 point) {
        game.move(point);
        // Gives the swelling or shrinking time to end before the next move.
        game.wait(0.2);
    }

    TestScene game{R"(
- {name: listener}
- {name: cover, at: [9, 0], BoxCollider: {}}
- name: button
  scale: 2
  Sprite: {collection: [common/buttons/home, common/buttons/rate, common/buttons/next]}
  TouchButton: {targetObject: listener, TouchDown: down, TouchUp: up, buttonPressedSound: click,
                buttonUpSprite: home, buttonDownSprite: rate, buttonPressedSprite: next})"};
    // Has to stay below `game`, since members are initialised in the order of their declaration
    // and this one looks into the scene.
    TouchButton& button = game.object("button").get<TouchButton>();
    std::string events;
};

TEST_F(Button, SwellsThenTellsAndEndsAsItBegan) {
    game.press(kOn);
    // The message waits for the swelling, from scale 2 to 2.2, and so is not there yet in the
    // frame of the press.
    EXPECT_THAT(game.logged(), IsEmpty());
    game.wait(0.05);
    EXPECT_THAT(game.logged(), ElementsAre("down"));
    EXPECT_FLOAT_EQ(scale(), 2.2);
    EXPECT_EQ(face(), kDown);

    game.release();
    game.wait(0.05);
    EXPECT_THAT(game.logged(), ElementsAre("up"));
    EXPECT_THAT(game.heard(), ElementsAre("button"));
    EXPECT_EQ(scale(), 2);
    EXPECT_EQ(face(), kPressed);
    game.wait(0.3);
    EXPECT_EQ(face(), kUp);
    EXPECT_EQ(events, "v^!");
}

TEST_F(Button, WithoutScalingItAnswersInTheSameFrameWithItsNumber) {
    button.targetScale = 1;
    button.TouchDown = "number";
    button.ObjectNumber = 7;
    game.press(kOn);
    EXPECT_THAT(game.logged(), ElementsAre("number 7"));
}

TEST_F(Button, SlidingOffAndOnSendsNothingMoreAndLettingGoOffItIsNoPress) {
    game.press(kOn);
    slideTo(kOn);
    slideTo(kOff);
    slideTo(kOn);
    slideTo(kOff);
    game.release();
    game.wait(1);
    EXPECT_THAT(game.logged(), ElementsAre("down"));
    // Each slide off or on gives its event, but there is no '!' because the finger is lifted
    // outside.
    EXPECT_EQ(events, "v^v^");
    EXPECT_EQ(scale(), 2);
}

TEST_F(Button, IgnoresAFingerThatSlidesOnAndASecondFinger) {
    game.press(kOff);
    slideTo(kOn);
    EXPECT_EQ(events, "");
    // The first finger is still down after its slide. Of the two that land on the button now the
    // earlier one owns the press, so lifting the later one must not end it.
    game.press(kOn, 1);
    game.press(kOn, 2);
    game.release(2);
    game.wait(1);
    EXPECT_EQ(events, "v");
}

TEST_F(Button, IsBlockedOnlyByWhatLiesInFrontOfIt) {
    // A smaller z is nearer. A lead of 0.02 blocks the button, while one of 0.005 does not.
    game.object("cover").setPosition3({0, 0, -0.02});
    game.tap(kOn);
    EXPECT_THAT(game.logged(), IsEmpty());
    game.object("cover").setPosition3({0, 0, -0.005});
    game.tap(kOn);
    EXPECT_THAT(game.logged(), ElementsAre("down", "up"));
}

TEST_F(Button, DisablingLetsThePressFinishAndDeactivationEndsIt) {
    game.press(kOn);
    button.setEnabled(false);
    game.release();
    game.wait(1);
    game.tap(kOn);
    // The tap on the disabled button has added nothing to the press that was under way. The
    // exchange also empties the record for the second half.
    EXPECT_EQ(std::exchange(events, ""), "v^!");

    button.setEnabled(true);
    game.press(kOn);
    // This comes before the swelling is over, so not even the 'v' of this press is ever recorded.
    game.object("button").setActive(false);
    game.release();
    game.object("button").setActive(true);
    game.wait(1);
    EXPECT_EQ(events, "");
    game.tap(kOn);
    EXPECT_EQ(events, "v^!");
}

}  // namespace
}  // namespace timberkin
