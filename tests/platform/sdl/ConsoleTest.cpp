#include <atomic>
#include <chrono>
#include <csignal>
#include <functional>
#include <limits>
#include <regex>
#include <sstream>
#include <thread>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/wait.h>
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
    EXPECT_EQ(out.str(), printed += "... 2 times\n");

    // Once that count is out, the line is new again: printed, not counted against the lines before the count.
    console.record(Event::log, "p30treu");
    EXPECT_EQ(out.str(), printed + "p30treu\n");
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif

// Whether a child died of `signal`. In the sanitized builds a fault goes on from the console's handler to the
// sanitizer's, which reports it after the console's lines and exits.
std::function<bool(int)> diedOf(int signal) {
    return [signal](int status) {
        if (kSanitized && signal != SIGABRT) return WIFEXITED(status) && WEXITSTATUS(status) != 0;
        return WIFSIGNALED(status) && WTERMSIG(status) == signal;
    };
}

// A page that may not be touched, which neither the compiler nor the sanitizers see as a bad pointer.
volatile int* const kNowhere =
    static_cast<volatile int*>(mmap(nullptr, 4096, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));

// Goes deeper for as long as `deepest` says, which is for ever.
volatile long deepest = std::numeric_limits<long>::max();
long deeper(long depth) {
    constexpr long kFrame = 4096;
    volatile char frame[kFrame] = {};  // a plain array, so that every byte of it is on the stack
    frame[depth % kFrame] = 1;
    return depth < deepest ? deeper(depth + 1) + frame[0] : 0;
}

struct Death {
    const char* how;
    int signal;
    void (*die)();
};

// The last lines before a crash matter most: those printed, and the count of a run under way, however the
// game dies. A signal that was sent rather than met, as by raise(), comes back only if it is sent again.
TEST(ConsoleDeathTest, SaysAllBeforeTheGameDies) {
    const std::vector<Death> deaths{
        {"an abort", SIGABRT, [] { std::abort(); }},
        {"a fault that was raised", SIGSEGV, [] { raise(SIGSEGV); }},
        {"a bad pointer", SIGSEGV, [] { *kNowhere = 1; }},
        {"a stack that overflowed", SIGSEGV, [] { deeper(0); }},
    };
    const std::string said = "loaded scene7\nstep3\ntap glue\nstep3\n... 3 times\n";
    for (const Death& death : deaths) {
        const auto logThenDie = [&death] {
            sdl::Console console(true, std::cerr, std::cerr);
            console.tellOnFatalSignal(STDERR_FILENO);
            for (const char* line : {"loaded scene7", "step3", "tap glue", "step3", "step3", "step3"})
                console.record(Event::log, line);
            death.die();
        };
        EXPECT_EXIT(logThenDie(), diedOf(death.signal),
                    kSanitized ? testing::Matcher<const std::string&>(testing::HasSubstr(said))
                               : testing::EndsWith(said))
            << death.how;
    }
}

// What a child that dies counting tells of its count, and how far it had counted when it began to die.
struct Told {
    std::string text;
    long atFault = 0;
    long counted = 0;
};

// A child whose game thread counts "a", "bb" and "ccc" in turn while a thread beside it faults. Its output is
// a pipe that is full before the fault and read only once the game thread has counted on for a good while
// after it.
Told countThroughAFault() {
    struct Shared {
        std::atomic<long> counted{0};  // lines recorded
        std::atomic<long> atFault{0};  // and how many when the fault came
    };
    void* memory = mmap(nullptr, sizeof(Shared), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    auto* shared = new (memory) Shared;
    std::array<int, 2> pipeEnds{};
    if (pipe(pipeEnds.data()) != 0) return {};
    const pid_t child = fork();
    if (child == 0) {
        close(pipeEnds[0]);
        // What a sanitizer says of the fault, after the console, is of no interest here.
        const int nowhere = open("/dev/null", O_WRONLY);
        dup2(nowhere, STDERR_FILENO);
        fcntl(pipeEnds[1], F_SETFL, O_NONBLOCK);
        const std::string filler(4096, '#');
        while (write(pipeEnds[1], filler.data(), filler.size()) > 0) {
        }
        while (write(pipeEnds[1], filler.data(), 1) > 0) {
        }
        fcntl(pipeEnds[1], F_SETFL, 0);

        std::ostringstream printed;
        sdl::Console console(true, printed, printed);
        console.tellOnFatalSignal(pipeEnds[1]);
        std::thread beside([shared] {
            while (shared->counted.load() < 1000) std::this_thread::yield();
            shared->atFault.store(shared->counted.load());
            *kNowhere = 1;
        });
        for (long line = 1; line < 100'000'000; ++line) {
            console.record(Event::log, std::array{"ccc", "a", "bb"}[line % 3]);
            shared->counted.store(line);
        }
        _exit(3);
    }
    close(pipeEnds[1]);
    const auto start = std::chrono::steady_clock::now();
    while ((shared->atFault.load() == 0 || shared->counted.load() < shared->atFault.load() + 200'000) &&
           std::chrono::steady_clock::now() - start < std::chrono::seconds(5))
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    Told told;
    std::array<char, 4096> chunk{};
    for (ssize_t got = 0; (got = read(pipeEnds[0], chunk.data(), chunk.size())) > 0;)
        told.text.append(chunk.data(), static_cast<std::size_t>(got));
    close(pipeEnds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    told.text.erase(0, told.text.find_first_not_of('#'));
    told.atFault = shared->atFault.load();
    told.counted = shared->counted.load();
    shared->~Shared();
    munmap(memory, sizeof(Shared));
    return told;
}

// The handler's write may wait on a full pipe while the game thread counts on: what it sends is still one
// whole text, and the count is the one at the fault.
TEST(ConsoleDeathTest, TellsTheCountAtAFaultOnAnotherThreadWhole) {
    const std::regex whole(R"(\.\.\. (\d+) times the 3 lines a, bb, ccc\n((a\n)(bb\n)?)?)");
    for (int run = 0; run < 20; ++run) {
        const Told told = countThroughAFault();
        std::smatch said;
        ASSERT_TRUE(std::regex_match(told.text, said, whole))
            << "run " << run << " told \"" << told.text << '"';
        const long lines = 3 * std::stol(said[1]) + (said[3].matched ? 1 : 0) + (said[4].matched ? 1 : 0);
        EXPECT_GE(lines, told.atFault) << "run " << run;
        EXPECT_LE(lines, told.atFault + (told.counted - told.atFault) / 2)
            << "run " << run << ": counted " << told.counted << " lines, " << told.atFault << " at the fault";
    }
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
