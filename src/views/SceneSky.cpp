// SceneSky: sets the presentation's sky.
#include "views/SceneSky.h"

#include "platform/Engine.h"
#include "platform/Presentation.h"

namespace gf {

void SceneSky::OnCreate() {
    engine().presentation().sky = sky;
}

}  // namespace gf
