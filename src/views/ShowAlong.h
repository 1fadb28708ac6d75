// ShowAlong: keeps a companion object shown while its own object is shown — for interface panels that live
// in the heads-up display (so they hide with it) but belong to a scene object that may or may not be shown.
#pragma once

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"

namespace gf {

class ShowAlong : public Component {
public:
    Ref<GameObject> companion;

    void OnStart() override;
    void OnShown() override;
    void OnHidden() override;
};

}  // namespace gf
