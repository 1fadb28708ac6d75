// Quit: closes the game when the back key (Escape) goes down.
#pragma once

#include "platform/Component.h"

namespace gf {

class Quit : public Component {
public:
    void OnFrame() override;
};

}  // namespace gf
