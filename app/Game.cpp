#include "app/Game.h"

#include "scenes/Scenes.h"
#include "shell/GameManager.h"
#include "shell/Shell.h"

namespace timberkin {
namespace {

Registry allComponents() {
    Registry registry;
    addShellComponents(registry);
    addOpeningScenes(registry);
    addCuttingScenes(registry);
    addAssemblyScenes(registry);
    addFinishingScenes(registry);
    return registry;
}

}  // namespace

Game::Game(const Host& host, content::FileReader files, std::uint32_t seed)
    : library_(std::move(files), allComponents()), world_(host, library_) {
    world_.seed(seed);
    world_.loadScene(0);
    world_.finishLoading();
}

Game::~Game() {
    GameManager::instance.reset();
    GameConstants::firstTimeCheck = false;
}

void Game::step(double realSeconds) {
    world_.step(realSeconds);
}

}  // namespace timberkin
