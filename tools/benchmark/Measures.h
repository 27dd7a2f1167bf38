#pragma once

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

// Each measured program prints its figures as lines of "name value". tools/benchmark/run compares them.

namespace benchmark {

inline double nowMs() {
    return std::chrono::duration<double, std::milli>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

template <class Work>
double millisecondsOf(const Work& work) {
    const double start = nowMs();
    work();
    return nowMs() - start;
}

inline double median(std::vector<double> values) {
    std::ranges::sort(values);
    return values.at(values.size() / 2);
}

// "VmRSS:" is what the process holds now, and "VmHWM:" the most it has held.
inline double megabytes(const std::string& field) {
    std::ifstream status("/proc/self/status");
    std::string word;
    while (status >> word && word != field) {
    }
    double kilobytes = 0;
    status >> kilobytes;
    return kilobytes / 1024;
}

// From here on, "VmHWM:" counts from what the process holds now.
inline void resetPeakMemory() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

inline void report(const std::string& name, double value) {
    std::cout << name << ' ' << std::fixed << value << std::endl;
}

}  // namespace benchmark
