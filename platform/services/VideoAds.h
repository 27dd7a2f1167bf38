/*
 * Lets the game set up a video ad network, then load and show ads, without knowing which network
 * it is. The calls that start work return nothing: their outcome goes to the listener passed with
 * that call. Load and show answers carry the placement id, so one listener can serve several
 * placements. Listeners are held weakly, so the caller must keep its own shared_ptr until the
 * answer has come.
 */
#pragma once

#include <memory>
#include <string>

// A network that serves video ads by placement id. Every answer comes in a later frame.

namespace services {

enum class CompletionState { skipped, completed, unknown };

class VideoAdsListener {
public:
    using Text = const std::string&;

    virtual ~VideoAdsListener() = default;

    virtual void OnInitializationComplete() = 0;
    virtual void OnInitializationFailed(Text error, Text message) = 0;
    virtual void OnVideoAdLoaded(Text placementId) = 0;
    virtual void OnVideoAdFailedToLoad(Text placementId, Text error, Text message) = 0;
    virtual void OnVideoAdShowStart(Text placementId) = 0;
    virtual void OnVideoAdShowClick(Text placementId) = 0;
    virtual void OnVideoAdShowFailure(Text placementId, Text error, Text message) = 0;
    // A skipped ad is reported here too, so completionState has to be checked before the ad counts
    // as watched.
    virtual void OnVideoAdShowComplete(Text placementId, CompletionState completionState) = 0;
};

class VideoAds {
public:
    // A listener that has gone is told nothing.
    using Listener = std::weak_ptr<VideoAdsListener>;

    virtual ~VideoAds() = default;

    virtual void setMetaData(const std::string& category, const std::string& key, bool value) = 0;
    virtual void initialize(const std::string& gameId, bool testMode, Listener listener) = 0;
    virtual bool isInitialized() const = 0;
    virtual void load(const std::string& placementId, Listener listener) = 0;
    virtual void show(const std::string& placementId, Listener listener) = 0;
};

}  // namespace services
