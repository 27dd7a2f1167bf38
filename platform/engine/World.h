#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Host.h"
#include "platform/engine/Input.h"
#include "platform/engine/Object.h"
#include "platform/engine/Pointer.h"
#include "platform/engine/Scheduler.h"
#include "platform/engine/Signal.h"
#include "platform/engine/Sound.h"
#include "platform/engine/Tweens.h"

namespace engine {

class Camera;

// The current scene and everything that moves it, one frame at a time.
class World {
public:
    World(const Host& host, SceneSource& scenes);
    ~World();

    // One frame: starts, pointer, updates, delayed steps and routines, tweens; then removals and scene loads.
    void step(double realSeconds = kFrameTime);

    // --- Scenes ---

    // Takes effect at the end of the frame.
    void loadScene(const std::string& name);
    void loadScene(int index);

    // Carries out a pending load at once. Only for use between frames.
    void finishLoading();

    // Removes every object, the persistent ones too. Only for use between frames.
    void clear();

    const std::string& sceneName() const { return sceneName_; }
    int scenesLoaded() const { return scenesLoaded_; }

    // The scene has not had its first frame yet, so it isn't fit to be seen.
    bool sceneIsNew() const { return loadFrame_ == clock_.frame; }

    // --- Objects ---

    // The new object's components sleep until Object::wake.
    Object& create(std::string name, Object* parent = nullptr);

    // The active object of that name. If there is none: an error line and a harmless stand-in.
    Object& find(std::string_view name);

    // The object of that name, active or not, or null.
    Object* lookUp(std::string_view name) const;

    // Every running component of a type, oldest first.
    template <class T>
    std::vector<T*> running() const {
        std::vector<T*> matches;
        for (Component* component : components_) {
            if (T* match = component->running() ? dynamic_cast<T*>(component) : nullptr)
                matches.push_back(match);
        }
        return matches;
    }

    Camera* mainCamera() const;
    Vec2 cameraPosition() const;
    Vec2 screenToWorld(Vec2 screen) const { return screen + cameraPosition(); }
    Vec2 worldToScreen(Vec2 point) const { return point - cameraPosition(); }

    // Scrolls a picture within its bounds, in every sprite that shows it; in picture widths and heights.
    Vec2 textureOffset(const Picture* picture) const;
    void setTextureOffset(const Picture* picture, Vec2 offset) { textureOffsets_[picture] = offset; }

    // Pictures that this scene will show no more, which the renderer need not hold until it ends: what a
    // script sets aside once it has been seen.
    void letGo(const Picture& picture) { picturesLetGo_.push_back(&picture); }
    const std::vector<const Picture*>& picturesLetGo() const { return picturesLetGo_; }

    // --- Facilities ---

    const Clock& clock() const { return clock_; }
    Input& input() { return input_; }
    Pointer& pointer() { return pointer_; }
    Scheduler& scheduler() { return scheduler_; }
    Tweens& tweens() { return tweens_; }
    SoundBoard& soundBoard() { return soundBoard_; }
    Device& device() const { return host_.device; }

    // Effects have numbers of their own, so that a new sparkle doesn't change how the cards are dealt.
    Random& random() { return random_; }
    Random& effectsRandom() { return effectsRandom_; }
    void seed(std::uint32_t seed);

    // --- The application ---

    void record(Event kind, const std::string& text) const { host_.journal.record(kind, text); }
    void reportMissing(const std::string& what) const;

    // A fault of the content found in play, which ends the game as one found at load does: at the line of
    // the scene file that sets up the component to blame, if there is one, and in this scene. `cause` names
    // what the component did; without one, the scene as a whole is to blame.
    ContentError faultIn(const Component* culprit, const std::string& cause) const;

    // A component's object, for a fault: its name, or its kind if it has none.
    static std::string named(const Component* component);
    void openUrl(const std::string& url) const;

    // Asks the host to end the program.
    void quit();
    bool hasQuit() const { return hasQuit_; }
    Signal<> quitting;

private:
    friend class Component;
    friend class Object;

    void list(Object& object);
    void unlist(const Object& object);
    void sweep();
    void holdToBounds() const;

    Host host_;
    SceneSource& scenes_;
    Clock clock_;
    Random random_;
    Random effectsRandom_;
    Input input_;
    SoundBoard soundBoard_{host_.speaker};

    std::vector<std::unique_ptr<Object>> objects_;
    std::multimap<std::string, Object*, std::less<>> byName_;
    std::vector<Component*> components_;
    std::unique_ptr<Object> standIn_;
    mutable Ref<Camera> mainCamera_;
    bool somethingWasRemoved_ = false;
    std::map<const Picture*, Vec2> textureOffsets_;
    std::vector<const Picture*> picturesLetGo_;  // this scene's

    Pointer pointer_{*this};
    Scheduler scheduler_{clock_};
    Tweens tweens_{clock_, effectsRandom_};

    std::string sceneName_;
    std::optional<std::string> nextScene_;
    std::int64_t loadFrame_ = -1;
    int scenesLoaded_ = 0;
    bool hasQuit_ = false;
};

}  // namespace engine
