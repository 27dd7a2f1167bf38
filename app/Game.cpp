/*
 * Sets up a game, runs it and takes it down. The constructor seeds the world and finishes loading
 * the first scene before it returns. After that each step moves the world on and then polls the
 * services, while scenes are checked one per call in a world of their own.
 */
#include "app/Game.h"

#include "platform/sdl/Images.h"
#include "platform/sdl/Worker.h"
#include "scenes/Scenes.h"
#include "shell/GameManager.h"
#include "shell/Shell.h"
#include "shell/ZelkAdHandler.h"

namespace timberkin {
namespace {

Registry allComponents() {
    Registry registry;
    registry.add<services::Billboard>();
    addShellComponents(registry);
    addOpeningScenes(registry);
    addCuttingScenes(registry);
    addAssemblyScenes(registry);
    addFinishingScenes(registry);
    return registry;
}

}  // namespace

Game::Game(const Host& host, content::FileReader files, std::uint32_t seed)
    : host_(host),
      library_(std::move(files), allComponents()),
      world_(host, library_),
      services_(world_, sdl::decodeFetchedImage, sdl::leaveThread) {
    world_.seed(seed);
    world_.loadScene(0);
    world_.finishLoading();
    ZelkAdHandler::RunOnStart(world_);
}

Game::~Game() {
    world_.clear();  // while the services are still there for its components to take leave of
    GameManager::instance.reset();
    GameConstants::firstTimeCheck = false;
}

void Game::step(double realSeconds) {
    world_.step(realSeconds);
    services_.poll();
}

bool Game::checkNextScene() {
    if (scenesChecked_ == library_.sceneNames().size()) return false;
    World neverWoken(host_, library_);
    // The index moves on before the build, so a scene that throws isn't tried again by the next
    // call.
    library_.build(library_.sceneNames()[scenesChecked_++], neverWoken);
    return true;
}

}  // namespace timberkin
