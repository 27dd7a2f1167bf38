/*
 * Runs a scene frame by frame and owns its objects. Removal comes in two parts: destroy marks and
 * sweep later erases, so handlers can remove things while step is looping over them. Scene loads
 * wait likewise: loadScene notes a name, and finishLoading swaps the scenes once the frame's work
 * is done. byName_ and components_ only point at what the objects in objects_ hold together, so
 * they must be kept in step with it.
 */
#include "platform/engine/World.h"

#include <algorithm>
#include <new>

#include "platform/engine/Camera.h"

namespace engine {

World::World(const Host& host, SceneSource& scenes)
    : host_(host), scenes_(scenes), standIn_(std::make_unique<Object>(*this, "")) {
    standIn_->switchedOn_ = false;
}

World::~World() {
    clear();
}

void World::clear() {
    for (const auto& object : objects_) object->destroy();
    sweep();
}

namespace {

// Running out of memory in a frame is a fault that names what was being made, as one while loading names
// the file. `culprit` is the component that was at work, if one was.
template <class Work>
void namedIfTooBig(const World& world, const Component* culprit, Work work) {
    try {
        work();
    } catch (const std::bad_alloc&) {
        const std::string what = culprit ? World::named(culprit) + " played" : "the scene played";
        throw world.faultIn(culprit, "the game ran out of memory while " + what);
    }
}

}  // namespace

// Handlers add components as they go, so the loops count rather than iterate.
void World::step(double realSeconds) {
    ++clock_.frame;
    clock_.realTime += realSeconds;
    input_.beginFrame();

    // Counted before any start runs, so a component added in this frame gets its onStart and
    // onUpdate no earlier than the next. The indexes hold because nothing is erased from
    // components_ until sweep.
    const std::size_t fromEarlierFrames = components_.size();
    for (std::size_t i = 0; i < fromEarlierFrames; ++i) {
        Component& component = *components_[i];
        if (component.running_ && !std::exchange(component.started_, true)) {
            namedIfTooBig(*this, &component, [&] { component.onStart(); });
        }
    }
    namedIfTooBig(*this, nullptr, [&] { pointer_.update(); });
    for (std::size_t i = 0; i < fromEarlierFrames; ++i) {
        Component& component = *components_[i];
        // A component switched on by another's onStart, after its own turn has passed, has not
        // started yet and waits a frame.
        if (component.running_ && component.started_) {
            namedIfTooBig(*this, &component, [&] { component.onUpdate(); });
        }
    }
    namedIfTooBig(*this, nullptr, [&] {
        scheduler_.update();
        tweens_.update();
        sweep();
    });
    finishLoading();
    holdToBounds();
    soundBoard_.update();
}

// What the scene keeps alive may grow as it plays, as clones and particles come, and is held to what a scene
// may keep as a whole once the frame's removals are done. The component that takes it past is named.
void World::holdToBounds() const {
    // The blame goes to the component that crosses the limit in list order, not to the biggest:
    // with a limit of 100, counts of 60, 30 and 20 name the third. Exactly 100 passes.
    Kept total;
    for (const Component* component : components_) {
        const Kept kept = component->kept();
        total.sprites += kept.sprites;
        total.particles += kept.particles;
        if (total.sprites > kMostSpritesInScene) {
            throw faultIn(component, concat("with ", named(component), ", the scene keeps more than ",
                                            kMostSpritesInScene, " sprites and UI images"));
        }
        if (total.particles > kMostParticlesInScene) {
            throw faultIn(component,
                          concat("with ", named(component), ", the scene's particles come to more than ",
                                 kMostParticlesInScene, " alive at once"));
        }
    }
}

void World::sweep() {
    scheduler_.sweep();
    if (!std::exchange(somethingWasRemoved_, false)) return;
    const auto removed = [](const auto& thing) { return !thing->alive(); };
    // These are bare pointers, so they go first, while the components still exist to be asked
    // whether they are alive.
    std::erase_if(components_, removed);
    std::erase_if(objects_, removed);
    for (const auto& object : objects_) std::erase_if(object->components_, removed);
}

void World::loadScene(const std::string& name) {
    const auto& names = scenes_.sceneNames();
    if (std::ranges::find(names, name) != names.end()) {
        nextScene_ = name;
    } else {
        reportMissing(concat("scene \"", name, "\""));
    }
}

void World::loadScene(int index) {
    const auto& names = scenes_.sceneNames();
    if (index >= 0 && index < std::ssize(names)) {
        nextScene_ = names[index];
    } else {
        reportMissing(concat("scene number ", index));
    }
}

void World::finishLoading() {
    if (!nextScene_) return;
    for (const auto& object : objects_) {
        if (!object->parent() && !object->persistent_) object->destroy();
    }
    sweep();

    // Emptied before the build, so that a load asked for by a waking object stays pending instead
    // of being lost.
    sceneName_ = *std::exchange(nextScene_, std::nullopt);
    loadFrame_ = clock_.frame;
    ++scenesLoaded_;
    picturesLetGo_.clear();
    record(Event::scene, sceneName_);

    const std::size_t first = objects_.size();
    scenes_.build(sceneName_, *this);
    soundBoard_.sceneBuilt();
    // All are built before any wakes, so they can find each other. The range leaves out the
    // persistent objects and those that a waking one creates: with 3 kept and 5 built, indexes 3
    // to 7 wake.
    for (std::size_t i = first, end = objects_.size(); i < end; ++i) objects_[i]->wake();
}

Object& World::create(std::string name, Object* parent) {
    Object& object = *objects_.emplace_back(std::make_unique<Object>(*this, std::move(name)));
    object.link(parent);
    list(object);
    return object;
}

void World::list(Object& object) {
    if (!object.name().empty()) byName_.emplace(object.name(), &object);
}

void World::unlist(const Object& object) {
    const auto [first, end] = byName_.equal_range(object.name());
    // Several objects may share a name, so the entry is matched by address. The name must still be
    // the one it was listed under.
    const auto entry = std::find_if(first, end, [&](const auto& named) { return named.second == &object; });
    if (entry != end) byName_.erase(entry);
}

Object& World::find(std::string_view name) {
    // Namesakes are tried in the order they were listed and inactive ones passed over, while
    // lookUp takes the first whatever its state.
    for (auto [entry, end] = byName_.equal_range(name); entry != end; ++entry) {
        if (entry->second->active()) return *entry->second;
    }
    reportMissing(concat("object \"", name, "\""));
    return *standIn_;
}

Object* World::lookUp(std::string_view name) const {
    const auto [first, end] = byName_.equal_range(name);
    return first == end ? nullptr : first->second;
}

Camera* World::mainCamera() const {
    // The choice is kept until the Ref is empty; whether that camera still runs isn't asked again.
    if (!mainCamera_) {
        const auto cameras = running<Camera>();
        if (!cameras.empty()) mainCamera_ = cameras.front();
    }
    return mainCamera_.get();
}

Vec2 World::cameraPosition() const {
    const Camera* camera = mainCamera();
    return camera ? camera->object().position() : Vec2(0);
}

Vec2 World::textureOffset(const Picture* picture) const {
    const auto found = textureOffsets_.find(picture);
    return found == textureOffsets_.end() ? Vec2(0) : found->second;
}

void World::seed(std::uint32_t seed) {
    random_ = Random(seed);
    // Inverting the bits gives the effects a different seed that still follows from the one given:
    // 1 becomes 0xFFFFFFFE.
    effectsRandom_ = Random(~seed);
}

void World::reportMissing(const std::string& what) const {
    record(Event::error, concat("no ", what, " (in scene \"", sceneName_, "\")"));
}

ContentError World::faultIn(const Component* culprit, const std::string& cause) const {
    const std::string scene = concat("in scene \"", sceneName_, "\"");
    if (culprit && culprit->source().name) return {culprit->source(), scene + ", " + cause};
    return {Source(scene), cause};
}

std::string World::named(const Component* component) {
    if (!component) return "the scene";
    const std::string& name = component->object().name();
    return name.empty() ? concat("a ", component->className(), " with no name") : quoted(name);
}

void World::openUrl(const std::string& url) const {
    record(Event::url, url);
    host_.device.openUrl(url);
}

void World::quit() {
    // Set before the signal is raised, so a handler that calls quit again returns at once.
    if (std::exchange(hasQuit_, true)) return;
    record(Event::quit, "quit");
    quitting.raise();
}

}  // namespace engine
