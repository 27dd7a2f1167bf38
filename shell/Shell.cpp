/*
 * Hands the engine's registry the component types that scene files may attach, and then the scenes
 * that the shell itself opens.
 */
#include "shell/Shell.h"

#include "shell/AdCalls.h"
#include "shell/Analytics.h"
#include "shell/CrossPromotion.h"
#include "shell/Drag.h"
#include "shell/Effects.h"
#include "shell/LoadingScene.h"
#include "shell/SplashPanel.h"
#include "shell/StorePage.h"
#include "shell/TouchButton.h"
#include "shell/mainmenu.h"

namespace timberkin {

void addShellComponents(Registry& registry) {
    registry.add<SplashPanel, mainmenu, LoadingScene, BgSoundController>();
    registry.add<AdCalls, AnalyticsInit, cpManager, LoadCp, CrossPromotion>();
    registry.add<TouchButton, StorePage, Drag, DragMixIngredients, RotateAxix>();
    registry.add<DownArrowEffect, UpArrowEffect, LeftArrowEffect, RightArrowEffect, ArrowEffect,
                 ScaleBtnEffect, ButtonEffect, btnefc, btnefc1, LoopRotate, Rotation, ReadyEffect,
                 BlinkEffect, DisableAdUi, ScrollScript, bgScrollling, CollisionScript>();
    // SplashPanel loads the menu by its number in the list of scenes, not by name, so kMainMenu
    // and this name must keep to the same scene.
    registry.opensAt(SplashPanel::kMainMenu, "mainmenu");
    registry.opens({"scene20_Loading", "scene1"});  // every way between scenes, and Play
}

}  // namespace timberkin
