/*
 * Hands out the entries of one kind, leaving the rest in order, and numbers each sound from 1.
 */
#include "tools/driver/Recorder.h"

namespace timberkin {

std::vector<std::string> Recorder::take(Event kind) {
    std::vector<std::string> names;
    for (const Entry& entry : entries_) {
        if (entry.kind == kind) names.push_back(entry.name);
    }
    std::erase_if(entries_, [kind](const Entry& entry) { return entry.kind == kind; });
    return names;
}

int Recorder::play(const Clip& clip, float /*volume*/, bool loop) {
    ++plays_;
    // Only loops are noted, so stopping another sound erases nothing.
    if (loop) loops[plays_] = clip.name;
    return plays_;
}

}  // namespace timberkin
