#pragma once

#include <optional>
#include <vector>

#include "platform/engine/Drawing.h"
#include "platform/engine/Settings.h"

namespace engine {

// Throws small pictures into the world from wherever its object is: a burst at once, a steady stream, or
// both. A particle's flight is worked out from its age when it is drawn, so unseen frames cost nothing.
class Particles : public Drawable {
public:
    // Fires the burst and opens the stream.
    void play();

    // Closes the stream; what is in the air flies on.
    void stop() { streamStart_.reset(); }

    bool isEmitting() const { return streamStart_.has_value(); }
    bool isPlaying() const { return isEmitting() || !flying_.empty(); }

    // How many of its particles may be alive at once from one play: the burst and the stream of the longest
    // life.
    int mostAlive() const;

    // A burst played again and again keeps more alive than one play does.
    Kept kept() const override;
    Drawn drawn() const override;

    void configure(Settings& settings) override;
    void draw(DrawList& list, const glm::mat4& view) const override;

private:
    struct Particle {
        const Picture* picture;
        Colour colour;
        Vec2 origin;
        Vec2 velocity;
        float size;
        float angle;
        float spin;
        float life;
        double birth;
    };

    void onStart() override;
    void onUpdate() override;
    void emit();
    Vec2 positionOf(const Particle& particle, float age) const;

    std::vector<const Picture*> pictures_;
    std::vector<Colour> colours_{Colour{}};
    int burst_ = 0;
    float rate_ = 0;
    std::optional<float> duration_;
    Vec2 area_{0, 0};
    float direction_ = 90;
    float spread_ = 360;
    float gravity_ = 0;
    float drag_ = 0;
    float endSize_ = 1;
    Range life_{1, 1};
    Range speed_{1, 1};
    Range size_{1, 1};
    Range spin_{0, 0};
    bool playOnStart_ = false;

    std::optional<double> streamStart_;
    float owed_ = 0;
    std::vector<Particle> flying_;
};

}  // namespace engine
