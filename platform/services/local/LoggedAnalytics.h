/*
 * Stands in for an analytics service by recording events in the World, and answers the dependency
 * check through the mailbox.
 */
#pragma once

#include "platform/engine/World.h"
#include "platform/services/AnalyticsService.h"
#include "platform/services/local/Mailbox.h"

namespace services {

// Writes each event to the game's log. Nothing leaves the device.
class LoggedAnalytics : public AnalyticsService {
public:
    Status status = kAvailable;  // what the dependency check will say
    bool collecting = false;

    LoggedAnalytics(engine::World& world, Mailbox& mailbox) : world_(world), mailbox_(mailbox) {}

    void checkAndFixDependencies(std::function<void(const Status&)> onResult) override {
        // `status` is read on delivery, so a value set after this call but before the next frame
        // still counts.
        mailbox_.post(0, [this, onResult = std::move(onResult)] { onResult(status); });
    }
    std::string defaultApp() const override { return "local"; }
    void setCollectionEnabled(bool enabled) override { collecting = enabled; }

    void logEvent(const std::string& event, const std::string& /*parameter*/,
                  const Parameter& value) override {
        // The value is a variant, and each type it can hold must be one that concat accepts. An
        // event "level" with the value 3 is recorded as "level 3"; the parameter's name is left
        // out.
        std::visit(
            [&](const auto& given) {
                world_.record(engine::Event::analytics, engine::concat(event, " ", given));
            },
            value);
    }

private:
    engine::World& world_;
    Mailbox& mailbox_;
};

}  // namespace services
