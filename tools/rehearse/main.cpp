// The game on a simulated clock, driven from standard input: see `rehearse --help`.

#include <iostream>

#include "tools/rehearse/Rehearsal.h"

namespace {

using timberkin::Rehearsal;

void say(const Rehearsal::Json& answer) {
    std::cout << answer.dump(-1, ' ', false, Rehearsal::Json::error_handler_t::replace) << std::endl;
}

}  // namespace

int main(int argc, char** argv) {  // NOLINT(bugprone-exception-escape): say() can't fail on a plain text
    if (argc > 1) {
        std::cout << Rehearsal::usage();
        return std::string_view(argv[1]) == "--help" ? 0 : 2;
    }
    try {
        Rehearsal rehearsal;
        for (std::string line; std::getline(std::cin, line);) say(rehearsal.answer(line));
        return 0;
    } catch (const std::exception& error) {
        say({{"error", error.what()}});
        std::cerr << "rehearse: " << error.what() << '\n';
        return 1;
    }
}
