#pragma once

#include <functional>
#include <map>

#include "platform/engine/Clock.h"

namespace services {

// Holds the answers of the local services until their time has come, as a network would.
class Mailbox {
public:
    explicit Mailbox(const engine::Clock& clock) : clock_(clock) {}

    // Never before the next frame.
    void post(double seconds, std::function<void()> answer) {
        letters_.emplace(clock_.frame + std::max<std::int64_t>(1, engine::framesIn(seconds)),
                         std::move(answer));
    }

    void deliver() {
        while (!letters_.empty() && letters_.begin()->first <= clock_.frame) {
            letters_.extract(letters_.begin()).mapped()();
        }
    }

private:
    const engine::Clock& clock_;
    std::multimap<std::int64_t, std::function<void()>> letters_;
};

}  // namespace services
