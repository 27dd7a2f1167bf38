#pragma once

#include <functional>
#include <string>

#include "platform/engine/World.h"
#include "platform/services/local/Billboard.h"
#include "platform/services/local/Mailbox.h"

namespace services {

// What both house ad services stand on. It serves test ads from the Billboard's pictures and nothing else,
// and it sends nothing anywhere.
class HouseNetwork {
public:
    struct Reply {
        double seconds = 0.1;
        std::string error{};  // empty for success
    };

    // Asked about every load, with its unit or placement id, and about each service's start, with
    // "mobile ads" or "video ads". Tests use it to make any of them fail or come late.
    std::function<Reply(const std::string& what)> replyTo = [](const std::string&) { return Reply{}; };

    HouseNetwork(engine::World& world, Mailbox& mailbox) : world(world), mailbox(mailbox) {}

    // `answer` gets the error, or an empty text.
    void start(const std::string& service, std::function<void(const std::string&)> answer);
    void load(const std::string& id, bool testAd, std::function<void(const std::string&)> answer);

    // Never null once a load has succeeded.
    Billboard* billboard() const;

    engine::World& world;
    Mailbox& mailbox;
};

}  // namespace services
