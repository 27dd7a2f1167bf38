/*
 * Builds ads as stage objects from pictures that the scene's settings supply, so configure() must
 * have run before either kind is made. Banners are handed back to the caller, while a full-screen
 * ad closes itself and reports through its callback.
 */
#include "platform/services/local/Billboard.h"

#include <array>

#include "platform/engine/Engine.h"

namespace services {
namespace {

using namespace engine;

// Full-screen ads sort above banners, and their close button one higher still.
constexpr int kBannerOrder = 1000;
constexpr int kFullScreenOrder = 1010;

// Which edges of the stage each BannerPosition lies against.
constexpr std::array<Vec2, 7> kEdges{{{0, 1}, {0, -1}, {-1, 1}, {1, 1}, {-1, -1}, {1, -1}, {0, 0}}};

}  // namespace

void Billboard::configure(Settings& settings) {
    settings.require("banner", banner_);
    settings.require("wideBanner", wideBanner_);
    settings.require("rectangle", rectangle_);
    settings.require("fullScreen", fullScreen_);
    settings.require("closeButton", closeButton_);
    settings.require("closeButtonAt", closeButtonAt_);
    settings.require("fullScreenTime", fullScreenTime_);
}

void Billboard::onCreate() {
    // The first Billboard stays; one that a later scene brings finds it running and removes
    // itself.
    if (world().running<Billboard>().empty()) {
        object().keepAcrossScenes();
    } else {
        object().destroy();
    }
}

Object& Billboard::makeImage(const std::string& name, const Picture& picture, int order,
                             Object& parent) const {
    Object& made = world().create(name, &parent);
    auto& image = made.add<UiImage>();
    image.setSource(source());
    image.setPicture(&picture);
    image.order = order;
    made.wake();
    return made;
}

Object& Billboard::makeBanner(BannerSize size, BannerPosition position) {
    // The array follows the order of BannerSize, as kEdges does that of BannerPosition.
    const Picture& picture = *std::array{banner_, wideBanner_, rectangle_}.at(static_cast<int>(size));
    Object& ad = makeImage(size == BannerSize::MediumRectangle ? "adRectangle" : "adBanner", picture,
                           kBannerOrder, object());
    // The stage's centre is the origin. If the stage were 1000 high and the picture 100, room.y
    // would be 450, and Top would put the picture's upper edge at 500. Subtracting the centre
    // corrects for bounds that aren't centred on the object.
    const Vec2 room = (kStageSize - picture.bounds.size()) / 2.0f;
    ad.setPosition(kEdges.at(static_cast<int>(position)) * room - picture.bounds.centre());
    ad.setActive(false);
    return ad;
}

void Billboard::showFullScreen(std::function<void(bool)> onClosed) {
    Object& ad = makeImage("adFullScreen", *fullScreen_, kFullScreenOrder, object());
    ad.add<UiButton>();
    // Shared by the button and the timer: whichever comes second finds the Ref empty, so onClosed
    // runs at most once.
    const auto close = [ad = Ref(&ad), onClosed = std::move(onClosed)](bool watchedToTheEnd) {
        if (!ad) return;
        ad->destroy();
        onClosed(watchedToTheEnd);
    };

    Object& button = makeImage("adClose", *closeButton_, kFullScreenOrder + 1, ad);
    button.setPosition(closeButtonAt_);
    button.add<UiButton>().onClick = [close] { close(false); };
    world().scheduler().delay(*this, fullScreenTime_, [close] { close(true); });
    world().record(Event::ad, "interstitial");
}

}  // namespace services
