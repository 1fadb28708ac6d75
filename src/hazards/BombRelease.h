// BombRelease: what the two bomb spawners share — the spawn points and templates, the draws of a cycle (spawn
// point, template, balloon), and releasing what was drawn.
#pragma once

#include <glm/glm.hpp>
#include <optional>
#include <vector>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/Template.h"

namespace gf {

class LevelState;

class BombRelease : public Component {
public:
    /// Entries 0 and 1: the two bomb spawn points; entry 2: the balloon bomb's.
    std::vector<Ref<GameObject>> poses;
    /// Its active flag stops the spawner.
    Ref<LevelState> gameManager;
    /// Bomb templates; entry 0 is the only one used up to level number 5 (levelNo).
    std::vector<TemplateRef> bombs;
    /// The balloon bomb.
    TemplateRef ballon;
    /// Base wait between two cycles, seconds; set at start from the level number.
    float timeBtwBomb;
    /// Extra wait of the current cycle, seconds, drawn over [0, 6].
    float timeReducer = 0.0f;
    /// Spawn point (0 or 1), template index and balloon draw (3: a balloon) of the current cycle.
    int rand1 = 0;
    int rand2 = 0;
    int rand3 = 0;
    /// The level number the pace is read from (set at start).
    int levelNo;

protected:
    BombRelease(float timeBtwBomb, int levelNo) : timeBtwBomb(timeBtwBomb), levelNo(levelNo) {}

    /// The draws of one cycle, in this order: template, balloon, spawn point, extra wait. Up to level number
    /// 5 only the first template and never a balloon.
    void Draw();
    /// Spawns the balloon bomb at its point when this cycle drew one.
    void ReleaseBalloon();

    struct Drop {
        TemplateRef bomb;
        glm::vec3 at;
    };
    /// The bomb template and spawn point this cycle drew, when both are there.
    std::optional<Drop> DrawnBomb() const;
};

}  // namespace gf
