// Theme1: a random platform variant for experienced players — another platform material with its own dust.
#pragma once

#include <vector>

#include "platform/Component.h"
#include "platform/MeshRenderer.h"
#include "platform/Ref.h"
#include "platform/Template.h"

namespace gf {

class Ground;

class Theme1 : public Component {
public:
    /// Games played before a variant may appear.
    static constexpr int kGamesBeforeVariants = 6;

    /// The platform surfaces that change material together.
    std::vector<Ref<MeshRenderer>> platforms;
    /// The alternative platform materials.
    std::vector<MaterialRef> mats;
    /// The landing dust that goes with each entry of mats (same index).
    std::vector<TemplateRef> newDusPart;
    /// Its dustParticles is replaced along with the material.
    Ref<Ground> ground;
    /// The first draw (0..2), then the chosen variant's index.
    int randM = 0;

    /// From the sixth game played on, one creation in three picks a random variant.
    void OnCreate() override;
};

}  // namespace gf
