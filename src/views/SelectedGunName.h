// SelectedGunName: keeps a label showing the name of the stored gun, so the upgrade card says whose upgrades
// it sells.
#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"

namespace gf {

class Label;

class SelectedGunName : public Component {
public:
    /// The label to fill; the one on this object when unset.
    Ref<Label> label;

    void OnStart() override;
    void OnLateFrame() override;
};

}  // namespace gf
