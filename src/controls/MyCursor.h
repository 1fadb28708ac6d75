// MyCursor: replaces the pointer with the game's own cursor picture when it starts.
#pragma once

#include <glm/glm.hpp>

#include "platform/Component.h"
#include "platform/Cursor.h"

namespace gf {

class MyCursor : public Component {
public:
    /// The pointer picture.
    CursorImage myCursor;
    /// The click point within the picture, pixels from its top-left corner.
    glm::vec2 hotSpot{0.0f, 0.0f};

    void OnStart() override;
};

}  // namespace gf
