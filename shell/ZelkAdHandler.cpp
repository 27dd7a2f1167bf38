/*
 * Forwards each ad request to the live AdCalls through one helper, which is given the method to
 * call as a member pointer.
 */
#include "shell/ZelkAdHandler.h"

#include "platform/services/Services.h"
#include "shell/AdCalls.h"
#include "shell/GameManager.h"

namespace timberkin {
namespace {

void passOn(void (AdCalls::*request)()) {
    // With no live AdCalls the request is dropped, not kept for later.
    if (AdCalls::instance) (*AdCalls::instance.*request)();
}

}  // namespace

void ZelkAdHandler::initializeSDK(bool consent) {
    // Sets the mark and tests its old value in one step; a later call returns here, whatever
    // consent it brings.
    if (std::exchange(GameConstants::firstTimeCheck, true)) return;
    services::Services::current().videoAds.setMetaData("gdpr", "consent", consent);
    passOn(&AdCalls::initializeSDK);
}

void ZelkAdHandler::showBanner() {
    passOn(&AdCalls::ShowBanner);
}

void ZelkAdHandler::hideBanner() {
    passOn(&AdCalls::RemoveBanner);
}

void ZelkAdHandler::showMREC() {
    passOn(&AdCalls::showBigBanner);
}

void ZelkAdHandler::hideMREC() {
    passOn(&AdCalls::hideBigBanner);
}

void ZelkAdHandler::showSuccessInterstitial() {
    passOn(&AdCalls::showInterstitial);
}

}  // namespace timberkin
