// The physics benchmark's bouncing scene written straight against Bullet: the limit the game's physics
// layer is measured against. Bullet stays behind this header.
#pragma once

#include <glm/glm.hpp>
#include <memory>

namespace gf {

/// Where the benchmark's bodies stand: a ground box (top at y = 0) between two walls, and rows of balls
/// that move in the x-y plane.
struct BounceLayout {
    static constexpr float kGroundHalfWidth = 15.0f;
    static constexpr float kDepth = 4.0f;
    static constexpr float kWallInnerX = 13.5f;  // inner faces at -13.5 (tag Left) and +13.5 (tag Right)
    static constexpr float kWallHeight = 30.0f;
    static constexpr float kRadius = 0.5f;
    static constexpr float kBounciness = 0.8f;
    static constexpr float kSpeed = 3.0f;   // horizontal, units per second
    static constexpr float kPush = 150.0f;  // newtons on a 1 kg ball for one step after each landing
    static constexpr int kPerRow = 25;

    static glm::vec3 BallPosition(int i) {
        return {-12.6f + static_cast<float>(i % kPerRow) * 1.05f,
                1.0f + static_cast<float>(i / kPerRow) * 1.5f, 0.0f};
    }
    /// The one ray cast each step: straight down the middle.
    static constexpr glm::vec3 kRayOrigin{0.3f, 60.0f, 0.0f};
    static constexpr glm::vec3 kRayDirection{0.0f, -1.0f, 0.0f};
};

class BulletReferenceScene {
public:
    explicit BulletReferenceScene(int balls);
    ~BulletReferenceScene();
    BulletReferenceScene(const BulletReferenceScene&) = delete;
    BulletReferenceScene& operator=(const BulletReferenceScene&) = delete;

    /// One step: set each ball's horizontal speed, push those that landed, step 0.02 s, turn balls that
    /// touched a wall, note landings, cast the ray. Returns whether the ray hit.
    bool Step();
    glm::vec3 BallPosition(int i) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace gf
