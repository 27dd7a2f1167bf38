#pragma once

#include <array>
#include <memory>
#include <string>

namespace timberkin {

// All that one scene tells the next. It lasts as long as the process, and nothing resets or saves it.
struct GameManager {
    static GameManager& Instance();
    static std::unique_ptr<GameManager> instance;

    int counting = 0;          // visits to the shop, counted 1 to 5 and round again
    int currentaddnumber = 0;  // passes through the loading scene
    std::string sceneNumber;   // the scene that the loading scene opens next
    int cl = 0;                // the colour picked last, 1 to 3
    int choice = 5;            // this play's furniture: 1 chair, 2 table, 3 sofa, 4 bed, 5 cabinet
    int up = 3;                // the colour of its head part,
    int down = 3;              // of its foot part
    int middle = 3;            // and of its middle part
    int gender = 1;            // this play's customer, 1 to 4
    int check = 0;             // the first card turned
    int check1 = 0;            // and the second

    // The step flags: one pool, to which each scene gives meanings of its own. A scene counts on finding
    // its flags false, so it must leave them false.
    // clang-format off
    bool  p1{},  p2{},  p3{},  p4{},  p5{},  p6{},  p7{},  p8{},  p9{}, p10{},
         p11{}, p12{}, p13{}, p14{}, p15{}, p16{}, p17{}, p18{}, p19{}, p20{},
         p21{}, p22{}, p23{}, p24{}, p25{}, p26{}, p27{}, p28{}, p29{}, p30{},
         p31{}, p32{}, p33{}, p34{}, p35{}, p36{}, p37{}, p38{}, p39{}, p40{},
         p51{}, p52{}, p53{},
         p61{}, p62{}, p63{}, p64{}, p65{}, p66{};
    // clang-format on
};

// Names a step flag: constexpr StepFlag kWoodArmed = &GameManager::p11;
using StepFlag = bool GameManager::*;

constexpr int kHighestStepFlag = 66;

// The flag p<number>, for tables that count through the pool; null if there is no such flag.
constexpr StepFlag stepFlag(int number) {
    using G = GameManager;
    // clang-format off
    constexpr std::array<StepFlag, kHighestStepFlag> kPool{
         &G::p1,  &G::p2,  &G::p3,  &G::p4,  &G::p5,  &G::p6,  &G::p7,  &G::p8,  &G::p9, &G::p10,
        &G::p11, &G::p12, &G::p13, &G::p14, &G::p15, &G::p16, &G::p17, &G::p18, &G::p19, &G::p20,
        &G::p21, &G::p22, &G::p23, &G::p24, &G::p25, &G::p26, &G::p27, &G::p28, &G::p29, &G::p30,
        &G::p31, &G::p32, &G::p33, &G::p34, &G::p35, &G::p36, &G::p37, &G::p38, &G::p39, &G::p40,
        nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
        &G::p51, &G::p52, &G::p53, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
        &G::p61, &G::p62, &G::p63, &G::p64, &G::p65, &G::p66};
    // clang-format on
    return number >= 1 && number <= std::ssize(kPool) ? kPool[number - 1] : nullptr;
}

inline bool& flag(StepFlag which) {
    return GameManager::Instance().*which;
}

// The values of `choice`.
enum Furniture { kChair = 1, kTable, kSofa, kBed, kCabinet };

struct GameConstants {
    GameConstants() = delete;

    static inline bool firstTimeCheck = false;  // the ad services have been started
};

}  // namespace timberkin
