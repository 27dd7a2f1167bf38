#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/services/MobileAds.h"
#include "platform/services/VideoAds.h"
#include "shell/Persistent.h"

namespace timberkin {

enum class AdSizes { Banner, SmartBanner };

// Owns all advertising: starts both services, keeps every ad loaded, and picks the one to show. The game
// reaches it through ZelkAdHandler. Every outcome goes to the log, and none back to the game.
class AdCalls : public Persistent<AdCalls>, services::VideoAdsListener {
public:
    using Action = std::function<void()>;

    void initializeSDK();

    void ShowBanner();
    void RemoveBanner();

    // The medium rectangle. Both do nothing until it has loaded.
    void showBigBanner();
    void hideBigBanner();

    // The first of the three slots that is ready, or else the video placement.
    void showInterstitial();
    void showVideoInterstitial();

    void ShowRewardedAd(Action Success, Action Fail);
    void showVideoRewarded() { ShowRewardedAd(successAction, failAction); }

    void configure(Settings& settings) override;

private:
    using FullScreen = std::shared_ptr<services::FullScreenAd>;
    using Banner = std::shared_ptr<services::BannerAd>;

    void onStart() override;
    void initComplete(const std::string& status);

    void RequestInterstitial1() { requestInterstitial("ad1", interstitial1, AdUnit_Interstitial_Android); }
    void RequestInterstitial2() { requestInterstitial("ad2", interstitial2, AdUnit_Interstitial2_Android); }
    void RequestInterstitial3() { requestInterstitial("ad3", interstitial3, AdUnit_Interstitial3_Android); }
    void RequestBanner1() { requestBanner(1, bannerView1, AdUnit_Banner_Android1, _bannerPosition1); }
    void RequestBanner2() { requestBanner(2, bannerView2, AdUnit_Banner_Android2, _bannerPosition2); }
    void RequestBigBanner();
    void BigBannerAdLoaded();
    void CreateAndLoadRewardedAd();
    void loadVideoInterstitial();
    void loadVideoRewarded();

    void requestInterstitials();
    void requestInterstitial(const std::string& name, FullScreen& slot, const std::string& unitId);
    void requestBanner(int number, Banner& view, const std::string& unitId,
                       services::BannerPosition position);
    void giveReward() const;

    // Runs calls into a service, and logs what they throw. False if they did.
    bool guarded(const Action& calls) const;

    void OnInitializationComplete() override;
    void OnInitializationFailed(Text error, Text message) override;
    void OnVideoAdLoaded(Text placementId) override;
    void OnVideoAdFailedToLoad(Text placementId, Text error, Text message) override;
    void OnVideoAdShowStart(Text placementId) override;
    void OnVideoAdShowClick(Text placementId) override;
    void OnVideoAdShowFailure(Text placementId, Text error, Text message) override;
    void OnVideoAdShowComplete(Text placementId, services::CompletionState completionState) override;

    // Settings.
    std::string VideoAdsIdAndroid;
    std::string myRewPlacementId = "Rewarded_Android";
    std::string myIntPlacementId = "Interstitial_Android";
    std::string AdUnit_Interstitial_Android;
    std::string AdUnit_Interstitial2_Android;
    std::string AdUnit_Interstitial3_Android;
    std::string AdUnit_Banner_Android1;
    std::string AdUnit_Banner_Android2;
    std::string AdUnit_Big_Banner_Android;
    std::string AdUnit_Rewarded_Android;
    AdSizes _bannerType = AdSizes::Banner;
    services::BannerPosition _bannerPosition1{};
    services::BannerPosition _bannerPosition2{};
    bool TestAds = false;
    bool TwoBanners = false;

    FullScreen interstitial1;
    FullScreen interstitial2;
    FullScreen interstitial3;
    FullScreen rewardedAd;
    Banner bannerView1;
    Banner bannerView2;
    Banner BigBannerView;
    bool isRewardedAdLoaded = false;
    bool isBigBannerLoaded = false;
    Action successAction;
    Action failAction;

    // Owns nothing: the video service watches it to learn when this object has gone.
    std::shared_ptr<VideoAdsListener> listener_{static_cast<VideoAdsListener*>(this),
                                                [](VideoAdsListener*) {}};
};

}  // namespace timberkin
