// VirusTemplates: the virus templates of every size — the released ones for each side and the split
// children — with their materials for all six themes.
#pragma once

#include <array>
#include <vector>

#include "content/templates/Effects.h"
#include "content/tuning/Tuning.h"
#include "platform/MeshRenderer.h"
#include "platform/Template.h"

namespace gf {

struct VirusTemplates {
    /// Released by the level spawner: leftViruses travel left (spawned on the right), rightViruses travel
    /// right (spawned on the left); entry i of both is the same size.
    std::vector<TemplateRef> leftViruses, rightViruses;
    /// The split child of each size (isChild set): a size's virusGO is the next size's child. Made for
    /// every size, the biggest included, so tests and tools can spawn any of them.
    std::array<TemplateRef, tuning::kVirusSizes> children;
    /// materials[theme][colour], shared by every virus.
    std::array<std::vector<MaterialRef>, 6> materials;
};

VirusTemplates MakeVirusTemplates(const fx::EffectTemplates& effects);

}  // namespace gf
