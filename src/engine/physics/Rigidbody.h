#pragma once
// Rigidbody: makes its object move under the physics world: gravity, velocity, contacts. The
// object's first collider is the body's shape; without one it still falls and moves, touching
// nothing. Position and rotation freezes hold the matching axes still; a kinematic body is moved
// only by code and pushes the others.
//
// The velocity is read and set between frames; a set velocity takes effect in the next physics
// step. Moving the object's transform directly moves the body there (a teleport), its velocity kept.
//
// Main thread only.
#include <cstdint>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine::physics {

enum class RigidbodyConstraints : std::uint32_t {
    None = 0,
    FreezePositionX = 1u << 1,
    FreezePositionY = 1u << 2,
    FreezePositionZ = 1u << 3,
    FreezeRotationX = 1u << 4,
    FreezeRotationY = 1u << 5,
    FreezeRotationZ = 1u << 6,
    FreezePosition = (1u << 1) | (1u << 2) | (1u << 3),
    FreezeRotation = (1u << 4) | (1u << 5) | (1u << 6),
    FreezeAll = FreezePosition | FreezeRotation,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}
constexpr bool HasFlag(RigidbodyConstraints set, RigidbodyConstraints flag) {
    return (static_cast<std::uint32_t>(set) & static_cast<std::uint32_t>(flag)) == static_cast<std::uint32_t>(flag);
}

class Rigidbody final : public Component {
public:
    static constexpr std::uint32_t kKindBit = kind::Rigidbody;
    std::uint32_t kindBits() const override { return kind::Rigidbody; }

    float mass = 1;
    float drag = 0;
    float angularDrag = 0.05f;
    bool useGravity = true;
    bool isKinematic = false;
    RigidbodyConstraints constraints = RigidbodyConstraints::None;

    Vec3 velocity() const { return velocity_; }
    void SetVelocity(Vec3 velocity) { velocity_ = velocity; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    Vec3 velocity_{};
    const void* body_ = nullptr;  // the world's body that carries it, while there is one
};

}  // namespace engine::physics
