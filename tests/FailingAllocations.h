#pragma once

#include <string>
#include <vector>

namespace timberkin {

// For as long as it lives, one allocation by `new` fails with std::bad_alloc: the `nth` (from 0) that the
// threads of the given names make from now on, or with no names, that this thread makes.
class FailingAllocations {
public:
    FailingAllocations(long nth, const std::vector<std::string>& threads = {});
    FailingAllocations(const FailingAllocations&) = delete;
    FailingAllocations& operator=(const FailingAllocations&) = delete;
    ~FailingAllocations();

    // That allocation has been made, and failed.
    bool failed() const;
};

}  // namespace timberkin
