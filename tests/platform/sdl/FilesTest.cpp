#include <fstream>
#include <iterator>

#include "platform/sdl/Files.h"
#include "tests/TestGame.h"

namespace timberkin {
namespace {

// Read through SDL: the whole of a file, or its first bytes only, and nothing where there is no file or the
// name has a NUL.
TEST(Files, GiveAFileOrNoMoreOfItThanIsAsked) {
    const std::string path = "art/common/arrow.png";
    std::ifstream stream(sdl::contentFolder() + "/" + path, std::ios::binary);
    const std::string whole{std::istreambuf_iterator<char>(stream), {}};
    ASSERT_GT(whole.size(), 8u);
    const content::FileReader files = sdl::filesIn(sdl::contentFolder());
    EXPECT_TRUE(files(path, content::kWholeFile) == whole);
    for (const std::size_t most : {std::size_t{0}, std::size_t{8}, whole.size() - 1, whole.size()}) {
        const std::string part = files(path, most).value();
        EXPECT_EQ(part.size(), most);
        EXPECT_TRUE(whole.starts_with(part)) << most;
    }
    EXPECT_EQ(files("art/common/nothing.png", content::kWholeFile), std::nullopt);
    // The system would stop at the NUL and read the picture.
    EXPECT_EQ(files(path + std::string("\0.pic", 5), content::kWholeFile), std::nullopt);
}

}  // namespace
}  // namespace timberkin
