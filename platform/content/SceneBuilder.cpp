/*
 * Turns a parsed scene file into objects in the world in two passes. The first walks the entries,
 * opening includes in place, creating and placing objects, and queueing their components with
 * settings still unread. The second configures the queued components in order, while the builder
 * answers their requests for objects, components, pictures and clips. Sizes are tallied on the
 * way, and a fault ends the build where a bound is passed.
 */
#include "platform/content/SceneBuilder.h"

#include <algorithm>
#include <deque>

#include "platform/content/Budget.h"
#include "platform/content/Fragment.h"
#include "platform/content/SceneSounds.h"
#include "platform/content/SceneTotals.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Settings.h"
#include "platform/engine/World.h"

namespace content {
namespace {

using engine::Component;
using engine::concat;
using engine::Object;
using engine::Settings;
using engine::Value;

// Includes within includes and children within children, taken together. The shipped scenes go six deep.
constexpr int kDeepest = 1000;

// Makes all objects first and hands out the settings afterwards, so that a reference may point ahead.
class SceneBuilder : public engine::Resolver {
public:
    SceneBuilder(Library& library, engine::World& world) : library_(library), world_(world) {}

    void build(const Value& file) {
        budget_.spend(file, file);
        addAll(file, nullptr, 0);
        bool hasCamera = false;
        for (const auto& [component, value] : unconfigured_) {
            configure(*component, *value);
            hasCamera = hasCamera || dynamic_cast<engine::Camera*>(component);
        }
        if (!hasCamera) file.fail("the scene has no Camera");
        // The list is complete only now, since clip() fills it while components are being
        // configured.
        world_.soundBoard().willPlay(sounds_.effects());
    }

    Object& object(const Value& name) override {
        const auto found = named_.find(name.text);
        if (found == named_.end()) {
            name.fail(concat("there is no object ", engine::quoted(name.text), " in this scene"));
        }
        return *found->second;
    }

    Component& component(const Value& objectName, const std::type_info& type) override {
        for (Component* component : object(objectName).components()) {
            // The type must match exactly, so a component of a derived class isn't found. If
            // several match, the first one wins.
            if (typeid(*component) == type) return *component;
        }
        objectName.fail(concat(engine::quoted(objectName.text), " has no ", engine::classNameOf(type)));
    }

    // The object whose component asks for a picture keeps what the picture's record describes, and lets it
    // go with itself.
    const engine::Picture& picture(const Value& name) override {
        std::shared_ptr<const engine::Picture> picture = library_.heldPicture(name);
        totals_.add(*picture, name);
        // configure sets configuring_, so a picture can be asked for only while a component is
        // being given its settings.
        configuring_->hold(picture);
        return *picture;
    }
    const engine::Clip& clip(const Value& name) override {
        const engine::Clip& clip = library_.clip(name);
        sounds_.add(clip, name);
        return clip;
    }

private:
    // `depth` counts the includes and objects that `list` is within.
    void addAll(const Value& list, Object* parent, int depth) {
        // The scene's own list is at depth 0, and a list of children or an included one is one
        // deeper than the list its entry is in. A list at depth 1000 still passes, and one at 1001
        // fails.
        if (depth > kDeepest) list.fail(concat("includes and children go more than ", kDeepest, " deep"));
        for (const Value& entry : Settings::listOf(list)) {
            if (entry.find("include")) {
                include(entry, parent, depth + 1);
            } else {
                addObject(entry, parent, depth + 1);
            }
        }
    }

    void include(const Value& entry, Object* parent, int depth) {
        Settings settings(entry);
        const Value& name = *settings.take("include");
        const Value* with = settings.take("with");
        settings.rejectUnknownKeys();
        // Only the includes open at this moment are in including_, so a fragment may be included
        // twice side by side, but not from within itself, directly or through others.
        if (std::ranges::find(including_, name.text) != including_.end()) {
            name.fail(concat(engine::quoted(name.text), " includes itself"));
        }

        Value nothing;
        nothing.source = entry.source;
        including_.push_back(name.text);
        // A deque leaves its elements where they are when it grows at the end. That matters here,
        // as addAll may append further fragments while it is still walking this one.
        const Value& filled =
            fragments_.emplace_back(fillIn(library_.sceneFile(name), with ? *with : nothing, budget_));
        addAll(filled, parent, depth);
        including_.pop_back();
    }

    void addObject(const Value& entry, Object* parent, int depth) {
        Settings settings(entry);
        std::string name;
        settings.read("name", name);
        Object& object = world_.create(name, parent);
        // Names are shared by the whole scene, fragments among them, so a fragment that ends up
        // with the same object name in two includes fails. Unnamed objects may repeat, but no
        // reference can find them.
        if (!name.empty() && !named_.emplace(name, &object).second) {
            entry.fail(concat("there is another object named ", engine::quoted(name)));
        }
        place(object, settings);

        // Taken before the loop, which would otherwise look up "children" as a component.
        const Value* children = settings.take("children");
        for (const Value* value : settings.untaken()) {
            auto component = library_.registry().create(value->key);
            if (!component) value->fail(concat("unknown key or component ", engine::quoted(value->key)));
            unconfigured_.emplace_back(&object.attach(std::move(component)), value);
        }
        // Children come after the loop, so an object's own components are queued, and later
        // configured, ahead of those of its children.
        if (children) addAll(*children, &object, depth);
    }

    static void place(Object& object, Settings& settings) {
        engine::Range scale{1, 1};
        bool active = true;
        settings.read("at", object.local().position);
        settings.read("angle", object.local().angles.z);
        settings.read("scale", scale);
        settings.read("tag", object.tag);
        settings.read("active", active);
        // The range's low end is the x scale and its high end the y scale: 2 to 3 gives {2, 3, 1},
        // and no "scale" at all gives {1, 1, 1}.
        object.local().scale = {scale.low, scale.high, 1};
        object.setActive(active);
    }

    void configure(Component& component, const Value& value) {
        configuring_ = &component.object();
        Settings settings(value, this);
        component.setSource(value.source);
        bool enabled = true;
        settings.read("enabled", enabled);
        // The component is still asleep, so this only stores the flag and onEnable doesn't run
        // yet.
        component.setEnabled(enabled);
        component.configure(settings);
        settings.rejectUnknownKeys();
        // Counted last, since what a component draws and keeps may depend on the settings it has
        // just read.
        totals_.add(component, value);
    }

    Library& library_;
    engine::World& world_;
    std::map<std::string, Object*> named_;
    Object* configuring_ = nullptr;  // the object whose component is given its settings
    std::vector<std::string> including_;
    Budget budget_{"every include and its parameters are"};
    SceneTotals totals_;
    SceneSounds sounds_;
    std::deque<Value> fragments_;  // `unconfigured_` points into these
    std::vector<std::pair<Component*, const Value*>> unconfigured_;
};

}  // namespace

void buildScene(const Value& file, Library& library, engine::World& world) {
    SceneBuilder(library, world).build(file);
}

}  // namespace content
