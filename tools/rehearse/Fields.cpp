/*
 * Pairs names with pointers into the GameManager instance and to the step flags, so whoever writes
 * through a Field changes the running game, not a copy.
 */
#include "tools/rehearse/Fields.h"

#include "shell/GameManager.h"

namespace timberkin {

std::vector<std::pair<std::string, Field>> gameFields() {
    GameManager& game = GameManager::Instance();
    std::vector<std::pair<std::string, Field>> fields{
        {"counting", &game.counting},
        {"currentaddnumber", &game.currentaddnumber},
        {"sceneNumber", &game.sceneNumber},
        {"cl", &game.cl},
        {"choice", &game.choice},
        {"up", &game.up},
        {"down", &game.down},
        {"middle", &game.middle},
        {"gender", &game.gender},
        {"check", &game.check},
        {"check1", &game.check1},
    };
    for (int number = 1; number <= kHighestStepFlag; ++number) {
        // Numbers without a step flag are passed over, so the names p1, p2 and so on may have
        // gaps.
        if (const StepFlag which = stepFlag(number))
            fields.emplace_back("p" + std::to_string(number), &flag(which));
    }
    return fields;
}

}  // namespace timberkin
