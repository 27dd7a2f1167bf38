#pragma once

#include <functional>
#include <optional>
#include <string>
#include <variant>

namespace services {

class AnalyticsService {
public:
    // The service's standard events, and their parameters.
    static constexpr const char* kLevelStart = "level_start";
    static constexpr const char* kLevel = "level";
    static constexpr const char* kLevelEnd = "level_end";
    static constexpr const char* kLevelName = "level_name";

    // The name of a dependency status, or nothing if the check came to no result.
    using Status = std::optional<std::string>;
    static constexpr const char* kAvailable = "Available";

    using Parameter = std::variant<std::string, double>;

    virtual ~AnalyticsService() = default;

    // Answers in a later frame.
    virtual void checkAndFixDependencies(std::function<void(const Status&)> onResult) = 0;
    virtual std::string defaultApp() const = 0;
    virtual void setCollectionEnabled(bool enabled) = 0;
    virtual void logEvent(const std::string& event, const std::string& parameter, const Parameter& value) = 0;
};

}  // namespace services
