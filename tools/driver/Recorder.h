#pragma once

#include <map>
#include <string>
#include <vector>

#include "shell/Prelude.h"

namespace timberkin {

// A host that writes down what the game does, in place of doing it.
class Recorder : Journal, Speaker, Device {
public:
    struct Entry {
        double time;
        Event kind;
        std::string name;
    };

    double now = 0;
    bool online = false;
    Orientation orientation = Orientation::any;
    std::string music;                 // the clip of the one tune that is heard
    std::map<int, std::string> loops;  // the clips of the looping effects that are heard

    Host host(Speaker* other = nullptr) {
        return {*this, other ? *other : static_cast<Speaker&>(*this), *this};
    }

    // Both forget what they return.
    std::vector<Entry> takeAll() { return std::exchange(entries_, {}); }
    std::vector<std::string> take(Event kind);

private:
    void record(Event kind, const std::string& text) override { entries_.push_back({now, kind, text}); }

    int play(const Clip& clip, float volume, bool loop) override;
    void stop(int playing) override { loops.erase(playing); }
    void playMusic(const Clip* clip, float /*volume*/, bool /*loop*/) override {
        music = clip ? clip->name : "";
    }

    void openUrl(const std::string& /*url*/) override {}
    bool networkReachable() const override { return online; }
    void setOrientation(Orientation wanted) override { orientation = wanted; }

    std::vector<Entry> entries_;
    int plays_ = 0;
};

}  // namespace timberkin
