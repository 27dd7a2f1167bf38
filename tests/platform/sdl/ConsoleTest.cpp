#include <csignal>
#include <sstream>

#include <unistd.h>

#include "platform/engine/Text.h"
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

    // A run that the console's closing ends, as the game's end would, is counted all the same.
    EXPECT_EQ(print(true, {{Event::log, "c1"}, {Event::log, "step19"}, {Event::log, "step19"}}).out,
              "c1\nstep19\n... 2 times\n");
}

// A group can only be told once its second round is out: from the third on it is counted.
TEST(Console, PrintsAGroupOfLinesThatComesInEveryFrameTwiceThenCountsIt) {
    const std::string twice =
        "p30treu\n... 2 times\nmac vove\nparticles: macp\n"
        "p30treu\n... 2 times\nmac vove\nparticles: macp\n";
    const std::string counted = "p30treu, p30treu, mac vove, particles: macp\n";
    auto lines = turning(100);
    lines.emplace_back(Event::log, "call2");
    EXPECT_EQ(print(true, lines).out, twice + "... 100 times the 4 lines " + counted + "call2\n");

    // Given up half-way through a frame, or closed there: nothing counted is lost.
    lines = turning(3);
    lines.emplace_back(Event::log, "p30treu");
    EXPECT_EQ(print(true, lines).out, twice + "... 3 times the 4 lines " + counted + "p30treu\n");
    lines.emplace_back(Event::log, "up");
    EXPECT_EQ(print(true, lines).out, twice + "... 3 times the 4 lines " + counted + "p30treu\nup\n");

    // The group's last line once more, after a whole round: printed, as the one before it is out of sight.
    lines = turning(3);
    lines.emplace_back(Event::particles, "macp");
    EXPECT_EQ(print(true, lines).out, twice + "... 3 times the 4 lines " + counted + "particles: macp\n");
}

// Eight lines are the longest group looked for: nine that come round again are all printed.
TEST(Console, CountsAGroupOfEightLinesButNotOfNine) {
    for (const int group : {8, 9}) {
        std::vector<std::pair<Event, std::string>> lines;
        std::string oneRound;
        std::string named;
        for (int line = 1; line <= group; ++line) {
            oneRound += engine::concat("line", line, "\n");
            named += engine::concat(line == 1 ? "" : ", ", "line", line);
        }
        for (int round = 0; round < 5; ++round) {
            for (int line = 1; line <= group; ++line)
                lines.emplace_back(Event::log, engine::concat("line", line));
        }
        // Two rounds are printed before a group can be told; then the eight are counted, the nine never.
        std::string expected = oneRound + oneRound;
        if (group == 8) {
            expected += "... 5 times the 8 lines " + named + "\n";
        } else {
            for (int round = 2; round < 5; ++round) expected += oneRound;
        }
        EXPECT_EQ(print(true, lines).out, expected) << "a group of " << group;
    }
}

// While the game is quiet, nothing waits to be printed: each new line is out as it comes, and a run's count
// at the end of the first frame in which it didn't come round.
TEST(Console, LeavesNothingUnprintedWhileTheGameIsQuiet) {
    std::ostringstream out;
    sdl::Console console(true, out, out);
    std::string printed;
    for (const std::string line : {"loaded scene7", "step3", "tap glue", "step3"}) {
        console.record(Event::log, line);
        EXPECT_EQ(out.str(), printed += line + "\n");
    }

    // A run that comes in every frame goes on; one that stops is counted when its frame is over.
    for (const auto& [kind, text] : turning(3)) {
        console.record(kind, text);
        if (text == "macp") console.endFrame();
    }
    printed +=
        "p30treu\n... 2 times\nmac vove\nparticles: macp\np30treu\n... 2 times\nmac vove\nparticles: macp\n";
    EXPECT_EQ(out.str(), printed);
    console.record(Event::log, "p30treu");
    console.endFrame();
    EXPECT_EQ(out.str(), printed);
    console.endFrame();
    EXPECT_EQ(out.str(),
              printed += "... 3 times the 4 lines p30treu, p30treu, mac vove, particles: macp\np30treu\n");

    // The line printed after the count may begin a run of its own.
    console.record(Event::log, "p30treu");
    console.endFrame();
    console.endFrame();
    EXPECT_EQ(out.str(), printed + "... 2 times\n");
}

// The last lines before a crash matter most: those printed, and the count of a run under way.
TEST(ConsoleDeathTest, SaysAllBeforeTheGameAborts) {
    const auto logThenAbort = [] {
        sdl::Console console(true, std::cerr, std::cerr);
        console.tellOnFatalSignal(STDERR_FILENO);
        for (const char* line : {"loaded scene7", "step3", "tap glue", "step3", "step3", "step3"})
            console.record(Event::log, line);
        std::abort();
    };
    EXPECT_EXIT(logThenAbort(), testing::KilledBySignal(SIGABRT),
                testing::EndsWith("loaded scene7\nstep3\ntap glue\nstep3\n... 3 times\n"));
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
