#pragma once

#include "platform/services/AnalyticsService.h"
#include "platform/services/Http.h"
#include "platform/services/MobileAds.h"
#include "platform/services/VideoAds.h"

namespace services {

// The outside services that the game may call. While one of these exists, it is the current one.
class Services {
public:
    Services(MobileAds& mobileAds, VideoAds& videoAds, AnalyticsService& analytics, Http& http)
        : mobileAds(mobileAds), videoAds(videoAds), analytics(analytics), http(http) {
        current_ = this;
    }
    Services(const Services&) = delete;
    Services& operator=(const Services&) = delete;
    ~Services() { current_ = nullptr; }

    static Services& current() { return *current_; }

    MobileAds& mobileAds;
    VideoAds& videoAds;
    AnalyticsService& analytics;
    Http& http;

private:
    static inline Services* current_ = nullptr;
};

}  // namespace services
