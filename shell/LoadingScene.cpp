#include "shell/LoadingScene.h"

#include "shell/Analytics.h"
#include "shell/ZelkAdHandler.h"

namespace timberkin {
namespace {

constexpr float kHalfTime = 2;

// Whether a loading screen opens an interstitial halfway, by how many there have been, itself among them: the
// first does, the third and so on.
bool opensAnInterstitial(int passes) {
    return passes % 2 == 1;
}

}  // namespace

void LoadingScene::configure(Settings& settings) {
    settings.require("fillBar", fillBar);
    settings.require("loading", loading);
    settings.require("loadingAd", loadingAd);
    settings.require("interstitial", interstitial);
}

void LoadingScene::onStart() {
    if (world().device().networkReachable()) {
        loadingAd->setEnabled(true);
        loading->setEnabled(false);
    }
    ZelkAdHandler::showMREC();
    // Its picture is made ready only where it is to open: anywhere else it would be held for nothing.
    interstitial->setEnabled(opensAnInterstitial(game().currentaddnumber + 1));
    fillBar->fillAmount = 0;
    fillBar->tweenFill(0.5, kHalfTime, whileAlive([this] { halfFull(); }));
}

// The bar goes on first, so that nothing an ad does can hold it up.
void LoadingScene::halfFull() {
    fillBar->tweenFill(1, kHalfTime, whileAlive([this] { full(); }));
    if (opensAnInterstitial(++game().currentaddnumber)) ZelkAdHandler::showSuccessInterstitial();
}

void LoadingScene::full() {
    ZelkAdHandler::hideMREC();
    Analytics::LogGamePlay(game().sceneNumber);
    world().loadScene(game().sceneNumber);
}

}  // namespace timberkin
