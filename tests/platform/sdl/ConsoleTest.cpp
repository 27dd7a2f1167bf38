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

TEST(Console, PrintsARunOfTheSameLineOnceAndHowManyTimesItCame) {
    const Printed printed = print(true, {{Event::log, "p30treu"},
                                         {Event::log, "p30treu"},
                                         {Event::log, "p30treu"},
                                         {Event::particles, "macp"},
                                         {Event::log, "mac vove"},
                                         {Event::log, "p30treu"},
                                         {Event::log, "p30treu"}});
    EXPECT_EQ(printed.out, "p30treu\n... 3 times\nparticles: macp\nmac vove\np30treu\n... 2 times\n");
    EXPECT_EQ(printed.errors, "");
}

TEST(Console, AnErrorBreaksARunAndItsOwnRepeatsAreCounted) {
    const Printed verbose = print(true, {{Event::log, "c1"},
                                         {Event::error, "no \"glue\" in \"scene7\""},
                                         {Event::error, "no \"glue\" in \"scene7\""},
                                         {Event::log, "c1"}});
    EXPECT_EQ(verbose.out, "c1\nc1\n");
    EXPECT_EQ(verbose.errors, "error: no \"glue\" in \"scene7\"\n... 2 times\n");

    // Without --verbose only errors are printed, and the lines that are not printed break no run.
    const Printed quiet = print(false, {{Event::error, "x"}, {Event::log, "c1"}, {Event::error, "x"}});
    EXPECT_EQ(quiet.out, "");
    EXPECT_EQ(quiet.errors, "error: x\n... 2 times\n");
}

}  // namespace
}  // namespace timberkin
