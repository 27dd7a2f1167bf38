#pragma once

#include "shell/Prelude.h"

namespace timberkin {

// The game's one door to advertising. It passes each request on to the live AdCalls, if there is one.
struct ZelkAdHandler {
    ZelkAdHandler() = delete;

    // Once, when the first scene has loaded.
    static void RunOnStart(World& world) { world.quitting.add(Quit); }
    static void Quit() {}

    // Starts both ad services, once in a process.
    static void initializeSDK(bool consent);

    static void showBanner();
    static void hideBanner();
    static void showMREC();
    static void hideMREC();

    // Every occasion gets the same interstitial.
    static void showSuccessInterstitial();
    static void showPlayButtonInterstitial() { showSuccessInterstitial(); }
    static void showExitInterstitial() { showSuccessInterstitial(); }
    static void showFailureInterstitial() { showSuccessInterstitial(); }
    static void showPauseInterstitial() { showSuccessInterstitial(); }

    // The game has no rewards to give.
    static void loadRewaredVideo() {}
    static void showRewardedVideo() {}
};

}  // namespace timberkin
