#pragma once

#include <functional>

#include "platform/engine/Assets.h"
#include "platform/engine/Drawing.h"
#include "platform/services/MobileAds.h"

namespace services {

// Puts the house ads on screen. A scene file gives it their pictures; it then outlives every scene. It draws
// nothing itself, but names the full-screen picture as the next it shows, so that the picture is ready before
// an interstitial appears.
class Billboard : public engine::Drawable {
public:
    // The caller shows, hides and destroys the object. It starts inactive.
    engine::Object& makeBanner(BannerSize size, BannerPosition position);

    // Covers the stage and swallows touches, until its close button is pressed or its time is up.
    void showFullScreen(std::function<void(bool watchedToTheEnd)> onClosed);

    void configure(engine::Settings& settings) override;
    void draw(engine::DrawList& /*list*/, const glm::mat4& /*view*/) const override {}
    const engine::Picture* nextPicture() const override { return fullScreen_; }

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
