#pragma once

#include <map>
#include <memory>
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

private:
    using Maker = std::unique_ptr<Component> (*)();

    template <class T>
    static std::unique_ptr<Component> make() {
        return std::make_unique<T>();
    }

    std::map<std::string, Maker> makers_;
};

}  // namespace engine
