#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>

#include "platform/engine/Cost.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Text.h"
#include "platform/engine/TweenCommand.h"
#include "platform/engine/Value.h"

namespace engine {

class Object;
class Settings;
class World;

// What a message may carry.
using Argument = std::variant<std::monostate, int, std::string>;

// A part of an object's behaviour. Its life: configure (from a scene file only), onCreate, onEnable;
// onStart at the head of its first frame; onUpdate in every frame; onDisable, onDestroy.
class Component : public Referable {
public:
    Component() = default;
    virtual ~Component() = default;

    Object& object() const { return *object_; }
    World& world() const;
    std::string className() const { return classNameOf(typeid(*this)); }

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);

    // Enabled, on an active object.
    bool running() const { return running_; }
    bool started() const { return started_; }

    // The handler that calls this runs to its end; then no event, delayed step or routine follows.
    void remove();

    // Runs the step of that name; false if there is none.
    bool receive(std::string_view step, const Argument& argument = {});
    bool hasStep(std::string_view step) const { return steps_.contains(step); }
    bool hasSteps() const { return !steps_.empty(); }

    virtual void configure(Settings& /*settings*/) {}
    virtual void onTriggerEnter(Object& /*other*/) {}

    // What it keeps alive and may draw, counted against what a scene may hold as a whole: when it is set
    // up, and what it keeps again in every frame. Each kind answers for itself.
    virtual Kept kept() const { return {}; }
    virtual Drawn drawn() const { return {}; }

    // Where a scene file sets it up, if one does: a fault that it causes in play names that line. A copy on
    // a clone keeps the line of the component that it copies.
    const Source& source() const { return source_; }
    void setSource(Source source) { source_ = std::move(source); }

protected:
    virtual void onCreate() {}
    virtual void onEnable() {}
    virtual void onStart() {}
    virtual void onUpdate() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}

    // Adds a copy of this component to a clone of its object. By default there is none.
    virtual void copyTo(Object& /*clone*/) const {}

    // Gives a step its name, by which messages, tweens and delays reach it.
    void addStep(std::string name, std::function<void()> step);

    template <class Self, class Result>
    void addStep(std::string name, Result (Self::*step)()) {
        addStep(std::move(name), [self = static_cast<Self*>(this), step] { (self->*step)(); });
    }

    // The same for a step that takes an int or a std::string.
    template <class Self, class Parameter>
    void addStep(std::string name, void (Self::*step)(Parameter)) {
        steps_[std::move(name)] = [self = static_cast<Self*>(this), step](const Argument& argument) {
            const auto* given = std::get_if<std::decay_t<Parameter>>(&argument);
            if (given) (self->*step)(*given);
            return given != nullptr;
        };
    }

    // Runs one of this component's steps later.
    void after(float seconds, std::string step);

    // Animates an object; the command's `then` step runs on this component's own object.
    void tween(Object& target, TweenCommand command) const;

    // Routines go on while the component is disabled, and end when its object is deactivated.
    void startRoutine(Routine routine);
    void stopAllRoutines();
    Wait waitSeconds(float seconds) const;

    // Wraps a callback for a service, so that it does nothing once this component is gone.
    template <class Callback>
    auto whileAlive(Callback callback) {
        return [self = Ref<Component>(this), callback = std::move(callback)](auto&&... arguments) {
            if (self) callback(std::forward<decltype(arguments)>(arguments)...);
        };
    }

    // See World::find.
    Object& find(std::string_view name) const;
    void log(const std::string& line) const;
    void logError(const std::string& line) const;

private:
    friend class Object;
    friend class World;

    void wake();
    void refresh();

    Object* object_ = nullptr;
    Source source_;
    bool enabled_ = true;
    bool awake_ = false;
    bool running_ = false;
    bool started_ = false;
    std::map<std::string, std::function<bool(const Argument&)>, std::less<>> steps_;
};

}  // namespace engine
