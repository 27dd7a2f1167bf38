#include <filesystem>
#include <fstream>
#include <iterator>

#include <sys/stat.h>
#include <unistd.h>

#include "platform/sdl/Files.h"
#include "tests/Bounded.h"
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

namespace timberkin {
namespace {

namespace fs = std::filesystem;

// A copy of the shipped content in a folder of its own, made of links to the shipped files but for the
// folders on the way to `damaged`, which are real, so that the test can put something else in its place.
class ContentCopy {
public:
    explicit ContentCopy(const std::string& damaged) {
        std::string name = (fs::temp_directory_path() / "timberkin-content-XXXXXX").string();
        folder_ = mkdtemp(name.data());
        fs::permissions(folder_, fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec |
                                     fs::perms::group_read | fs::perms::others_read);
        fs::path from = sdl::contentFolder();
        fs::path to = folder_;
        for (const fs::path& part : fs::path(damaged)) {
            for (const fs::directory_entry& entry : fs::directory_iterator(from)) {
                if (entry.path().filename() != part)
                    fs::create_directory_symlink(entry.path(), to / entry.path().filename());
            }
            from /= part;
            to /= part;
            if (fs::is_directory(from)) fs::create_directory(to);
        }
        damaged_ = to;
    }
    ~ContentCopy() { fs::remove_all(folder_); }

    const fs::path& folder() const { return folder_; }
    const fs::path& damaged() const { return damaged_; }  // where the file was, now empty

private:
    fs::path folder_;
    fs::path damaged_;
};

// A name in the content that is there and isn't a file that can be read is named, with what it is, at the
// place that asks for it: at once, where a pipe kept the game waiting for ever and was then no picture. The
// unreadable file is read by a user other than its owner, since its owner here may read anything.
TEST(Files, WhatIsNotAFileThatCanBeReadIsNamed) {
    struct Case {
        std::string path, what, message;
    };
    const std::vector<Case> cases{
        {"scenes/shell/ads.yaml", "pipe",
         "content/scenes/splash.yaml:3: content/scenes/shell/ads.yaml is a pipe, not a file"},
        {"scenes/index.yaml", "pipe", "content/scenes/index.yaml: content/scenes/index.yaml is a pipe"},
        {"art/people/beaver.pic", "pipe",
         "content/scenes/splash.yaml:10: content/art/people/beaver.pic is a pipe, not a file"},
        {"art/people/beaver.png", "pipe", "content/art/people/beaver.png is a pipe, not a file"},
        {"scenes/shell/ads.yaml", "directory",
         "content/scenes/splash.yaml:3: content/scenes/shell/ads.yaml is a directory, not a file"},
        {"scenes/shell/ads.yaml", "device", "content/scenes/shell/ads.yaml is a device, not a file"},
        {"scenes/shell/ads.yaml", "unreadable",
         "content/scenes/splash.yaml:3: content/scenes/shell/ads.yaml can't be read: permission denied"},
    };
    for (const Case& damaged : cases) {
        SCOPED_TRACE(damaged.path + ", a " + damaged.what);
        const ContentCopy copy(damaged.path);
        const std::string there = copy.damaged().string();
        if (damaged.what == "pipe") {
            ASSERT_EQ(mkfifo(there.c_str(), 0644), 0);
        } else if (damaged.what == "directory") {
            fs::create_directory(there);
        } else if (damaged.what == "device") {
            fs::create_symlink("/dev/zero", there);
        } else {
            std::ofstream(there) << "- {}\n";
            fs::permissions(there, fs::perms::none);
        }
        const Bounded run = runBounded(
            [&] {
                constexpr uid_t kNobody = 65534;
                if (damaged.what == "unreadable" && geteuid() == 0 &&
                    setresuid(kNobody, kNobody, kNobody) != 0) {
                    throw std::runtime_error("can't become another user");
                }
                Recorder recorder;
                Game game(recorder.host(), sdl::filesIn(copy.folder().string()), 1);
            },
            10, 200);
        EXPECT_EQ(run.stopped, "");
        EXPECT_THAT(run.fault, HasSubstr(damaged.message));
        EXPECT_LT(run.seconds, 5);
        EXPECT_LT(run.peakMegabytes, 100);
    }
}

}  // namespace
}  // namespace timberkin
