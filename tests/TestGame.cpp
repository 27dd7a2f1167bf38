/*
 * Lays a test's own files over the shipped content and, on top of that, sets up a game whose first
 * scene is the test's own, with its first frame already run.
 */
#include "tests/TestGame.h"

namespace timberkin {

content::FileReader shippedContentWith(Files files) {
    return [files = std::move(files), shipped = shippedContent()](const std::string& path, std::size_t most) {
        const auto own = files.find(path);
        // Keeps to the reader's limit: with `most` at 3, a file of "- {}" comes back as "- {".
        return own == files.end() ? shipped(path, most) : std::optional(own->second.substr(0, most));
    };
}

std::vector<int> TestGame::flagsSet() {
    std::vector<int> numbers;
    for (int number = 1; number <= kHighestStepFlag; ++number) {
        // Numbers in the range without a step flag are passed over.
        if (stepFlag(number) && flag(stepFlag(number))) numbers.push_back(number);
    }
    return numbers;
}

namespace {

// The shipped list of scenes, with the test's own scene first and an empty one to go to.
std::string sceneListOfTest() {
    std::string list = shippedContent()("scenes/index.yaml", content::kWholeFile).value();
    const std::string splash = "- splash\n";
    // The line break before the last entry keeps it on its own line even if the shipped list ends
    // without one.
    return list.replace(list.find(splash), splash.size(), "- test\n") + "\n- empty\n";
}

}  // namespace

TestScene::TestScene(const std::string& objects)
    : TestGame({{"scenes/index.yaml", sceneListOfTest()},
                {"scenes/test.yaml", objects + "\n- include: common/camera"},
                {"scenes/empty.yaml", "- include: common/camera"}}) {
    frame();
}

}  // namespace timberkin
