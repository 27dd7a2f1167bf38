#pragma once

#include "shell/Prelude.h"

namespace timberkin {

// A component of which the first copy lives for the whole process. Any later one destroys its own object.
template <class Self>
class Persistent : public Component {
public:
    static inline Ref<Self> instance;

protected:
    void onCreate() override {
        if (instance) return object().destroy();
        instance = static_cast<Self*>(this);
        object().keepAcrossScenes();
    }
};

// Carries the background music from scene to scene. What it plays is set in its scene file.
class BgSoundController : public Persistent<BgSoundController> {
public:
    static BgSoundController* Instance() { return instance.get(); }
};

}  // namespace timberkin
