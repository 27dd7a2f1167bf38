#pragma once

#include "shell/Prelude.h"

namespace timberkin {

// Knows the game's page in the app store. Scenes that offer it include the fragment shell/store.
class StorePage : public Component {
public:
    void configure(Settings& settings) override { settings.require("host", host_); }

    void open() const {
        world().openUrl(concat("https://", host_, "/store/apps/details?id=com.Quorvel.Timberkin"));
    }

private:
    std::string host_;
};

}  // namespace timberkin
