/*
 * Replaces the global `new` and `delete` with ones over malloc and free, so that one chosen
 * allocation can be made to fail. The constructor sets down whose allocations count and which one
 * fails, then arms the count; from there `allocate` does the rest, and the destructor disarms it.
 * All the state belongs to the process, so a second object made while one lives would overwrite
 * the first one's settings and count.
 */
#include "tests/FailingAllocations.h"

#include <array>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <new>

#include <pthread.h>
#include <sys/prctl.h>

namespace timberkin {
namespace {

// Nothing here allocates: it is asked from within `new`.
constexpr std::size_t kMostThreads = 4;
constexpr std::size_t kNameBytes = 16;  // as the system keeps a thread's name
std::atomic<bool> armed = false;
std::array<std::array<char, kNameBytes>, kMostThreads> names{};
std::size_t namesGiven = 0;
pthread_t maker{};
std::atomic<long> counted = 0;
long failing = 0;
std::atomic<bool> hasFailed = false;

bool chosen() {
    // With no names given, only the thread that made the FailingAllocations counts.
    if (namesGiven == 0) return pthread_equal(pthread_self(), maker) != 0;
    std::array<char, kNameBytes> name{};
    prctl(PR_GET_NAME, name.data());
    for (std::size_t i = 0; i < namesGiven; ++i) {
        if (std::strncmp(name.data(), names[i].data(), kNameBytes) == 0) return true;
    }
    return false;
}

void* allocate(std::size_t bytes) {
    // The order matters: the count rises only while armed and for a chosen thread. fetch_add gives
    // the count before it rose, so with `failing` at 2 the third allocation fails, and the fourth,
    // which sees 3, succeeds.
    if (armed.load(std::memory_order_acquire) && chosen() && counted.fetch_add(1) == failing) {
        hasFailed = true;
        throw std::bad_alloc();
    }
    // malloc may answer a request for 0 bytes with null, which would look like a failure.
    if (void* block = std::malloc(bytes == 0 ? 1 : bytes)) return block;
    throw std::bad_alloc();
}

}  // namespace

FailingAllocations::FailingAllocations(long nth, const std::vector<std::string>& threads) {
    namesGiven = std::min(threads.size(), kMostThreads);
    for (std::size_t i = 0; i < namesGiven; ++i) {
        names[i] = {};
        // Copies up to 15 characters; the array was just cleared, so a null always ends the name.
        threads[i].copy(names[i].data(), kNameBytes - 1);
    }
    maker = pthread_self();
    failing = nth;
    counted = 0;
    hasFailed = false;
    // Must come last: the release pairs with the acquire in `allocate`, so a thread that sees
    // `armed` also sees the names and the number.
    armed.store(true, std::memory_order_release);
}

FailingAllocations::~FailingAllocations() {
    armed = false;
}

bool FailingAllocations::failed() const {
    return hasFailed;
}

}  // namespace timberkin

#ifndef __SANITIZE_THREAD__

// Every test's allocations come here.
void* operator new(std::size_t bytes) {
    return timberkin::allocate(bytes);
}
void* operator new[](std::size_t bytes) {
    return timberkin::allocate(bytes);
}
void* operator new(std::size_t bytes, const std::nothrow_t& /*unused*/) noexcept {
    // These forms report failure by null, so the chosen failure must not leave as an exception.
    try {
        return timberkin::allocate(bytes);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t bytes, const std::nothrow_t& /*unused*/) noexcept {
    try {
        return timberkin::allocate(bytes);
    } catch (...) {
        return nullptr;
    }
}
// Blocks come from malloc, so each form of `delete` here has to give them to free.
void operator delete(void* block) noexcept {
    std::free(block);
}
void operator delete[](void* block) noexcept {
    std::free(block);
}
void operator delete(void* block, std::size_t /*bytes*/) noexcept {
    std::free(block);
}
void operator delete[](void* block, std::size_t /*bytes*/) noexcept {
    std::free(block);
}
void operator delete(void* block, const std::nothrow_t& /*unused*/) noexcept {
    std::free(block);
}
void operator delete[](void* block, const std::nothrow_t& /*unused*/) noexcept {
    std::free(block);
}

#endif
