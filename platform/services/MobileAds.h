#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/engine/Signal.h"

// A network that serves banners, interstitials and rewarded ads by unit id. Every answer comes in a later
// frame.

namespace services {

enum class BannerSize { Banner, SmartBanner, MediumRectangle };
enum class BannerPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

class BannerAd {
public:
    virtual ~BannerAd() = default;

    // Once loaded, a banner appears by itself.
    virtual void load() = 0;
    virtual void show() = 0;
    virtual void hide() = 0;
    virtual void destroy() = 0;

    engine::Signal<> loaded;
};

// An interstitial or a rewarded ad. It can be shown once.
class FullScreenAd {
public:
    virtual ~FullScreenAd() = default;

    virtual bool canShow() const = 0;

    // `onReward` runs if a rewarded ad is watched to its end.
    virtual void show(std::function<void()> onReward) = 0;
    virtual void destroy() = 0;

    engine::Signal<> closed;
};

class MobileAds {
public:
    // Gets an ad, or null and the reason.
    using LoadCallback = std::function<void(std::shared_ptr<FullScreenAd> ad, const std::string& error)>;

    // The unit ids for which the network serves test ads.
    struct TestUnits {
        std::string banner;
        std::string interstitial;
        std::string rewarded;
    };

    virtual ~MobileAds() = default;

    virtual TestUnits testUnits() const = 0;

    // `onComplete` may come on another thread; runOnMainThread leads back, in the next frame.
    virtual void initialize(std::function<void(const std::string& status)> onComplete) = 0;
    virtual void runOnMainThread(std::function<void()> action) = 0;

    virtual void loadInterstitial(const std::string& unitId, LoadCallback onLoad) = 0;
    virtual void loadRewarded(const std::string& unitId, LoadCallback onLoad) = 0;
    virtual std::shared_ptr<BannerAd> createBanner(const std::string& unitId, BannerSize size,
                                                   BannerPosition position) = 0;
};

}  // namespace services
