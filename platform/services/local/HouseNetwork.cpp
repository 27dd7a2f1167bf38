/*
 * Turns each request into a letter in the mailbox, so that no caller is answered before its own
 * call has returned.
 */
#include "platform/services/local/HouseNetwork.h"

namespace services {

void HouseNetwork::start(const std::string& service, std::function<void(const std::string&)> answer) {
    // Asked now, not on delivery: a later change to replyTo leaves this answer as it is.
    const Reply reply = replyTo(service);
    mailbox.post(reply.seconds, [answer = std::move(answer), reply] { answer(reply.error); });
}

void HouseNetwork::load(const std::string& id, bool testAd, std::function<void(const std::string&)> answer) {
    start(id, [this, testAd, answer = std::move(answer)](const std::string& error) {
        if (!testAd) return answer("this build has no ad network, only test ads");
        // Missing pictures outrank the error from replyTo.
        answer(billboard() ? error : "there are no house pictures");
    });
}

Billboard* HouseNetwork::billboard() const {
    const auto billboards = world.running<Billboard>();
    return billboards.empty() ? nullptr : billboards.front();
}

}  // namespace services
