// BossHud: a rounded panel with a hint and a bar.
#include "content/scenes/BossHud.h"

#include "content/tuning/BossTuning.h"
#include "content/tuning/Layout.h"
#include "content/tuning/Palette.h"
#include "content/kit/UiKit.h"
#include "platform/Ui.h"

namespace gf {

BossPanel BuildBossPanel(Scene& scene, Transform* hud, const std::string& name, const std::string& hint,
                         const std::string& barName, glm::vec4 fill, float minValue, float maxValue) {
    namespace bt = boss_tuning;
    BossPanel p;
    GameObject& panel = ui::Box(scene, name, hud, ui::kTopRight, bt::kPanelOffset, bt::kPanelSize);
    ui::Paint(panel, palette::kPanel, layout::kPanelRounding);
    p.panel = &panel;
    p.hint = &ui::TextBox(scene, name + "Hint", &panel.transform(), ui::kTop, {0.0f, -8.0f},
                          {bt::kPanelSize.x - 20.0f, 40.0f}, hint, layout::kSmallFont, palette::kGold,
                          TextAlign::Center, true);
    p.bar = &ui::MakeSlider(scene, barName, &panel.transform(), ui::kBottom, {0.0f, 16.0f}, bt::kBarSize,
                            minValue, maxValue, false, fill);
    p.bar->SetValueWithoutNotify(maxValue);
    panel.SetActive(false);
    return p;
}

}  // namespace gf
