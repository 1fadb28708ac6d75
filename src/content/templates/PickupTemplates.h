// PickupTemplates: the five power-up pickups, one per effect, each with a look of its own.
#pragma once

#include <memory>
#include <vector>

#include "content/models/HazardParts.h"
#include "platform/Template.h"

namespace gf {

/// Entry i gives power number i + 1 (infinite ammunition, blaster, machine gun, missiles, coins).
std::vector<TemplateRef> MakePickupTemplates(const std::shared_ptr<const hazard_parts::Meshes>& meshes);

}  // namespace gf
