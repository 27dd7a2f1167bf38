#pragma once

#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/Geometry.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Value.h"

namespace engine {

class Component;
class Object;
struct Clip;
struct Picture;

// A number to be drawn between two bounds; written as one number or as [low, high].
struct Range {
    float low = 0;
    float high = 0;
};

// Looks up what settings name. Each call fails with a ContentError if there is no such thing.
class Resolver {
public:
    virtual ~Resolver() = default;
    virtual Object& object(const Value& name) = 0;
    virtual const Picture& picture(const Value& name) = 0;
    virtual const Clip& clip(const Value& name) = 0;
    virtual Component& component(const Value& objectName, const std::type_info& type) = 0;
};

// Typed access to a map from a content file. A value of the wrong form, or a key that nobody asks for,
// is a ContentError.
class Settings {
public:
    explicit Settings(const Value& map, Resolver* resolver = nullptr);

    // Leaves `field` as it is if the key is absent.
    template <class T>
    void read(std::string_view key, T& field) {
        if (const Value* value = take(key)) parse(*value, field);
    }

    template <class T>
    void require(std::string_view key, T& field) {
        need(key);
        read(key, field);
    }

    // A number that the engine can honour only from `least` to `most`.
    template <class Number>
    void readWithin(std::string_view key, Number& field, Number least, Number most) {
        const Value* value = take(key);
        if (!value) return;
        parse(*value, field);
        if (field < least || field > most) outOfRange(*value, least, most);
    }
    // Both ends of a range, each from `least` to `most`.
    void readWithin(std::string_view key, Range& field, float least, float most);

    // The name of a step that a message will ask for on `target`: one of its scripts must have it. An empty
    // name, or no target, asks for nothing.
    void readStep(std::string_view key, std::string& field, const Object* target);
    void requireStep(std::string_view key, std::string& field, const Object* target) {
        need(key);
        readStep(key, field, target);
    }

    // Reads one of an enumeration's values by its word; `words` are in the enumeration's order.
    template <class Enum>
    void choose(std::string_view key, Enum& field, std::initializer_list<std::string_view> words) {
        if (const Value* value = take(key)) field = static_cast<Enum>(indexOf(*value, words));
    }

    // Hands each map of a list to `readOne`.
    void each(std::string_view key, const std::function<void(Settings&)>& readOne);

    // The raw value, or null if the key is absent.
    const Value* take(std::string_view key);
    std::vector<const Value*> untaken() const;
    void rejectUnknownKeys() const;

    [[noreturn]] void fail(const std::string& cause) const { map_.fail(cause); }

    static const std::vector<Value>& listOf(const Value& value);

private:
    void need(std::string_view key) const;
    [[noreturn]] static void outOfRange(const Value& value, double least, double most);

    static void parse(const Value& value, std::string& field);
    static void parse(const Value& value, bool& field);
    static void parse(const Value& value, int& field);
    static void parse(const Value& value, float& field);
    static void parse(const Value& value, Vec2& field);
    static void parse(const Value& value, Vec3& field);
    static void parse(const Value& value, Range& field);
    static void parse(const Value& value, Area& field);
    static void parse(const Value& value, Colour& field);
    void parse(const Value& value, const Picture*& field) { field = &resolver_->picture(textOf(value)); }
    void parse(const Value& value, const Clip*& field) { field = &resolver_->clip(textOf(value)); }

    // An object, or a component of an object, by the object's name.
    template <class T>
    void parse(const Value& value, Ref<T>& field) {
        if constexpr (std::is_same_v<T, Object>) {
            field = &resolver_->object(textOf(value));
        } else {
            field = &static_cast<T&>(resolver_->component(textOf(value), typeid(T)));
        }
    }
    template <class T>
    void parse(const Value& value, std::optional<T>& field) {
        parse(value, field.emplace());
    }
    template <class T>
    void parse(const Value& value, std::vector<T>& field) {
        field.clear();
        for (const Value& item : listOf(value)) parse(item, field.emplace_back());
    }

    static const Value& textOf(const Value& value);
    static std::vector<float> numbersOf(const Value& value, std::size_t least, std::size_t most,
                                        const std::string& form);
    static int indexOf(const Value& value, std::initializer_list<std::string_view> words);

    const Value& map_;
    Resolver* resolver_;
    std::vector<bool> taken_;
};

}  // namespace engine
