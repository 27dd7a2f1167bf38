#include <sstream>

#include "platform/sdl/Console.h"
#include "tests/TestGame.h"

namespace timberkin {
namespace {

using engine::Event;

struct Printed {
    std::string out;
    std::string errors;
};

// What a console prints of these lines, once it has closed.
Printed print(bool verbose, const std::vector<std::pair<Event, std::string>>& lines) {
    std::ostringstream out;
    std::ostringstream errors;
    {
        sdl::Console console(verbose, out, errors);
        for (const auto& [kind, text] : lines) console.record(kind, text);
    }
    return {out.str(), errors.str()};
}

// The lines of the screwdriver held in its hole, frame after frame.
std::vector<std::pair<Event, std::string>> turning(int frames) {
    std::vector<std::pair<Event, std::string>> lines;
    for (int frame = 0; frame < frames; ++frame) {
        lines.insert(lines.end(), {{Event::log, "p30treu"},
                                   {Event::log, "p30treu"},
                                   {Event::log, "mac vove"},
                                   {Event::particles, "macp"}});
    }
    return lines;
}

TEST(Console, PrintsARunOfTheSameLineOnceAndHowManyTimesItCame) {
    const Printed printed = print(true, {{Event::log, "c1"},
                                         {Event::log, "step19"},
                                         {Event::log, "step19"},
                                         {Event::log, "step19"},
                                         {Event::sound, "task1"},
                                         {Event::sound, "task1"},
                                         {Event::log, "c2"}});
    EXPECT_EQ(printed.out, "c1\nstep19\n... 3 times\nsound: task1\n... 2 times\nc2\n");
    EXPECT_EQ(printed.errors, "");
}

TEST(Console, PrintsAGroupOfLinesThatComesInEveryFrameOnce) {
    auto lines = turning(100);
    lines.emplace_back(Event::log, "call2");
    EXPECT_EQ(print(true, lines).out,
              "p30treu\n... 2 times\nmac vove\nparticles: macp\n"
              "... 100 times the 4 lines p30treu, p30treu, mac vove, particles: macp\ncall2\n");

    // Given up half-way through a frame: nothing held back is lost.
    lines = turning(3);
    lines.insert(lines.end(), {{Event::log, "p30treu"}, {Event::log, "up"}});
    EXPECT_EQ(print(true, lines).out,
              "p30treu\n... 2 times\nmac vove\nparticles: macp\n"
              "... 3 times the 4 lines p30treu, p30treu, mac vove, particles: macp\np30treu\nup\n");
}

TEST(Console, PrintsErrorsAsTheyComeAndOnlyThemWhenQuiet) {
    const std::vector<std::pair<Event, std::string>> lines{{Event::log, "c1"},
                                                           {Event::log, "c1"},
                                                           {Event::error, "no \"glue\" in \"scene7\""},
                                                           {Event::error, "no \"glue\" in \"scene7\""},
                                                           {Event::log, "c1"}};
    const Printed verbose = print(true, lines);
    EXPECT_EQ(verbose.out, "c1\n... 2 times\nc1\n");
    EXPECT_EQ(verbose.errors, "error: no \"glue\" in \"scene7\"\nerror: no \"glue\" in \"scene7\"\n");

    const Printed quiet = print(false, lines);
    EXPECT_EQ(quiet.out, "");
    EXPECT_EQ(quiet.errors, verbose.errors);
}

}  // namespace
}  // namespace timberkin
