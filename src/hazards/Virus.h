// Virus: the numbered, bouncing enemy ball that loses its number to hits, bursts at zero and may split in
// two.
#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "core/ShotTarget.h"
#include "platform/Component.h"
#include "platform/MeshRenderer.h"
#include "platform/Ref.h"
#include "platform/Sequence.h"
#include "platform/Template.h"

namespace gf {

class AnimationController;
class Body;
class SphereShape;
class WorldText;

class Virus : public ShotTarget {
public:
    /// Compliment pop-ups; one, chosen at random, appears when the virus ends.
    std::vector<TemplateRef> complimentTexts;
    /// Where the compliment appears, relative to the virus (world units).
    glm::vec3 offsetCT{0.0f, 2.0f, -2.0f};
    // Per colour theme 1..6: burst effects and model materials to choose from (index randMat).
    std::vector<TemplateRef> deadParticlesT1;
    std::vector<MaterialRef> modelMaterialsT1;
    std::vector<TemplateRef> deadParticlesT2;
    std::vector<MaterialRef> modelMaterialsT2;
    std::vector<TemplateRef> deadParticlesT3;
    std::vector<MaterialRef> modelMaterialsT3;
    std::vector<TemplateRef> deadParticlesT4;
    std::vector<MaterialRef> modelMaterialsT4;
    std::vector<TemplateRef> deadParticlesT5;
    std::vector<MaterialRef> modelMaterialsT5;
    std::vector<TemplateRef> deadParticlesT6;
    std::vector<MaterialRef> modelMaterialsT6;
    /// Burst effect where the virus ends; the theme's choice replaces it at start.
    TemplateRef deadParticle;
    /// Score pop-up (carries a WorldText showing "+startNumber").
    TemplateRef scoreParticle;
    TemplateRef coinParticle;
    /// Receives the trigger "Shake" on every hit.
    Ref<AnimationController> anim;
    /// Switched off while a starter virus glides in.
    Ref<SphereShape> circleCollider;
    /// Its material is set from the theme at start.
    Ref<MeshRenderer> modelMesh;
    /// true: glides in (StartKaKam); false: gets the start push (StartForce).
    bool starter = false;
    /// true: splits into two children when destroyed.
    bool canSpawn = false;
    /// The child template (its own isChild is set).
    TemplateRef virusGO;
    Ref<Body> rb;
    /// Shows number on the ball.
    Ref<WorldText> numberText;
    /// The children appear at position + offset and position - offset.
    glm::vec3 offset{0.0f};
    /// Horizontal speed factor (see SEtvel).
    float velocity = 50.0f;
    /// Keeps the number its parent assigned instead of drawing one.
    bool isChild = false;
    /// Range [minNumber, maxNumber) of the drawn base number.
    int minNumber = 0;
    int maxNumber = 0;
    /// Hit points left, shown on the ball.
    int number = 100;
    /// Coins added to the stored balance when destroyed.
    int coin = 10;
    /// Push at start (x 60) and on every landing (x 100), newtons.
    glm::vec3 collisionForce{0.0f};
    /// While true each physics tick sets the horizontal velocity.
    bool setVel = true;
    /// Horizontal direction: +1 towards +x, -1 towards -x.
    int multiplier = 1;
    /// The number it started with: its score, ammunition and pop-up value.
    int startNumber = 0;
    /// Hit points removed per hit, read from the stored "Damage" at start.
    int damage = 0;
    /// This virus's share of the level progress.
    float sliderAdder = 1.0f;
    /// Set by the first Destroyer call.
    bool called = false;
    /// Index into the theme lists, drawn at creation.
    int randMat = 0;
    /// Push after turning at a side wall (x 50 x multiplier), newtons.
    glm::vec3 sideCollisionForce{50.0f, 0.0f, 0.0f};

    /// One hit by the player's gun; the damage is the virus's own.
    void Hitted();
    Rule ShotRule() const override { return {ShotOrder::Virus}; }
    void Struck(LevelState*) override { Hitted(); }
    /// Destroys the virus now with score and coins, splitting it if it can. Runs once per virus.
    void Destroyer();
    /// Ends the virus without splitting, score or coins, but with ammunition, pop-ups and progress.
    void Finished();
    /// The start push: collisionForce x 60 for one physics step.
    void StartForce();

    void OnCreate() override;
    void OnStart() override;
    void OnPhysicsTick() override;
    void OnContact(const Contact& contact) override;

private:
    Sequence StartKaKam();
    void SEtvel();
    void SpawnChild();
    void SpawnThings();
    void ApplyTheme();
    void ShowNumber(int value);
    void RemoveWithBurst();
    /// Counts the virus in and sets its numbers, once: at start, or earlier when it is hit or ended before
    /// its start (a child is spawned during one frame and starts after the next frame's physics, where a
    /// missile may already meet it).
    void Enter();

    // Guards against a second end in the same frame (removal is applied at the frame's end), which would
    // count the virus twice in noOfBalls and the progress.
    bool ended_ = false;
    bool entered_ = false;
};

}  // namespace gf
