#pragma once

#include <functional>
#include <string>

namespace timberkin {

// How work that is given bounds of time and memory went: it runs in a process of its own, which is stopped
// as soon as it goes past either, so that a fault that would run on for ever fails the test and no more.
struct Bounded {
    std::string fault;         // the message of the ContentError that it threw; empty if none
    std::string stopped;       // why it was stopped, if it was
    double seconds = 0;        // that it took
    double peakMegabytes = 0;  // the most that it held, beyond what the process held as it began
};

Bounded runBounded(const std::function<void()>& work, double seconds, double megabytes);

// The most that this process has held so far, in kilobytes: a step's cost in memory is what it adds to it.
long peakKilobytes();

}  // namespace timberkin
