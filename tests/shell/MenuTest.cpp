/*
 * Plays the way from the splash screen through the menu and the loading screen to the first scene,
 * and checks what can be pressed, heard and seen on the way. The Menu fixture starts right in the
 * menu, while the other tests begin with a fresh TestGame. Panels and buttons need time to arrive,
 * so most taps come after a wait.
 */
#include "shell/Persistent.h"
#include "tests/TestGame.h"

namespace timberkin {
namespace {

class Menu : public testing::Test {
protected:
    Menu() { game.load("mainmenu"); }

    // The result keeps the order of this list, not that of the scene, and a button that is not
    // listed here goes unnoticed.
    std::vector<std::string> pressable() {
        std::vector<std::string> names{"play", "rate", "PrivacyPolicies", "yes", "no", "CloseBtns", "tile"};
        std::erase_if(names, [this](const std::string& name) { return !game.canPress(name); });
        return names;
    }

    TestGame game;
};

TEST(Splash, LeadsToTheMenuAfterThreeSeconds) {
    TestGame game;
    // After exactly three seconds the splash screen is still there; the one frame after that
    // brings the menu.
    game.wait(3);
    EXPECT_EQ(game.scene(), "splash");
    EXPECT_TRUE(game.services().analytics.collecting);
    game.frame();
    EXPECT_EQ(game.scene(), "mainmenu");
}

TEST(Splash, AnAnalyticsServiceThatIsNotReadyIsLoggedAndStaysOff) {
    TestGame game;
    game.services().analytics.status = "Outdated";
    game.wait(1);
    EXPECT_FALSE(game.services().analytics.collecting);
    EXPECT_THAT(game.errors(), ElementsAre(HasSubstr("Outdated")));
}

TEST_F(Menu, PlayFillsTheBarAndOpensTheShop) {
    EXPECT_THAT(pressable(), ElementsAre("PrivacyPolicies"));
    game.wait(1.1);
    // Called to drop the sounds so far, so that the next check sees those of the tap alone.
    game.heard();
    game.tap("play");
    EXPECT_THAT(game.heard(), ElementsAre("click", "task"));
    EXPECT_THAT(pressable(), ElementsAre("PrivacyPolicies"));
    EXPECT_EQ(game.recorder().orientation, Orientation::landscapeLeft);

    game.wait(1.5);
    ASSERT_EQ(game.scene(), "scene20_Loading");
    game.wait(3 + kFrameTime);
    // Three of four seconds fill three quarters of the bar; the second waited below completes it
    // and opens the scene.
    EXPECT_FLOAT_EQ(game.object("fillBar").get<UiImage>().fillAmount, 0.75);
    game.wait(1);
    EXPECT_EQ(game.scene(), "scene1");
    EXPECT_THAT(game.recorder().take(Event::analytics),
                ElementsAre("level_start MainMenu", "level_end scene1"));
}

TEST_F(Menu, RateOpensTheStorePage) {
    game.wait(1.1);
    game.tap("rate");
    EXPECT_THAT(game.urls(),
                ElementsAre("https://store.example.com/store/apps/details?id=com.Quorvel.Timberkin"));
}

TEST_F(Menu, TheBackKeyAsksBeforeQuitting) {
    game.wait(1.1);
    game.back();
    game.wait(1.5);
    EXPECT_THAT(pressable(), ElementsAre("yes", "no"));
    game.tap("no");
    game.wait(1.5);
    EXPECT_THAT(pressable(), ElementsAre("play", "rate", "PrivacyPolicies"));
    EXPECT_FALSE(game.world().hasQuit());

    game.back();
    game.wait(1.5);
    game.tap("yes");
    EXPECT_TRUE(game.world().hasQuit());
}

TEST_F(Menu, ThePrivacyPanelRestsTheMenuAndTheBackKey) {
    game.wait(1.1);
    game.tap("PrivacyPolicies");
    game.back();
    // The same wait is long enough for the quit question in the test above, so its absence here
    // means that the key was ignored.
    game.wait(1.5);
    EXPECT_THAT(pressable(), ElementsAre("CloseBtns"));
    game.tap("CloseBtns");
    EXPECT_THAT(pressable(), ElementsAre("play", "rate", "PrivacyPolicies"));
}

TEST_F(Menu, OneTuneIsHeardAtATimeAlsoOnComingBack) {
    // The second round starts from a menu that was come back to, where a sound controller left
    // over from the first would show up in the count.
    for (int visit = 0; visit < 2; ++visit) {
        EXPECT_EQ(game.recorder().music, "menu_tune");
        game.load("scene1");
        EXPECT_EQ(game.recorder().music, "workshop_tune");
        EXPECT_EQ(game.world().running<BgSoundController>().size(), 1);
        game.load("mainmenu");
    }
}

TEST(Loading, ThePictureDependsOnTheNetwork) {
    for (const bool online : {false, true}) {
        TestGame game;
        game.recorder().online = online;
        game.load("scene20_Loading");
        EXPECT_EQ(game.object("loadingAd").get<UiImage>().enabled(), online);
        EXPECT_NE(game.object("loading").get<UiImage>().enabled(), online);
    }
}

}  // namespace
}  // namespace timberkin
