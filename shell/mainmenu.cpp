#include "shell/mainmenu.h"

#include "shell/Analytics.h"
#include "shell/StorePage.h"
#include "shell/ZelkAdHandler.h"

namespace timberkin {
namespace {

constexpr Vec2 kTitlePlace{-1.9556, 0.79222};
constexpr Vec2 kDialogOpen{0, 0};
constexpr Vec2 kDialogParked{10.6, 0};

}  // namespace

mainmenu::mainmenu() {
    addStep("step4", &mainmenu::step4);
    addStep("loadscene", &mainmenu::loadscene);
    addStep("pcl", [this] { leaveFor("scene1"); });
    addStep("rate_us", &mainmenu::rate_us);
    addStep("Noo", &mainmenu::Noo);
    addStep("Yess", &mainmenu::Yess);
    addStep("PrivacyPolicy", [this] { setPrivacyPanelOpen(true); });
    addStep("CloseBtn", [this] { setPrivacyPanelOpen(false); });
}

void mainmenu::configure(Settings& settings) {
    settings.require("Policy", Policy);
    settings.require("CloseBtns", CloseBtns);
}

void mainmenu::onStart() {
    check = true;
    play("main");
    tween("txt", moveTo(kTitlePlace).elastic().then("step4"));
    ZelkAdHandler::initializeSDK(true);
    ZelkAdHandler::showBanner();
}

// The back key brings in the exit dialog.
void mainmenu::onUpdate() {
    if (check && world().input().backKeyReleased()) {
        tween("dialoge", moveTo(kDialogOpen).over(1.5).elastic());
        setMenuEnabled(false);
    }
    Screen::onUpdate();
}

// The title has arrived: the buttons come to life.
void mainmenu::step4() {
    enableButton("rate", "play");
    tween("rate", scaleTo(1.1).delayed(0.5).pingPong());
    tween("play", scaleTo(1.2).over(0.5).delayed(0.5).loop());
}

// Play.
void mainmenu::loadscene() {
    play("click", "task");
    disableButton("play", "rate");
    Analytics::LogLevelStart("MainMenu");
    after(1.5, "pcl");
}

// Rate: off to the store.
void mainmenu::rate_us() {
    play("click");
    find("store").get<StorePage>().open();
}

// The exit dialog's cross.
void mainmenu::Noo() {
    play("click");
    tween("dialoge", moveTo(kDialogParked).over(1.5).elastic());
    setMenuEnabled(true);
}

// The exit dialog's tick.
void mainmenu::Yess() {
    play("click");
    world().quit();
}

void mainmenu::setPrivacyPanelOpen(bool open) {
    Policy->setActive(open);
    CloseBtns->setActive(open);
    setMenuEnabled(!open);
}

// The three buttons and the back key rest while a dialog or a panel is open.
void mainmenu::setMenuEnabled(bool enabled) {
    check = enabled;
    for (const Name button : {"play", "rate"}) find(button).get<TouchButton>().setEnabled(enabled);
    find("PrivacyPolicies").get<UiButton>().setEnabled(enabled);
}

}  // namespace timberkin
