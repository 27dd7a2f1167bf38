/*
 * Puts the MobileAds interface on top of a HouseNetwork that it shares and does not own. Both
 * full-screen kinds go through one private loader and differ only in the test unit they are
 * compared with.
 */
#pragma once

#include "platform/services/MobileAds.h"
#include "platform/services/local/HouseNetwork.h"

namespace services {

// Serves a house picture for each test unit id. Any other load fails.
class HouseMobileAds : public MobileAds {
public:
    explicit HouseMobileAds(HouseNetwork& network) : network_(network) {}

    // The loads compare their unit id with these, so a changed id here changes what is served.
    TestUnits testUnits() const override { return {"house-banner", "house-interstitial", "house-rewarded"}; }
    void initialize(std::function<void(const std::string&)> onComplete) override;
    void runOnMainThread(std::function<void()> action) override;
    void loadInterstitial(const std::string& unitId, LoadCallback onLoad) override;
    void loadRewarded(const std::string& unitId, LoadCallback onLoad) override;
    std::shared_ptr<BannerAd> createBanner(const std::string& unitId, BannerSize size,
                                           BannerPosition position) override;

private:
    void loadFullScreen(const std::string& unitId, const std::string& testUnit, LoadCallback onLoad);

    HouseNetwork& network_;
};

}  // namespace services
