#pragma once

#include "shell/Directions.h"

namespace timberkin {

// Lies between any two scenes. Its bar measures four seconds, not work; then it opens the scene named in
// GameManager::sceneNumber. Every other one opens an interstitial halfway, and names its picture ahead.
class LoadingScene : public Script {
public:
    void configure(Settings& settings) override;

private:
    void onStart() override;
    void halfFull();
    void full();

    Ref<UiImage> fillBar;
    Ref<UiImage> loading;    // the picture for a device without a network
    Ref<UiImage> loadingAd;  // and for one with
    Ref<PictureAhead> interstitial;
};

}  // namespace timberkin
