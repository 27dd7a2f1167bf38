// A fuzz target without the fuzzer: it runs the target on every input in the folders given, each in a
// process of its own and within the fuzzer's bounds of time and memory, so that an input that once found a
// fault is tried again on every run of the tests. It says how each went, and fails if any went past.
// usage: found_TARGET FOLDER...

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <vector>

#include <unistd.h>

#include "tests/Bounded.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

// As scripts/fuzz runs the targets for time. For memory, much less than the fuzzer allows: each input here
// was answered, once mended, in a few megabytes.
constexpr double kMostSeconds = 5;
constexpr double kMostMegabytes = 256;

}  // namespace

#ifndef __SANITIZE_ADDRESS__
// The fuzzer counts each block asked for as well, touched or not: a library may set aside gigabytes that it
// means to fill, and find out only then that the file has no more. Here the input's process ends at a block
// of more than it may hold. (The sanitizers have an allocator of their own, and these tests count on the
// plain build for it.)
extern "C" void* __libc_malloc(std::size_t size);  // NOLINT(bugprone-reserved-identifier): the C library's

extern "C" void* malloc(std::size_t size) {  // NOLINT(readability-inconsistent-declaration-parameter-name)
    constexpr std::size_t kMostBytesInABlock = std::size_t{256} << 20U;
    if (size > kMostBytesInABlock) {
        static constexpr char kSaid[] = "a block of more than 256 MB was asked for\n";
        [[maybe_unused]] const ssize_t said = write(STDERR_FILENO, kSaid, sizeof kSaid - 1);
        _exit(3);
    }
    return __libc_malloc(size);
}
#endif

namespace {

std::string contents(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(stream), {}};
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::filesystem::path> inputs;
    for (int i = 1; i < argc; ++i) {
        for (const auto& entry : std::filesystem::directory_iterator(argv[i])) inputs.push_back(entry.path());
    }
    std::ranges::sort(inputs);
    int past = 0;
    for (const std::filesystem::path& input : inputs) {
        const std::string bytes = contents(input);
        const timberkin::Bounded run = timberkin::runBounded(
            [&] {
                LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
            },
            kMostSeconds, kMostMegabytes);
        std::cout << input.filename().string() << ": ";
        if (run.stopped.empty()) {
            std::cout << "ran in " << run.seconds << " s, holding at most " << run.peakMegabytes
                      << " MB more\n";
        } else {
            std::cout << run.stopped << ", and was stopped after " << run.seconds << " s\n";
        }
        past += run.stopped.empty() ? 0 : 1;
    }
    std::cout << inputs.size() - past << " of " << inputs.size() << " inputs ran within the bounds\n";
    return past == 0 && !inputs.empty() ? 0 : 1;
}
