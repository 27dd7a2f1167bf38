#pragma once

#include <string>

#include "shell/Prelude.h"

namespace timberkin {

// The game's one door to the analytics service.
struct Analytics {
    Analytics() = delete;

    static void LogLevelStart(const std::string& SceneSequnce);
    static void LogGamePlay(const std::string& SceneSequnce);  // the level-end event
    static void LogEvent(const std::string& eventCategory, const std::string& eventName, float value);

    // Occasions for which nothing is sent.
    static void initialize(bool /*val*/) {}
    static void LogLevelFail(int /*levelNo*/) {}
    static void rewardedVideoFailed(const std::string& /*scene*/, int /*value*/) {}
    static void rewardGivenToUser(const std::string& /*scene*/, int /*value*/) {}
    static void GameOver() {}
};

// Has the service check itself when this scene starts, and turns collection on if all is well.
class AnalyticsInit : public Component {
    void onStart() override;

    std::string app;
};

}  // namespace timberkin
