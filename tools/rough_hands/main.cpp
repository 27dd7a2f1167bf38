// Lets the rough player loose on a range of seeds. A seed that fails here fails the same way every time.

#include <iostream>

#include "tools/player/RoughPlayer.h"

int main(int argc, char** argv) try {
    if (argc < 2 || argc > 3 || argv[1][0] == '-') {
        std::cerr << "usage: rough_hands FIRST_SEED [LAST_SEED]\n";
        return 2;
    }
    const unsigned long first = std::stoul(argv[1]);
    const unsigned long last = std::stoul(argv[argc - 1]);
    int passed = 0;
    int failed = 0;
    for (unsigned long seed = first; seed <= last; ++seed) {
        std::cout << "seed " << seed << ':' << std::flush;  // in case it crashes
        const auto faults = timberkin::playRoughly(seed);
        for (const std::string& fault : faults) std::cout << "\n    " << fault;
        std::cout << (faults.empty() ? " ok\n" : "\n");
        ++(faults.empty() ? passed : failed);
    }
    std::cout << passed << " passed, " << failed << " failed\n";
    return failed == 0 ? 0 : 1;
} catch (const std::exception& error) {
    std::cerr << "rough_hands: " << error.what() << '\n';
    return 1;
}
