#pragma once

#include <functional>

#include "platform/engine/Assets.h"
#include "platform/engine/Component.h"
#include "platform/services/MobileAds.h"

namespace services {

// Puts the house ads on screen. A scene file gives it their pictures; it then outlives every scene. It draws
// nothing itself. Its full-screen picture is made ready ahead only where a scene names it, as the loading
// screen does when it is to open an interstitial, so that the other scenes don't hold it.
class Billboard : public engine::Component {
public:
    // The caller shows, hides and destroys the object. It starts inactive.
    engine::Object& makeBanner(BannerSize size, BannerPosition position);

    // Covers the stage and swallows touches, until its close button is pressed or its time is up.
    void showFullScreen(std::function<void(bool watchedToTheEnd)> onClosed);

    void configure(engine::Settings& settings) override;

private:
    void onCreate() override;
    engine::Object& makeImage(const std::string& name, const engine::Picture& picture, int order,
                              engine::Object& parent) const;

    const engine::Picture* banner_ = nullptr;
    const engine::Picture* wideBanner_ = nullptr;
    const engine::Picture* rectangle_ = nullptr;
    const engine::Picture* fullScreen_ = nullptr;
    const engine::Picture* closeButton_ = nullptr;
    engine::Vec2 closeButtonAt_{};
    float fullScreenTime_ = 0;
};

}  // namespace services
