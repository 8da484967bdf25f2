// The engine: one front door to scenes, objects, time, physics, input, sound, the preference
// store and drawing. A program makes one Engine, registers its scene layouts, loads the first
// scene and runs frames:
//
//   plat::Engine engine({.headless = true, .fixedFrameTime = true});
//   engine.registerScene("InGame", 2, buildMatchScene);
//   engine.loadScene("InGame");
//   while (!engine.quitRequested()) engine.runFrame();
//
// Frame order (fixed):
//   1. physics steps due (0.02 s of scaled time each, at most 5 a frame): fixed updates, the
//      world step, then contact callbacks (begins, then persists);
//   2. input events (pointer events reach the user interface, keys the input axes);
//   3. updates;
//   4. delayed calls and timed routines that are due;
//   5. tweens;
//   6. late updates;
//   7. drawing (in a window, or headless only when a screenshot is asked for);
//   8. deferred destroys, then a requested scene load (the scene-loaded notice goes out).
// Start runs before a component's first fixed update or update, whichever comes first.
// Each pass calls, in creation order, the components that are live (enabled, on an active
// object) both when it begins and at their turn; one that comes to life during a pass is called
// from the next pass on.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/physics/PhysicsTypes.h"

namespace plat {

class PhysicsWorld;
class AudioPlayers;
class PreferenceStore;
class TweenSystem;
class Input;
class UiSystem;
class Backend;
class CircleCollider;
class Camera;
class Canvas;
class Scheduler;
class WorldIndex;

struct EngineConfig {
    bool headless = true;
    /// Every frame lasts exactly 1/60 s (headless and console mode).
    bool fixedFrameTime = true;
    /// Folder of the preference store and log; empty: an in-memory store.
    std::string dataDir;
    std::uint64_t seed = 1;
    int windowWidth = 1280;
    int windowHeight = 720;
};

using SceneLayout = std::function<void(class Engine&)>;

class Engine {
public:
    explicit Engine(EngineConfig config = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    /// The live engine (the last constructed, until destroyed).
    static Engine* current();
    const EngineConfig& config() const { return config_; }

    // --- objects -----------------------------------------------------------------------
    /// Creates an active object, a root of the current scene unless `parent` is given.
    SceneObject* createObject(const std::string& name, SceneObject* parent = nullptr);
    /// Marks an object and its descendants for destruction at the end of the frame:
    /// components are disabled at once and destroyed then.
    void destroy(SceneObject* object);
    /// Marks a single component for destruction at the end of the frame.
    void destroy(Component* component);
    /// Root objects in hierarchy order: the scene's roots, then the kept ones.
    std::vector<SceneObject*> roots() const;
    /// Every live object in hierarchy order (depth first).
    std::vector<SceneObject*> allObjects() const;
    /// Whether `a` comes before `b` in hierarchy order (depth first over roots(); an object
    /// comes before its descendants).
    bool comesBefore(const SceneObject& a, const SceneObject& b) const;
    /// The object's place in hierarchy order: its root's index among roots(), then its index
    /// among its siblings at each level down. A smaller place comes first; work a place out
    /// once to sort many objects.
    std::vector<std::size_t> hierarchyPlace(const SceneObject& o) const;
    /// First object with this name in hierarchy order (active ones first), or null.
    SceneObject* find(const std::string& name) const;
    std::vector<SceneObject*> findWithTag(const std::string& tag) const;

    // --- scenes ------------------------------------------------------------------------
    void registerScene(const std::string& name, int buildIndex, SceneLayout layout);
    /// Loads at the end of the current frame (or the next frame when called between frames).
    bool loadScene(const std::string& name);
    bool loadScene(int buildIndex);
    bool hasScene(const std::string& name) const;
    const std::string& activeScene() const { return activeScene_; }
    int activeSceneIndex() const;
    /// Scenes loaded now: the active one, plus "DontDestroyOnLoad" when objects are kept.
    std::vector<std::string> loadedScenes() const;
    /// Called after every scene load with the new scene's name.
    int onSceneLoaded(std::function<void(const std::string&)> listener);
    void removeSceneLoadedListener(int id);
    /// Performs a requested load immediately (used at start-up before the first frame).
    void applyPendingLoad();

    // --- frames and time ---------------------------------------------------------------
    /// Runs one frame; with a fixed frame time `seconds` is ignored and 1/60 s is used.
    void runFrame(double seconds = 1.0 / 60.0);
    Clock& clock() { return clock_; }
    const Clock& clock() const { return clock_; }
    /// The window gained (true) or lost (false) focus, or was minimised; listeners are told.
    void notifyFocus(bool focused);
    int onFocusChanged(std::function<void(bool focused)> listener);
    void removeFocusListener(int id);

    /// Stops game time while any hold is kept, as a phone stops a game that something else
    /// covers (a full-screen advert): no physics steps, scaled time, delayed calls, timed
    /// routines or scaled tweens advance, and the music player pauses. Unscaled time, updates,
    /// input and drawing go on. The time scale is left alone, so a game that paused itself
    /// through it (its pause dialog) is still paused when the last hold goes. Holding a
    /// reason that is already held, or releasing one that is not, changes nothing.
    void holdTime(const std::string& reason);
    void releaseTime(const std::string& reason);
    bool timeHeld() const { return !timeHolds_.empty(); }
    /// The reasons held now, in name order.
    const std::set<std::string>& timeHolds() const { return timeHolds_; }
    /// What game time runs at this frame: the time scale, or 0 while held.
    float effectiveTimeScale() const { return timeHeld() ? 0.0f : clock_.timeScale; }
    /// Fraction of a physics step that has accumulated since the last step (for drawing
    /// bodies interpolated between their last two states).
    float physicsAlpha() const { return static_cast<float>(physicsAccumulator_ / clock_.fixedDeltaTime); }
    void requestQuit() { quit_ = true; }
    bool quitRequested() const { return quit_; }

    // --- subsystems --------------------------------------------------------------------
    PhysicsWorld& physics() { return *physics_; }
    AudioPlayers& audio() { return *audio_; }
    PreferenceStore& prefs() { return *prefs_; }
    TweenSystem& tweens() { return *tweens_; }
    Input& input() { return *input_; }
    UiSystem& ui() { return *ui_; }
    Backend& backend() { return *backend_; }
    Scheduler& scheduler() { return *scheduler_; }
    /// The world's drawables by where they reach, for the renderer (an engine-private type).
    WorldIndex& worldIndex() { return *world_; }

    /// Asks for the next frame to be drawn into a PNG file (headless included).
    void requestScreenshot(const std::string& path, std::function<void(bool ok, int w, int h)> done);

    /// The colliders the physics moves (not static), for the renderer's smoothing.
    const std::vector<CircleCollider*>& movingColliders() const { return movingColliders_; }
    /// The cameras and canvases that are live now (enabled on a shown object), in the order
    /// they came to life: asked for every frame, so the scene is not searched for them.
    const std::vector<Camera*>& liveCameras() const { return cameras_; }
    const std::vector<Canvas*>& liveCanvases() const { return canvases_; }

    /// While a build is open, awake and onEnable of new components wait until the outermost
    /// build closes, so a layout can set fields and children before they run. Scene layouts
    /// and instantiate() open one themselves.
    void beginBuild() { ++buildDepth_; }
    void endBuild();

    using Template = std::function<SceneObject*(Engine&, SceneObject* parent)>;
    /// Builds a copy of a template (a layout function building an object tree) under `parent`.
    SceneObject* instantiate(const Template& makeCopy, SceneObject* parent = nullptr);

private:
    // The engine's own parts (objects, components, colliders) tell it of their changes here;
    // they reach these calls as friends.
    void registerCollider(CircleCollider* collider);
    void unregisterCollider(CircleCollider* collider);
    void setLive(Camera* camera, bool live);
    void setLive(Canvas* canvas, bool live);
    /// The collider's object (or an ancestor) moved, scaled or changed layer: its body is
    /// brought up to date before the next step.
    void queueColliderSync(CircleCollider* collider);
    void componentEnabledChanged(Component* c, bool enable);
    void awakeComponent(Component* c);
    void attachComponent(Component* c);

    /// Tells the interface the window's current size and safe area.
    void refreshScreen();
    void runPhysicsStep();
    void syncMovedColliders();
    void deliverContacts();
    void runStarts();
    struct CallList;
    template <class F>
    void forEachLiveComponent(CallList& list, F&& f);
    void joinCallLists(Component* c);
    void flushDestroys();
    void performLoad(const std::string& name);
    void destroyNow(SceneObject* object);
    void collectHierarchy(SceneObject* o, std::vector<SceneObject*>& out) const;

    EngineConfig config_;
    Clock clock_;
    double physicsAccumulator_ = 0;
    bool quit_ = false;
    std::uint64_t nextId_ = 1;

    std::vector<std::shared_ptr<SceneObject>> objects_;   // ownership, creation order
    std::vector<SceneObject*> sceneRoots_;
    std::vector<SceneObject*> keptRoots_;
    std::uint64_t rootsStamp_ = 0;  // changes whenever either list of roots changes
    // The live components that declare each per-frame or per-step operation, for calling. A
    // component joins when it comes to life and leaves at the first pass that finds it disabled,
    // hidden or destroyed, so the passes do not walk the many that sleep (pooled copies, pieces
    // that have arrived). The raw pointer stays valid until the destroy phase frees the
    // component; that phase drops the entry at once.
    struct ComponentEntry {
        Component* raw;
        std::weak_ptr<Component> weak;
    };
    struct CallList {
        std::uint8_t bit;                     // the component's listed_ bit for this list
        std::vector<ComponentEntry> entries;  // in creation order
        std::vector<ComponentEntry> joining;  // came to life since the last pass, any order
    };
    CallList fixedUpdaters_{1, {}, {}};
    CallList updaters_{2, {}, {}};
    CallList lateUpdaters_{4, {}, {}};
    std::uint64_t nextComponentOrder_ = 1;
    std::vector<Component*> pendingStarts_;
    std::vector<SceneObject*> pendingDestroyObjects_;
    std::vector<Component*> pendingDestroyComponents_;
    std::vector<CircleCollider*> movingColliders_;  // the ones the physics moves (not static)
    std::vector<Camera*> cameras_;                  // live ones, see liveCameras()
    std::vector<Canvas*> canvases_;                 // live ones, see liveCanvases()
    // Colliders waiting for their sync, in the order game code moved them.
    std::vector<CircleCollider*> movedColliders_;
    std::vector<CircleCollider*> syncing_;          // the batch being synced
    std::vector<ContactPair> contactBegins_;        // the step's contacts, as being handed out
    std::vector<ContactPair> contactTouching_;
    std::vector<std::uint64_t> contactBegun_;
    int buildDepth_ = 0;
    std::vector<Ref<Component>> deferredAwake_;

    struct SceneEntry { std::string name; int index; SceneLayout layout; };
    std::vector<SceneEntry> scenes_;
    std::string activeScene_;
    std::string pendingScene_;
    std::map<int, std::function<void(const std::string&)>> sceneListeners_;
    std::map<int, std::function<void(bool)>> focusListeners_;
    std::set<std::string> timeHolds_;
    int nextListenerId_ = 1;

    struct ScreenshotRequest { std::string path; std::function<void(bool, int, int)> done; };
    std::vector<ScreenshotRequest> screenshots_;

    std::unique_ptr<PhysicsWorld> physics_;
    std::unique_ptr<AudioPlayers> audio_;
    std::unique_ptr<PreferenceStore> prefs_;
    std::unique_ptr<TweenSystem> tweens_;
    std::unique_ptr<Input> input_;
    std::unique_ptr<UiSystem> ui_;
    std::unique_ptr<Backend> backend_;
    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<WorldIndex> world_;

    friend class SceneObject;
    friend class Component;
    friend class CircleCollider;
    friend class Camera;
    friend class Canvas;
};

}  // namespace plat
