#pragma once

#include "platform/services/Services.h"
#include "platform/services/local/CurlHttp.h"
#include "platform/services/local/HouseMobileAds.h"
#include "platform/services/local/HouseVideoAds.h"
#include "platform/services/local/LoggedAnalytics.h"

namespace services {

// The services that the game ships with. A publisher with real ad or analytics networks swaps them in here.
struct LocalServices {
    // `leaving` is what each of the HTTP service's threads does on its way out.
    LocalServices(engine::World& world, CurlHttp::Decoder decode, std::function<void()> leaving = {})
        : mailbox(world.clock()),
          adNetwork(world, mailbox),
          analytics(world, mailbox),
          http(std::move(decode), std::move(leaving)) {}

    // Once a frame.
    void poll() {
        mailbox.deliver();
        http.poll();
    }

    Mailbox mailbox;
    HouseNetwork adNetwork;
    HouseMobileAds mobileAds{adNetwork};
    HouseVideoAds videoAds{adNetwork};
    LoggedAnalytics analytics;
    CurlHttp http;
    Services current{mobileAds, videoAds, analytics, http};
};

}  // namespace services
