#pragma once
// Component: a behaviour attached to a scene object.
//
// Lifecycle, in this fixed order (created parent first, destroyed children first and in reverse):
// 1. Construct(DiContainer&) — injection; only when created through the DI container.
// 2. Awake() — the creation step, when the object is created active or first activated.
// 3. OnEnable() — each time it becomes active and enabled.
// 4. Start() — once, before the component's first Update.
// 5. Update() — every frame while active and enabled.
// 6. OnDisable() / OnDestroy() — when deactivated / when removed at the end of a frame.
// An exception that leaves any of these is caught by the frame loop and logged; the loop goes on.
#include <cstdint>
#include <functional>
#include <memory>
#include <stop_token>
#include <string>
#include <string_view>
#include <utility>

#include "engine/OnceCallback.h"
#include "engine/Ref.h"
#include "engine/Scheduler.h"

namespace engine {

class Scene;
class SceneObject;
class DiContainer;
namespace physics {
class Collider;
struct Collision;
}  // namespace physics
struct Time;
class Input;

// Bits of the component kinds that per-frame passes look up on every object. A type that has one
// declares `static constexpr std::uint32_t kKindBit` and adds it in kindBits(); GetComponent<T>
// then skips objects that never had a T without trying a cast.
namespace kind {
inline constexpr std::uint32_t Graphic = 1u << 0, Image = 1u << 1, Text = 1u << 2, Button = 1u << 3,
                               CanvasGroup = 1u << 4, Mask = 1u << 5, LayoutGroup = 1u << 6, LayoutElement = 1u << 7,
                               ContentSizeFitter = 1u << 8, Canvas = 1u << 9, Slider = 1u << 10, Rigidbody = 1u << 11,
                               Collider = 1u << 12, Camera = 1u << 13, BoxRenderer = 1u << 14,
                               ParticleEffect = 1u << 15, Light = 1u << 16;
// The kinds that lay out rectangles: an object the layout pass must visit has one, or one below it.
inline constexpr std::uint32_t Layout = LayoutGroup | ContentSizeFitter;
// The kinds whose values the layout reads.
inline constexpr std::uint32_t LayoutInput = Layout | LayoutElement | Text;
}  // namespace kind

class Component : public Object {
public:
    Component() = default;
    ~Component() override;
    virtual std::uint32_t kindBits() const { return 0; }

    SceneObject& sceneObject() const { return *owner_; }
    Scene& scene() const;
    const Time& time() const;
    Input& input() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    virtual void Construct(DiContainer&) {}
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // A component that does not override this is dropped from the update pass after one call.
    virtual void Update() { updates_ = false; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // Physics callbacks (solid contacts and triggers).
    virtual void OnCollisionEnter(const physics::Collision&) {}
    virtual void OnCollisionExit(const physics::Collision&) {}
    virtual void OnTriggerEnter(physics::Collider&) {}
    virtual void OnTriggerExit(physics::Collider&) {}

    template <class T>
    T* GetComponent() const;

    // Timed calls on game time of a method registered with RegisterMethod; an unknown name is an
    // ArgumentError at the call.
    void Invoke(std::string_view method, float delaySeconds);
    void InvokeRepeating(std::string_view method, float delaySeconds, float intervalSeconds);
    // Calls `method` now on every live, active and enabled component at or under `root` that
    // registered it with RegisterMethod, in the order the components were made.
    static void BroadcastMessage(SceneObject& root, std::string_view method);

    // Waits that end with OperationCanceled when this component is destroyed first, so that a
    // routine never resumes into a component that is gone.
    NextFrameAwaitable NextFrame(std::stop_token token = {}) const;
    DelayAwaitable Delay(float seconds, std::stop_token token = {}) const;
    WaitUntilAwaitable WaitUntil(std::function<bool()> predicate, std::stop_token token = {}) const;

protected:
    void RegisterMethod(std::string name, std::function<void()> method);
    // The owner, or null for a component not attached yet (setters may run before attaching).
    SceneObject* ownerOrNull() const { return owner_; }
    // Sets a value the layout reads, and tells the layout when it changed.
    template <class T>
    void SetLayoutInput(T& field, T value) {
        if (field == value) return;
        field = std::move(value);
        LayoutInputChanged();
    }
    void LayoutInputChanged();

private:
    friend class Scene;
    friend class SceneObject;
    std::function<void()>* FindMethod(std::string_view name);

    // The flags first, one bit each: they fill the room the base leaves after its own. A list of
    // thousands of entries holds hundreds of thousands of components, so every word counts.
    bool enabled_ : 1 = true;
    bool awoken_ : 1 = false;
    bool started_ : 1 = false;
    bool waitingForBuild_ : 1 = false;
    bool enabledCallbackSent_ : 1 = false;
    bool updates_ : 1 = true;
    bool startParked_ : 1 = false;   // woken, not started, and out of the start list while inactive
    bool inUpdates_ : 1 = false;     // in the scene's update list
    bool updateParked_ : 1 = false;  // started, and out of the update list while inactive
    bool hasMethods_ : 1 = false;    // has an entry in the table of methods called by name
    // Creation order in its scene, which the update pass keeps. It shares the flags' word: 2^40
    // components are more than a scene makes in weeks of building pages without a pause.
    std::uint64_t order_ : 40 = 0;
    SceneObject* owner_ = nullptr;
};

}  // namespace engine

// Component's templates need the complete SceneObject.
#include "engine/SceneObject.h"
