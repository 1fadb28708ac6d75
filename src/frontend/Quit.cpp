// Quit: the back key ends the application.
#include "frontend/Quit.h"

#include "platform/Engine.h"
#include "platform/Input.h"

namespace gf {

void Quit::OnFrame() {
    if (engine().input().GetKeyDown(Key::Escape)) engine().app().Quit();
}

}  // namespace gf
