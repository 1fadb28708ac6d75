#include "app/WebHooks.h"

#include <string>

#include "app/Json.h"
#include "app/Report.h"
#include "controls/GunTouchController.h"
#include "core/LevelState.h"
#include "platform/Engine.h"
#include "platform/RenderBackend.h"
#include "platform/Ui.h"

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#endif

namespace gf {
namespace {

Engine* hookEngine = nullptr;

#if defined(__EMSCRIPTEN__)
std::string answer;  // kept until the next call, so the page can read it

// The first active, interactable button showing `label`, as CSS-pixel centre from the top-left.
std::string FindButton(Engine& engine, const std::string& label) {
    const glm::vec2 screen = engine.renderer().ScreenSize();
    for (Button* b : engine.scene().FindAll<Button>()) {
        if (!b->interactable || !b->gameObject().activeInHierarchy()) continue;
        const Label* l = b->gameObject().GetComponentInChildren<Label>(false);
        const ScreenRect* r = b->gameObject().GetComponent<ScreenRect>();
        if (!l || !r || l->text != label) continue;
        const glm::vec2 centre = r->ScreenRectPixels().center();
        JsonWriter w;
        w.BeginObject();
        w.Key("x").Number(centre.x).Key("y").Number(screen.y - centre.y);
        w.Key("screenWidth").Number(screen.x).Key("screenHeight").Number(screen.y);
        w.EndObject();
        return w.str();
    }
    return "null";
}

// The gun's aim in a level, degrees, and whether a drag turns it yet (not before the level starts).
std::string GunAim(Engine& engine) {
    const GunTouchController* gun = engine.scene().FindFirst<GunTouchController>();
    if (!gun) return "null";
    const bool aiming = gun->gameManager && gun->gameManager->active;
    JsonWriter w;
    w.BeginObject().Key("pitch").Number(gun->pitch).Key("yaw").Number(gun->yaw);
    w.Key("aiming").Bool(aiming).EndObject();
    return w.str();
}
#endif

}  // namespace

void SetWebHookEngine(Engine* engine) {
    hookEngine = engine;
}

}  // namespace gf

#if defined(__EMSCRIPTEN__)
extern "C" {
/// The report of the run so far ("null" before the game runs).
EMSCRIPTEN_KEEPALIVE const char* germfall_state() {
    gf::answer = gf::hookEngine ? gf::MakeReport(*gf::hookEngine) : "null";
    return gf::answer.c_str();
}
/// {x, y, screenWidth, screenHeight} of the button labelled `label`, in the canvas's drawing-buffer pixels
/// from the top-left, or "null".
EMSCRIPTEN_KEEPALIVE const char* germfall_find_button(const char* label) {
    gf::answer = gf::hookEngine ? gf::FindButton(*gf::hookEngine, label) : "null";
    return gf::answer.c_str();
}
/// The gun's pitch and yaw in degrees and whether a drag turns it, or "null" outside a level.
EMSCRIPTEN_KEEPALIVE const char* germfall_gun() {
    gf::answer = gf::hookEngine ? gf::GunAim(*gf::hookEngine) : "null";
    return gf::answer.c_str();
}
}
#endif
