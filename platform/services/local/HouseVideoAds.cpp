/*
 * Plays video ads as full-screen pictures and reports each stage to a listener. Starting and
 * loading are answered through HouseNetwork, and a successful load puts the placement in a set
 * from which show() takes it again.
 */
#include "platform/services/local/HouseVideoAds.h"

namespace services {
namespace {

template <class Callback, class... Arguments>
void tell(const VideoAds::Listener& listener, Callback callback, const Arguments&... arguments) {
    // The listener is held weakly: if it has gone by now the call is dropped, and if not, the lock
    // keeps it alive until the call returns.
    if (const auto living = listener.lock()) (*living.*callback)(arguments...);
}

}  // namespace

void HouseVideoAds::setMetaData(const std::string& category, const std::string& key, bool value) {
    network_.world.record(engine::Event::log, engine::concat("Video ads metadata ", category, ": ", key,
                                                             " = ", value ? "true" : "false"));
}

void HouseVideoAds::initialize(const std::string& /*gameId*/, bool testMode, Listener listener) {
    testMode_ = testMode;
    network_.start("video ads", [this, listener](const std::string& error) {
        initialized_ = error.empty();
        if (!initialized_)
            return tell(listener, &VideoAdsListener::OnInitializationFailed, "not started", error);
        tell(listener, &VideoAdsListener::OnInitializationComplete);
    });
}

void HouseVideoAds::load(const std::string& placementId, Listener listener) {
    network_.load(placementId, testMode_, [this, placementId, listener](const std::string& error) {
        // initialized_ is read when the answer arrives, but testMode_ was read when load() was
        // called. With the default delay of 0.1 seconds for both, initialize() and then load() in
        // one frame succeeds, since letters due in the same frame are delivered in the order of
        // posting.
        const std::string why = initialized_ ? error : "the service has not started";
        if (!why.empty())
            return tell(listener, &VideoAdsListener::OnVideoAdFailedToLoad, placementId, "no ad", why);
        loaded_.insert(placementId);
        tell(listener, &VideoAdsListener::OnVideoAdLoaded, placementId);
    });
}

void HouseVideoAds::show(const std::string& placementId, Listener listener) {
    // Taking the placement out spends the ad, so every show needs a load of its own.
    const bool ready = loaded_.erase(placementId) > 0;
    network_.mailbox.post(0, [ready, placementId, listener] {
        if (ready) return tell(listener, &VideoAdsListener::OnVideoAdShowStart, placementId);
        tell(listener, &VideoAdsListener::OnVideoAdShowFailure, placementId, "not ready",
             "it has not been loaded");
    });
    if (!ready) return;
    network_.billboard()->showFullScreen([placementId, listener](bool watchedToTheEnd) {
        tell(listener, &VideoAdsListener::OnVideoAdShowComplete, placementId,
             watchedToTheEnd ? CompletionState::completed : CompletionState::skipped);
    });
}

}  // namespace services
