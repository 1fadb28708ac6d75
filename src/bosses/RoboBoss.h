// RoboBoss: the robot that walks the field, swallows the viruses and bombs that touch it and grows with
// each, and shrinks with every shot. Shot down to its minimum size it is beaten; a swallow with its height
// bar already full loses the level.
#pragma once

#include <glm/glm.hpp>

#include "core/ShotTarget.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/Sequence.h"
#include "platform/Template.h"

namespace gf {

class Body;
class LevelState;
class MeshRenderer;
class Slider;

class RoboBoss : public ShotTarget {
public:
    /// Effect spawned where a swallowed virus or bomb was.
    TemplateRef roboHitted;
    /// Shows the robot's height; its range is minSize to maxSize.
    Ref<Slider> roboSlider;
    /// Hits that take the robot from its start height to minSize (replaced at start below level 150).
    int maxNo = 50;
    /// Receives LevelComplete and GameOver.
    Ref<LevelState> gameManager;
    /// Scale removed per hit (replaced at start).
    float decreaser = 0.3f;
    /// Growth per swallowed virus; a swallowed bomb adds increaser + 1.
    float increaser = 1.5f;
    /// The bar's maximum: with the bar full the next swallow loses the level.
    float maxSize = 2.0f;
    /// The bar's minimum: shot down to this size the robot is beaten.
    float minSize = 0.5f;
    /// Effect spawned where the robot is beaten.
    TemplateRef destroyed;
    Ref<Body> rb;
    /// Push on every landing (x 100), newtons.
    glm::vec3 collisionForce{0.0f};
    /// Horizontal speed factor: each physics step sets the speed to step x velocity x 100.
    int velocity = 40;
    /// Horizontal direction, +1 or -1; the sign of the x scale follows it (the robot faces its way).
    int multiplier = 1;
    /// The stored "LevelNo" (set at start).
    int levelNo = 0;
    /// The model whose colour flashes on a hit (give the robot its own material).
    Ref<MeshRenderer> meshRenderer;
    glm::vec4 hittedColor{1.0f, 0.3f, 0.3f, 1.0f};
    glm::vec4 normalColor{1.0f};

    /// One hit by the player's gun; the gun's damage plays no part. Nothing once the level has ended.
    void Hitted();
    Rule ShotRule() const override { return {ShotOrder::RoboBoss}; }
    void Struck(LevelState*) override { Hitted(); }
    /// The robot is beaten: sound, effect, the level is won, removal. Nothing once the level has ended.
    void DestroyBomb();
    /// The colour flash of one hit: hittedColor for 0.5 s of game time, then normalColor.
    Sequence hitC();

    void OnStart() override;
    void OnPhysicsTick() override;
    void OnContact(const Contact& contact) override;

private:
    void Swallow(GameObject& food, float growth);

    bool beaten_ = false;
};

}  // namespace gf
