#pragma once

#include <string>
#include <vector>

namespace timberkin {

// For as long as it lives, one allocation by `new` fails with std::bad_alloc: the `nth` (from 0) that the
// threads of the given names make from now on, or with no names, that this thread makes.
class FailingAllocations {
public:
    // Not under ThreadSanitizer, whose own `new` must stay: it passes over what the tests' web server, a
    // library built without it, hands from thread to thread.
#ifdef __SANITIZE_THREAD__
    static constexpr bool kPossible = false;
#else
    static constexpr bool kPossible = true;
#endif

    FailingAllocations(long nth, const std::vector<std::string>& threads = {});
    FailingAllocations(const FailingAllocations&) = delete;
    FailingAllocations& operator=(const FailingAllocations&) = delete;
    ~FailingAllocations();

    // That allocation has been made, and failed.
    bool failed() const;
};

}  // namespace timberkin
