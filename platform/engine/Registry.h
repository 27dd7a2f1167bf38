#pragma once

#include <initializer_list>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "platform/engine/Component.h"

namespace engine {

// The components that a scene file can attach, by class name. It begins with the engine's own.
class Registry {
public:
    Registry();

    template <class... Components>
    void add() {
        (makers_.emplace(classNameOf(typeid(Components)), &make<Components>), ...);
    }

    // Null for an unknown name.
    std::unique_ptr<Component> create(const std::string& className) const;

    // The scenes that the components open by name, and those that they open by their place in the list of
    // scenes (counted from 0): the list must have them, so that a fault in it shows before anyone plays.
    void opens(std::initializer_list<std::string> scenes) { scenesOpened_.insert(scenes); }
    void opensAt(std::size_t place, const std::string& scene) { scenesInPlace_.emplace(place, scene); }
    const std::set<std::string>& scenesOpened() const { return scenesOpened_; }
    const std::map<std::size_t, std::string>& scenesInPlace() const { return scenesInPlace_; }

private:
    using Maker = std::unique_ptr<Component> (*)();

    template <class T>
    static std::unique_ptr<Component> make() {
        return std::make_unique<T>();
    }

    std::map<std::string, Maker> makers_;
    std::set<std::string> scenesOpened_;
    std::map<std::size_t, std::string> scenesInPlace_;
};

}  // namespace engine
