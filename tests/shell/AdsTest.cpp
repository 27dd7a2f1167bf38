/*
 * Drives the game's ads against a network whose replies each test scripts. A test queues replies
 * by id, opens the menu so that the first ads load, then asks for ads directly or by way of the
 * loading scene, and checks what was shown and logged. Replies are used up in the order of the
 * requests, so they are queued before the menu opens, unless they are meant for a later reload.
 * The last test changes the shipped settings instead.
 */
#include <algorithm>
#include <deque>

#include "shell/AdCalls.h"
#include "shell/ZelkAdHandler.h"
#include "tests/TestGame.h"

namespace timberkin {
namespace {

using Reply = services::HouseNetwork::Reply;

const Reply kFails{.error = "no fill"};
const Reply kLate{.seconds = 5};

class Ads : public testing::Test {
protected:
    Ads() {
        game.services().adNetwork.replyTo = [this](const std::string& what) {
            // An id not asked for before gets an empty queue here, and an empty queue means a
            // default reply, which succeeds at once.
            auto& queue = replies[what];
            if (queue.empty()) return Reply{};
            Reply next = queue.front();
            queue.pop_front();
            return next;
        };
    }

    void openMenu() {
        game.load("mainmenu");
        game.wait(0.5);
        // Reading empties these records, so a test sees only what follows the menu. Errors are
        // left for it to read.
        adsShown();
        game.logged();
    }
    std::vector<std::string> adsShown() { return game.recorder().take(Event::ad); }

    void beginLoading() {
        game.state().sceneNumber = "scene1";
        game.load("scene20_Loading");
    }

    // Asks for an interstitial, sits it out, and gives the log.
    std::vector<std::string> watchInterstitial() {
        ZelkAdHandler::showSuccessInterstitial();
        game.wait(2.5);
        return game.logged();
    }

    TestGame game;
    std::map<std::string, std::deque<Reply>> replies;  // the next ones for each id; then all goes well
};

TEST_F(Ads, OddLoadsShowAnInterstitialThatIsGoneBeforePlay) {
    openMenu();
    for (int load = 1; load <= 4; ++load) {
        beginLoading();
        game.wait(2);
        EXPECT_EQ(game.exists("adFullScreen"), load % 2 == 1);
        EXPECT_THAT(adsShown(), Contains("mrec"));
        game.wait(2);
        EXPECT_EQ(game.scene(), "scene1");
        EXPECT_FALSE(game.exists("adFullScreen"));
        EXPECT_FALSE(game.object("adRectangle").active());
    }
}

TEST_F(Ads, AnInterstitialSwallowsTouchesUntilItIsClosed) {
    openMenu();
    game.wait(1);
    ZelkAdHandler::showSuccessInterstitial();
    game.tap("rate");
    EXPECT_THAT(game.urls(), IsEmpty());
    game.tap("adClose");
    game.tap("rate");
    EXPECT_EQ(game.urls().size(), 1);
}

TEST_F(Ads, TheFirstSlotThatIsReadyIsShownAndThenRefilled) {
    // In the order of the requests: ad1 fails, ad2 and ad3 load, and ad2's reload takes 5 seconds.
    // So the second watch falls to ad3, and after the wait ad2 is ready and comes before ad3
    // again.
    replies["house-interstitial"] = {kFails, {}, {}, kLate};
    openMenu();
    EXPECT_THAT(game.errors(), ElementsAre("interstitial ad1 failed to load an ad with error : no fill"));
    EXPECT_THAT(watchInterstitial(),
                ElementsAre("Interstitial ad2 full screen content closed.", "Loading the interstitial ad2."));
    EXPECT_THAT(watchInterstitial(), Contains("Interstitial ad3 full screen content closed."));
    game.wait(5);
    EXPECT_THAT(watchInterstitial(), Contains("Interstitial ad2 full screen content closed."));
}

TEST_F(Ads, WithNoSlotReadyTheVideoStandsInAndAllAreLoadedAnew) {
    // One failure for each slot; the queue is then empty, so the reloads after the video succeed.
    replies["house-interstitial"] = {kFails, kFails, kFails};
    openMenu();
    EXPECT_EQ(game.errors().size(), 3);
    EXPECT_THAT(watchInterstitial(),
                IsSupersetOf({"Video ad ended: Interstitial_Android", "Video ad loaded: Interstitial_Android",
                              "Interstitial ad3 loaded with response : "}));
    EXPECT_THAT(adsShown(), ElementsAre("interstitial"));
}

TEST_F(Ads, WithNeitherServiceNothingIsShownAndTheBarRunsOn) {
    // A start of 100 seconds outlasts the test, so the mobile service is not ready at any point in
    // it.
    replies["mobile ads"] = {{.seconds = 100}};
    replies["video ads"] = {kFails};
    openMenu();
    beginLoading();
    game.wait(4);
    EXPECT_THAT(game.logged(), Contains("No Interstital was Loaded"));
    EXPECT_THAT(adsShown(), IsEmpty());
    EXPECT_EQ(game.scene(), "scene1");
}

TEST_F(Ads, ALateRectangleWaitsForTheNextLoad) {
    // The rectangle gets the third reply, a second late. It has arrived by 1.5 s, yet that load
    // shows nothing; the next one shows it at once.
    replies["house-banner"] = {{}, {}, {.seconds = 1}};
    openMenu();
    beginLoading();
    game.wait(1.5);
    EXPECT_THAT(adsShown(), IsEmpty());
    beginLoading();
    EXPECT_THAT(adsShown(), ElementsAre("mrec"));
}

TEST_F(Ads, TheServicesStartOnceAndEachBannerReplacesTheLast) {
    openMenu();
    game.load("mainmenu");
    game.wait(1);
    EXPECT_THAT(game.logged(), ElementsAre("Banner Ad 1 Req"));
    ZelkAdHandler::hideBanner();
    EXPECT_FALSE(game.exists("adBanner"));
}

TEST_F(Ads, OnlyARewardedAdWatchedToItsEndEarnsTheReward) {
    openMenu();
    int rewards = 0;
    // Goes 0, 1, 1, 2 over the four rounds, as a skipped ad adds nothing.
    int earned = 0;
    // The mobile service's rewarded ad first. Its last reload fails, and the video stands in for it.
    for (const bool video : {false, true}) {
        for (const bool skip : {true, false}) {
            SCOPED_TRACE(concat(video ? "video" : "mobile", skip ? ", skipped" : ", watched"));
            // The ad about to be watched is already loaded, so this failure meets the reload after
            // it.
            if (!video && !skip) replies["house-rewarded"] = {kFails};
            AdCalls::instance->ShowRewardedAd([&] { ++rewards; }, nullptr);
            if (skip) game.tap("adClose");
            game.wait(3);
            if (!skip) ++earned;
            EXPECT_EQ(rewards, earned);
            const auto log = game.logged();
            EXPECT_THAT(log,
                        Contains(video ? "Video ad loaded: Rewarded_Android" : "Loading the rewarded ad."));
            EXPECT_EQ(std::ranges::count(log, "Rewarded Ad Reward Given"), !video && !skip ? 1 : 0);
        }
        if (!video) {
            EXPECT_THAT(game.errors(), ElementsAre(HasSubstr("Rewarded ad failed to load")));
        }
    }
}

TEST(RealAds, CannotLoadInThisBuild) {
    std::string settings = *shippedContent()("scenes/shell/ads.yaml", content::kWholeFile);
    // The text replaced is 13 characters long. Were it absent, find would give npos and replace
    // would throw, so the test can't run on unchanged settings.
    settings.replace(settings.find("TestAds: true"), 13, "TestAds: false");
    TestGame game(Files{{"scenes/shell/ads.yaml", settings}});
    ASSERT_TRUE(playUntil(game, "scene1"));
    EXPECT_THAT(game.recorder().take(Event::ad), IsEmpty());
    // Each also passes on an empty list, hence the check that there are errors at all.
    EXPECT_THAT(game.errors(), testing::AllOf(Not(IsEmpty()), testing::Each(HasSubstr("failed to load"))));
}

}  // namespace
}  // namespace timberkin
