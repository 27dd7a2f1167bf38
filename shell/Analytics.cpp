/*
 * Passes the game's events to the current analytics service, and at scene start has that service
 * check its dependencies before collection is turned on. Logging doesn't wait for that check.
 */
#include "shell/Analytics.h"

#include "platform/services/Services.h"

namespace timberkin {
namespace {

using Service = services::AnalyticsService;

Service& service() {
    return services::Services::current().analytics;
}

}  // namespace

void Analytics::LogLevelStart(const std::string& SceneSequnce) {
    service().logEvent(Service::kLevelStart, Service::kLevel, SceneSequnce);
}

void Analytics::LogGamePlay(const std::string& SceneSequnce) {
    service().logEvent(Service::kLevelEnd, Service::kLevelName, SceneSequnce);
}

void Analytics::LogEvent(const std::string& eventCategory, const std::string& eventName, float value) {
    service().logEvent(eventCategory, eventName, double{value});
}

void AnalyticsInit::onStart() {
    service().checkAndFixDependencies(whileAlive([this](const Service::Status& status) {
        // An empty status matches neither branch: nothing is logged, `app` stays empty and
        // collection is left as it was.
        if (status == Service::kAvailable) {
            app = service().defaultApp();
            service().setCollectionEnabled(true);
        } else if (status) {
            logError("Could not resolve all of the analytics service's dependencies: " + *status);
        }
    }));
}

}  // namespace timberkin
