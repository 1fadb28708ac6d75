// ThemeSetup: theme groups, the manager, the platform variant and the name signs.
#include "content/themes/ThemeSetup.h"

#include <cctype>
#include <string>

#include "content/themes/ThemeLooks.h"
#include "content/themes/Themes.h"
#include "core/SettingKeys.h"
#include "frontend/FontAdjuster.h"
#include "frontend/Theme1.h"
#include "frontend/ThemeManager.h"
#include "hazards/Ground.h"
#include "platform/Engine.h"
#include "platform/Mesh.h"
#include "platform/MeshRenderer.h"
#include "platform/Settings.h"
#include "platform/WorldText.h"

namespace gf {

namespace {

/// Where the name sign stands: beyond the right wall and behind the lane, far enough out that its text
/// never shows where a virus can be (3D text is drawn over the scene) and near enough to stay on a
/// landscape screen.
constexpr glm::vec3 kSignPosition{17.5f, 0.0f, 24.0f};
// The font rule's inputs: 100 / 5 x 5 / 10 x 2 x 5 / 10 x 5 / 10 = font size 5.
constexpr int kSignTextWritten = 5;
constexpr float kSignDivider = 100.0f;
constexpr int kSignMultiplier = 2;
/// World height of a capital per font-size point / 10.
constexpr float kSignCharacterSize = 1.5f;

std::string Upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

void BuildSign(Scene& scene, Transform* group, const themes::ThemeDef& theme) {
    GameObject& sign = scene.CreateObject("themeSign", group);
    sign.transform().localPosition = kSignPosition;
    const MaterialRef board = MakeMaterial("sign", theme.signBoard, 0.3f);
    const auto box = MakeBox();
    const std::string name = Upper(theme.name);
    // The board grows with the name (a capital is about as wide as the text is high).
    const float width = 0.8f * static_cast<float>(name.size()) + 1.6f;
    for (const float x : {-0.4f * width, 0.4f * width}) {
        GameObject& post = scene.CreateObject("signPost", &sign.transform());
        post.transform().localPosition = {x, 1.0f, 0.3f};
        post.transform().localScale = {0.3f, 2.0f, 0.3f};
        auto& r = post.AddComponent<MeshRenderer>();
        r.mesh = box;
        r.material = board;
    }
    GameObject& face = scene.CreateObject("signBoard", &sign.transform());
    face.transform().localPosition = {0.0f, 2.6f, 0.3f};
    face.transform().localScale = {width, 1.6f, 0.3f};
    auto& r = face.AddComponent<MeshRenderer>();
    r.mesh = box;
    r.material = board;

    GameObject& label = scene.CreateObject("themeName", &sign.transform());
    label.transform().localPosition = {0.0f, 2.6f, -0.1f};
    auto& text = label.AddComponent<TextMesh>();
    text.text = name;
    text.characterSize = kSignCharacterSize;
    text.color = theme.signText;
    auto& adjuster = label.AddComponent<FontAdjuster>();
    adjuster.textMesh = text.Self<TextMesh>();
    adjuster.textWritten = kSignTextWritten;
    adjuster.divider = kSignDivider;
    adjuster.multiplier = kSignMultiplier;
}

/// Components whose creation call needs their fields: the object is switched on once they are set, so the
/// call comes after the fields whether or not a scene build is holding creation calls back.
GameObject& Dormant(Scene& scene, const char* name) {
    GameObject& o = scene.CreateObject(name);
    o.SetActive(false);
    return o;
}

void AddPlatformVariant(Scene& scene, GameObject* ground, const themes::ThemeDef& theme) {
    GameObject& holder = Dormant(scene, "theme1");
    auto& variant = holder.AddComponent<Theme1>();
    if (ground) {
        if (auto* r = ground->GetComponent<MeshRenderer>())
            variant.platforms.push_back(r->Self<MeshRenderer>());
        if (auto* g = ground->GetComponent<Ground>()) variant.ground = g->Self<Ground>();
    }
    // The mown stripes lie on the ground; a variant covers them too, so the floor reads as one surface.
    for (MeshRenderer* r : scene.FindAll<MeshRenderer>(true))
        if (r->gameObject().name == "stripe") variant.platforms.push_back(r->Self<MeshRenderer>());
    PlatformLooks looks = MakePlatformLooks(theme);
    variant.mats = std::move(looks.mats);
    variant.newDusPart = std::move(looks.dust);
    holder.SetActive(true);
}

}  // namespace

ThemeManager& AddThemes(Scene& scene, GameObject* ground) {
    GameObject& root = scene.CreateObject("Themes");
    GameObject& holder = Dormant(scene, "themeManager");
    auto& manager = holder.AddComponent<ThemeManager>();
    for (const themes::ThemeDef& theme : themes::Table()) {
        GameObject& group = scene.CreateObject(theme.name, &root.transform());
        // Built switched off: only the stored theme's group is ever shown.
        group.SetActive(false);
        theme.decor(scene, &group.transform());
        BuildSign(scene, &group.transform(), theme);
        manager.skyboxMats.push_back(theme.sky);
        manager.Themes.push_back(group.Self());
    }
    holder.SetActive(true);
    AddPlatformVariant(scene, ground, themes::At(scene.engine().settings().GetInt(keys::Theme, 0)));
    return manager;
}

}  // namespace gf
