/*
 * Makes the one shared GameManager at the first call that asks for it.
 */
#include "shell/GameManager.h"

namespace timberkin {

std::unique_ptr<GameManager> GameManager::instance;

GameManager& GameManager::Instance() {
    if (!instance) instance = std::make_unique<GameManager>();
    return *instance;
}

}  // namespace timberkin
