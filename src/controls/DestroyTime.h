// DestroyTime: removes its own object as soon as it starts.
#pragma once

#include "platform/Component.h"

namespace gf {

class DestroyTime : public Component {
public:
    void OnStart() override;
};

}  // namespace gf
