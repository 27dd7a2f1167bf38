/*
 * Loads, shows and replaces banners, interstitials and rewarded ads from two services: mobile ads
 * first, with video ads as the fallback for full-screen ones. Settings come first, then the switch
 * to test units, then the start of both services; loading begins once a service reports that it
 * has started. Full-screen mobile ads sit in slots that are refilled when their ad closes, while
 * video placements are reloaded when a video ends. The reward actions are kept as members, because
 * either service may report the earned reward long after the show call has returned.
 */
#include "shell/AdCalls.h"

#include "platform/services/Services.h"

namespace timberkin {
namespace {

using services::BannerPosition;
using services::BannerSize;

services::MobileAds& mobileAds() {
    return services::Services::current().mobileAds;
}
services::VideoAds& videoAds() {
    return services::Services::current().videoAds;
}

void readPosition(Settings& settings, std::string_view key, BannerPosition& position) {
    settings.choose(key, position,
                    {"Top", "Bottom", "TopLeft", "TopRight", "BottomLeft", "BottomRight", "Center"});
}

template <class Ad>
void discard(std::shared_ptr<Ad>& slot) {
    // The slot is emptied before destroy runs, so code that destroy sets off finds no ad there. An
    // empty slot is left alone.
    if (slot) std::exchange(slot, nullptr)->destroy();
}

}  // namespace

// --- Starting ---

void AdCalls::configure(Settings& settings) {
    settings.read("VideoAdsIdAndroid", VideoAdsIdAndroid);
    settings.read("myRewPlacementId", myRewPlacementId);
    settings.read("myIntPlacementId", myIntPlacementId);
    settings.read("AdUnit_Interstitial_Android", AdUnit_Interstitial_Android);
    settings.read("AdUnit_Interstitial2_Android", AdUnit_Interstitial2_Android);
    settings.read("AdUnit_Interstitial3_Android", AdUnit_Interstitial3_Android);
    settings.read("AdUnit_Banner_Android1", AdUnit_Banner_Android1);
    settings.read("AdUnit_Banner_Android2", AdUnit_Banner_Android2);
    settings.read("AdUnit_Big_Banner_Android", AdUnit_Big_Banner_Android);
    settings.read("AdUnit_Rewarded_Android", AdUnit_Rewarded_Android);
    settings.choose("_bannerType", _bannerType, {"Banner", "SmartBanner"});
    readPosition(settings, "_bannerPosition1", _bannerPosition1);
    readPosition(settings, "_bannerPosition2", _bannerPosition2);
    settings.read("TestAds", TestAds);
    settings.read("TwoBanners", TwoBanners);
}

// Test units overwrite whatever configure read, so this must run after it and before the first
// request. The video placements keep their ids; that service is told of test mode through the flag
// passed to initialize.
void AdCalls::onStart() {
    if (!TestAds) return;
    const auto test = mobileAds().testUnits();
    AdUnit_Interstitial_Android = AdUnit_Interstitial2_Android = AdUnit_Interstitial3_Android =
        test.interstitial;
    AdUnit_Banner_Android1 = AdUnit_Banner_Android2 = AdUnit_Big_Banner_Android = test.banner;
    AdUnit_Rewarded_Android = test.rewarded;
}

// The two services start independently and may finish in either order. Mobile ads continue in
// initComplete, video ads in OnInitializationComplete.
void AdCalls::initializeSDK() {
    mobileAds().initialize(whileAlive([this](const std::string& status) { initComplete(status); }));
    videoAds().initialize(VideoAdsIdAndroid, TestAds, listener_);
}

void AdCalls::initComplete(const std::string& /*status*/) {
    // The requests are handed to the main thread instead of being made from within the completion
    // callback.
    mobileAds().runOnMainThread(whileAlive([this] {
        CreateAndLoadRewardedAd();
        requestInterstitials();
        RequestBanner1();
        RequestBigBanner();
        if (TwoBanners) RequestBanner2();
    }));
}

// Returns false only if a std::exception was caught; an early return inside the calls still counts
// as true. Callbacks that the calls register and that run later are outside this try block.
bool AdCalls::guarded(const Action& calls) const {
    try {
        calls();
        return true;
    } catch (const std::exception& error) {
        log(error.what());
        return false;
    }
}

// --- Banners ---

void AdCalls::ShowBanner() {
    RequestBanner1();
    if (TwoBanners) RequestBanner2();
}

void AdCalls::RemoveBanner() {
    guarded([this] {
        if (bannerView1) bannerView1->destroy();
        if (bannerView2) bannerView2->destroy();
    });
}

void AdCalls::requestBanner(int number, Banner& view, const std::string& unitId, BannerPosition position) {
    log(concat("Banner Ad ", number, " Req"));
    // The old banner goes before the new one is made, so repeated requests replace a banner
    // instead of stacking a second one over it.
    discard(view);
    const auto size = _bannerType == AdSizes::SmartBanner ? BannerSize::SmartBanner : BannerSize::Banner;
    view = mobileAds().createBanner(unitId, size, position);
    view->load();
}

void AdCalls::RequestBigBanner() {
    log("Big Banner Ad Req");
    BigBannerView = mobileAds().createBanner(AdUnit_Big_Banner_Android, BannerSize::MediumRectangle,
                                             BannerPosition::BottomLeft);
    // The handler is added before load, so that even a load that ends at once is noticed.
    BigBannerView->loaded.add(whileAlive([this] { BigBannerAdLoaded(); }));
    BigBannerView->load();
}

void AdCalls::BigBannerAdLoaded() {
    log("Big Banner Ad Loaded");
    // A loaded big banner is hidden straight away and waits for showBigBanner.
    BigBannerView->hide();
    isBigBannerLoaded = true;
}

void AdCalls::showBigBanner() {
    // The flag also guards the pointer, which is null until the first request. A call that comes
    // before loading has ended is not remembered.
    if (isBigBannerLoaded) BigBannerView->show();
}

void AdCalls::hideBigBanner() {
    if (isBigBannerLoaded) BigBannerView->hide();
}

// --- Interstitials ---

void AdCalls::requestInterstitials() {
    RequestInterstitial1();
    RequestInterstitial2();
    RequestInterstitial3();
}

// A slot whose load fails stays empty until showInterstitial finds none ready.
void AdCalls::requestInterstitial(const std::string& name, FullScreen& slot, const std::string& unitId) {
    discard(slot);
    log("Loading the interstitial " + name + ".");
    // Name and unit id are copied, since the arguments may be gone by the time the ad closes. The
    // slot is held by reference, so it must live as long as this object. Closing the ad requests
    // the next one for the same slot.
    const auto onClosed = whileAlive([this, name, &slot, unitId] {
        log("Interstitial " + name + " full screen content closed.");
        requestInterstitial(name, slot, unitId);
    });
    mobileAds().loadInterstitial(
        unitId, whileAlive([this, name, &slot, onClosed](FullScreen ad, Text error) {
            // An ad that arrives together with an error text counts as failed too.
            if (!ad || !error.empty())
                return logError("interstitial " + name + " failed to load an ad with error : " + error);
            log("Interstitial " + name + " loaded with response : ");
            slot = std::move(ad);
            slot->closed.add(onClosed);
        }));
}

void AdCalls::showInterstitial() {
    guarded([this] {
        // The list holds copies of the shared pointers, so the ad stays alive during show even if
        // its slot is emptied. The first ready slot wins: with 1 empty and 2 and 3 ready, 2 is
        // shown and the return skips everything below. Its closed handler then refills it.
        for (const FullScreen& slot : {interstitial1, interstitial2, interstitial3}) {
            if (slot && slot->canShow()) return slot->show(nullptr);
        }
        if (videoAds().isInitialized()) {
            videoAds().show(myIntPlacementId, listener_);
        } else {
            log("No Interstital was Loaded");
            loadVideoInterstitial();
        }
        // Reached only when no slot was ready, so all three are requested anew, even if a video is
        // being shown.
        requestInterstitials();
        log("No mobile-ads interstitial was loaded");
    });
}

void AdCalls::showVideoInterstitial() {
    guarded([this] {
        if (!videoAds().isInitialized()) return;
        log("Showing the video interstitial of game " + VideoAdsIdAndroid);
        videoAds().show(myIntPlacementId, listener_);
    });
}

// --- Rewarded ads ---

void AdCalls::CreateAndLoadRewardedAd() {
    discard(rewardedAd);
    log("Loading the rewarded ad.");
    mobileAds().loadRewarded(
        AdUnit_Rewarded_Android, whileAlive([this](FullScreen ad, Text error) {
            // The flag changes only when a load ends. While a replacement is loading it keeps its
            // last value, though the slot is already empty.
            isRewardedAdLoaded = ad && error.empty();
            if (!isRewardedAdLoaded)
                return logError("Rewarded ad failed to load an ad with error : " + error);
            log("Rewarded ad loaded with response : ");
            rewardedAd = std::move(ad);
            rewardedAd->closed.add(whileAlive([this] {
                CreateAndLoadRewardedAd();
                log("Rewarded ad full screen content closed.");
            }));
        }));
}

void AdCalls::ShowRewardedAd(Action Success, Action Fail) {
    // Stored because the reward comes later, through the ad's callback or OnVideoAdShowComplete. A
    // new call replaces the previous pair.
    successAction = std::move(Success);
    failAction = std::move(Fail);
    log("Adcall Show Rewarded Video Called");
    const bool wentWell = guarded([this] {
        if (isRewardedAdLoaded) {
            // The flag can still be true from the previous ad during a reload, so the pointer is
            // checked before it is used.
            if (!rewardedAd || !rewardedAd->canShow()) return;
            rewardedAd->show(whileAlive([this] {
                giveReward();
                log("Rewarded Ad Reward Given");
            }));
            return log("Showing the rewarded ad");
        }
        log("The rewarded ad is not loaded");
        if (videoAds().isInitialized()) {
            videoAds().show(myRewPlacementId, listener_);
            return log("Showing the rewarded video");
        }
        if (failAction) failAction();
        CreateAndLoadRewardedAd();
        log("No rewarded ad can be shown");
    });
    if (!wentWell) log("Inside Show Rewarded Exception");
}

// Both services' rewards end here; an empty action is allowed.
void AdCalls::giveReward() const {
    if (successAction) successAction();
}

// --- The video service ---

void AdCalls::loadVideoInterstitial() {
    videoAds().load(myIntPlacementId, listener_);
}

void AdCalls::loadVideoRewarded() {
    videoAds().load(myRewPlacementId, listener_);
}

// Loads both placements up front; from then on OnVideoAdShowComplete reloads whichever one has
// ended.
void AdCalls::OnInitializationComplete() {
    loadVideoInterstitial();
    loadVideoRewarded();
    log("Video ads have started");
}

void AdCalls::OnInitializationFailed(Text error, Text message) {
    log(concat("Video ads failed to start: ", error, ": ", message));
}

void AdCalls::OnVideoAdLoaded(Text placementId) {
    log("Video ad loaded: " + placementId);
}

void AdCalls::OnVideoAdFailedToLoad(Text placementId, Text error, Text message) {
    log(concat("Video ad failed to load: ", placementId, ": ", error, ": ", message));
}

void AdCalls::OnVideoAdShowStart(Text placementId) {
    log("Video ad started: " + placementId);
}

void AdCalls::OnVideoAdShowClick(Text placementId) {
    log("Video ad clicked: " + placementId);
}

void AdCalls::OnVideoAdShowFailure(Text placementId, Text error, Text message) {
    log(concat("Video ad failed to show: ", placementId, ": ", error, ": ", message));
}

// A skipped video earns nothing, but it is used up all the same.
void AdCalls::OnVideoAdShowComplete(Text placementId, services::CompletionState completionState) {
    // The two placement ids must differ: if they were equal, this branch would take rewarded
    // videos as well and no reward would be given.
    if (placementId == myIntPlacementId) {
        loadVideoInterstitial();
        log("Loading the next video interstitial");
    } else if (placementId == myRewPlacementId) {
        if (completionState == services::CompletionState::completed) giveReward();
        loadVideoRewarded();
        log("Loading the next rewarded video");
    }
    log("Video ad ended: " + placementId);
}

}  // namespace timberkin
