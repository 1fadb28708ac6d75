// ThemeLooks: what the colour themes give the viruses and the platform — per theme and virus colour a
// material and a burst effect, and the platform variants with their matching landing dust.
#pragma once

#include <array>
#include <vector>

#include "content/themes/Themes.h"
#include "platform/MeshRenderer.h"
#include "platform/Template.h"

namespace gf {

class Virus;

struct ThemeVirusLooks {
    /// [theme][colour]: every theme has the same number of colours (the palette's virus colours), so the
    /// colour index a virus draws over the first theme's list is valid for all of them.
    std::array<std::vector<MaterialRef>, themes::kCount> materials;
    /// [theme][colour]: the burst that goes with each material.
    std::array<std::vector<TemplateRef>, themes::kCount> bursts;
};

/// Materials and bursts for all six themes; share one set between every virus template.
ThemeVirusLooks MakeThemeVirusLooks();

/// Fills the virus's modelMaterialsT1..T6 and deadParticlesT1..T6 from the set (theme t into list t + 1).
void FillVirusThemeLists(Virus& virus, const ThemeVirusLooks& looks);

struct PlatformLooks {
    /// The theme's alternative platform materials, and the dust of each (same index).
    std::vector<MaterialRef> mats;
    std::vector<TemplateRef> dust;
};
PlatformLooks MakePlatformLooks(const themes::ThemeDef& theme);

}  // namespace gf
