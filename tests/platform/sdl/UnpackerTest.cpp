#include <atomic>
#include <latch>
#include <thread>

#include "platform/sdl/Unpacker.h"
#include "tests/TestGame.h"

namespace timberkin {
namespace {

using sdl::Handle;

Picture named(std::string name) {
    Picture picture;
    picture.name = std::move(name);
    return picture;
}

// Pictures whose unpacking the test holds up until it lets go.
class UnpackerTest : public testing::Test {
protected:
    Handle<SDL_Surface> unpack(const Picture& picture) {
        begun.count_down();
        held.wait();
        seen.push_back(picture.name);
        if (picture.name == "broken") throw ContentError({"broken.png"}, "not a picture");
        return Handle<SDL_Surface>(SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_RGBA32));
    }

    Picture first = named("first");
    Picture second = named("second");
    Picture broken = named("broken");
    Picture stranger = named("stranger");
    std::latch begun{1};
    std::latch held{1};
    std::vector<std::string> seen;  // by the thread, once let go
    sdl::Unpacker unpacker{[this](const Picture& picture) { return unpack(picture); }};
};

TEST_F(UnpackerTest, HandsOverWhatItUnpackedAndLeavesTheRestToTheCaller) {
    unpacker.add(first);
    unpacker.add(second);
    begun.wait();  // on the first, and held there

    EXPECT_FALSE(unpacker.take(second)) << "not begun: unpacking it at once is sooner than waiting";
    EXPECT_FALSE(unpacker.take(stranger));
    held.count_down();
    EXPECT_TRUE(unpacker.take(first));
    EXPECT_FALSE(unpacker.take(first)) << "handed over once";
}

TEST_F(UnpackerTest, AFailureReachesWhoeverTakesThePicture) {
    held.count_down();
    unpacker.add(broken);
    begun.wait();
    EXPECT_THROW(unpacker.take(broken), ContentError);
}

TEST_F(UnpackerTest, ClearingForgetsEveryPictureEvenTheOneUnderWay) {
    unpacker.add(first);
    begun.wait();
    unpacker.clear();
    held.count_down();
    EXPECT_FALSE(unpacker.take(first));
}

TEST_F(UnpackerTest, WorksFromItsOwnCopyOfAPictureThatTheGameMayLetGo) {
    auto passing = std::make_unique<Picture>(named("first"));
    unpacker.add(*passing);
    begun.wait();
    passing->name = "overwritten";  // as the memory of a freed one may be
    held.count_down();
    EXPECT_TRUE(unpacker.take(first));
    EXPECT_THAT(seen, ElementsAre("first"));
}

// The pixels of a fetched picture are shared rather than copied, and kept while the unpacker needs them; it
// says when the picture is ready.
TEST_F(UnpackerTest, SharesThePixelsOfAPictureAndSaysWhenItIsReady) {
    auto fetched = std::make_unique<Picture>(named("first"));
    fetched->bitmap = std::make_shared<const Bitmap>(Bitmap{1, 1, {1, 2, 3, 4}});
    const std::weak_ptr<const Bitmap> shared = fetched->bitmap;
    unpacker.add(*fetched);
    begun.wait();
    fetched.reset();  // the game lets go of it
    EXPECT_FALSE(shared.expired());
    EXPECT_FALSE(unpacker.hasUnpacked(first));

    held.count_down();
    for (int tries = 0; tries < 5'000 && !unpacker.hasUnpacked(first); ++tries)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_TRUE(unpacker.hasUnpacked(first));
    EXPECT_TRUE(unpacker.take(first));
    EXPECT_FALSE(unpacker.hasUnpacked(first)) << "handed over";
}

// Three threads take three pictures at once: each is held until all three have begun, or for at most five
// seconds.
TEST(Unpacker, UnpacksSeveralPicturesSideBySide) {
    using namespace std::chrono_literals;
    std::atomic<int> begun = 0;
    const auto allBegun = [&] {
        const auto deadline = std::chrono::steady_clock::now() + 5s;
        while (begun < 3 && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(1ms);
        return begun == 3;
    };
    std::atomic<bool> together = true;
    const auto unpack = [&](const Picture& /*picture*/) {
        ++begun;
        if (!allBegun()) together = false;
        return Handle<SDL_Surface>(SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_RGBA32));
    };
    sdl::Unpacker unpacker(unpack, 3);
    const std::vector pictures{named("first"), named("second"), named("third")};
    for (const Picture& picture : pictures) unpacker.add(picture);
    ASSERT_TRUE(allBegun());
    for (const Picture& picture : pictures) EXPECT_TRUE(unpacker.take(picture)) << picture.name;
    EXPECT_TRUE(together);
}

}  // namespace
}  // namespace timberkin
