/*
 * Answers ad requests with pictures from the game's own Billboard. A load goes through
 * HouseNetwork, whose answer comes later from the mailbox. Success gives a banner object or a
 * full-screen ad that can be shown once; failure gives a log line for a banner and an error to the
 * callback for the rest. Both ad classes put a shared pointer to themselves in their pending
 * callbacks, so the caller may drop its own meanwhile.
 */
#include "platform/services/local/HouseMobileAds.h"

namespace services {
namespace {

using engine::Event;

class HouseBanner : public BannerAd, public std::enable_shared_from_this<HouseBanner> {
public:
    struct Order {
        std::string unitId;
        bool testAd;
        BannerSize size;
        BannerPosition position;
    };

    HouseBanner(HouseNetwork& network, Order order) : network_(network), order_(std::move(order)) {}

    void load() override {
        // shared_from_this() needs a banner that a shared_ptr already owns, as createBanner()
        // makes it.
        network_.load(order_.unitId, order_.testAd,
                      [self = shared_from_this()](const std::string& error) { self->arrive(error); });
    }
    void show() override {
        // Before the load has landed this only clears the flag. The event is recorded only as the
        // object goes from inactive to active, so repeated calls count once.
        hidden_ = false;
        if (!object_ || object_->active()) return;
        object_->setActive(true);
        network_.world.record(Event::ad, order_.size == BannerSize::MediumRectangle ? "mrec" : "banner");
    }
    void hide() override {
        hidden_ = true;
        if (object_) object_->setActive(false);
    }
    void destroy() override {
        destroyed_ = true;
        if (object_) object_->destroy();
    }

private:
    void arrive(const std::string& error) {
        // An answer that comes after destroy() must not build a banner, and a second load must not
        // replace the first one's object.
        if (destroyed_ || object_) return;
        if (!error.empty()) return network_.world.record(Event::log, "A banner failed to load: " + error);
        object_ = &network_.billboard()->makeBanner(order_.size, order_.position);
        loaded.raise();
        // A hide() made while the load was under way holds.
        if (!hidden_) show();
    }

    HouseNetwork& network_;
    Order order_;
    engine::Ref<engine::Object> object_;
    bool hidden_ = false;
    bool destroyed_ = false;
};

class HouseFullScreenAd : public FullScreenAd, public std::enable_shared_from_this<HouseFullScreenAd> {
public:
    explicit HouseFullScreenAd(Billboard* billboard) : billboard_(billboard) {}

    bool canShow() const override { return static_cast<bool>(billboard_); }
    void destroy() override { billboard_ = {}; }

    void show(std::function<void()> onReward) override {
        if (!canShow()) return;
        // Emptied before the picture goes up, so a second show() finds canShow() false and does
        // nothing.
        std::exchange(billboard_, {})
            ->showFullScreen([self = shared_from_this(), onReward](bool watchedToTheEnd) {
                if (watchedToTheEnd && onReward) onReward();
                self->closed.raise();
            });
    }

private:
    engine::Ref<Billboard> billboard_;  // empty once the ad is spent
};

}  // namespace

void HouseMobileAds::initialize(std::function<void(const std::string&)> onComplete) {
    network_.start("mobile ads", std::move(onComplete));
}

void HouseMobileAds::runOnMainThread(std::function<void()> action) {
    network_.mailbox.post(0, std::move(action));
}

void HouseMobileAds::loadInterstitial(const std::string& unitId, LoadCallback onLoad) {
    loadFullScreen(unitId, testUnits().interstitial, std::move(onLoad));
}

void HouseMobileAds::loadRewarded(const std::string& unitId, LoadCallback onLoad) {
    loadFullScreen(unitId, testUnits().rewarded, std::move(onLoad));
}

void HouseMobileAds::loadFullScreen(const std::string& unitId, const std::string& testUnit,
                                    LoadCallback onLoad) {
    // The id must match the test unit of its own kind: "house-rewarded" given to
    // loadInterstitial() fails.
    network_.load(unitId, unitId == testUnit, [this, onLoad = std::move(onLoad)](const std::string& error) {
        onLoad(error.empty() ? std::make_shared<HouseFullScreenAd>(network_.billboard()) : nullptr, error);
    });
}

std::shared_ptr<BannerAd> HouseMobileAds::createBanner(const std::string& unitId, BannerSize size,
                                                       BannerPosition position) {
    return std::make_shared<HouseBanner>(
        network_, HouseBanner::Order{unitId, unitId == testUnits().banner, size, position});
}

}  // namespace services
