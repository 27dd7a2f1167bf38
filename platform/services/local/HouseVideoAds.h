/*
 * Keeps the little state that video ads need between calls: the mode, whether the service has
 * started, and which placements are ready.
 */
#pragma once

#include <set>

#include "platform/services/VideoAds.h"
#include "platform/services/local/HouseNetwork.h"

namespace services {

// In test mode every placement is the house's full-screen picture. Otherwise every load fails.
class HouseVideoAds : public VideoAds {
public:
    explicit HouseVideoAds(HouseNetwork& network) : network_(network) {}

    void setMetaData(const std::string& category, const std::string& key, bool value) override;
    void initialize(const std::string& gameId, bool testMode, Listener listener) override;
    bool isInitialized() const override { return initialized_; }
    void load(const std::string& placementId, Listener listener) override;
    void show(const std::string& placementId, Listener listener) override;

private:
    HouseNetwork& network_;
    bool testMode_ = false;
    // Follows the latest answer to initialize(), so a failed second start clears it.
    bool initialized_ = false;
    // A set, so loading a placement twice before it is shown still gives one show.
    std::set<std::string> loaded_;
};

}  // namespace services
