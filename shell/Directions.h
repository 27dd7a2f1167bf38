#pragma once

#include <string_view>

#include "shell/GameManager.h"
#include "shell/Prelude.h"
#include "shell/TouchButton.h"

namespace timberkin {

// Stage directions: what scripts do to the scene's objects, each found by its name. Those that take several
// names work through them in order. `Base` is the kind of component that the script is.
template <class Base>
class Directions : public Base {
protected:
    using Name = std::string_view;
    using Base::tween;

    static GameManager& game() { return GameManager::Instance(); }

    // --- Sprites. A hidden one stays where it is, and can still be pressed. ---

    Sprite& sprite(Name name) const { return part<Sprite>(name); }
    void show(const auto&... names) const { (sprite(names).setAlpha(1), ...); }
    void hide(const auto&... names) const { (sprite(names).setAlpha(0), ...); }
    void ghost(Name name) const { sprite(name).setAlpha(0.3f); }
    void setOrder(Name name, int order) const { sprite(name).order = order; }
    void animate(const auto&... names) const { (part<FrameAnimator>(names).play(), ...); }
    void stopAnimating(const auto&... names) const { (part<FrameAnimator>(names).stop(), ...); }

    // Objects, with all that they carry, that stay out of view for the rest of the scene: their pictures are
    // neither drawn nor made ready ahead, and those that they showed are let go. Their sprites keep their
    // colours, which scripts may still change.
    void setAside(const auto&... names) const { (setAside(this->find(names)), ...); }

    // --- Sounds and particles ---

    AudioSource& sound(Name name) const { return part<AudioSource>(name); }
    void play(const auto&... names) const { (sound(names).play(), ...); }
    void silence(const auto&... names) const { (sound(names).stop(), ...); }
    void emit(const auto&... names) const { (part<Particles>(names).play(), ...); }
    void stopEmitting(const auto&... names) const { (part<Particles>(names).stop(), ...); }

    // --- Buttons ---

    void enableButton(const auto&... names) const { (part<TouchButton>(names).setEnabled(true), ...); }
    void disableButton(const auto&... names) const { (part<TouchButton>(names).setEnabled(false), ...); }

    // --- Movement ---

    // Puts an object at a local position at once.
    void put(Name name, Vec2 place) const { this->find(name).setLocalPosition(place); }

    void tween(Name name, TweenCommand command) const { tween(this->find(name), std::move(command)); }
    void pauseTweens(const auto&... names) const { (this->find(names).pauseTweens(), ...); }
    void resumeTweens(const auto&... names) const { (this->find(names).resumeTweens(), ...); }
    void stopTweens(const auto&... names) const { (this->find(names).stopTweens(), ...); }

private:
    static void setAside(Object& object) {
        for (Component* component : object.components()) {
            auto* drawable = dynamic_cast<Drawable*>(component);
            if (!drawable) continue;
            drawable->setEnabled(false);
            if (const Picture* shown = drawable->nextPicture()) object.world().letGo(*shown);
        }
        for (Object* child : object.children()) setAside(*child);
    }

    template <class T>
    T& part(Name name) const {
        Object& object = this->find(name);
        return object.get<T>();
    }
};

using Script = Directions<Component>;

}  // namespace timberkin
