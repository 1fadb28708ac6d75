// BossHud: a rounded panel with a hint and a bar.
#include "content/scenes/BossHud.h"

#include "content/kit/UiKit.h"
#include "content/tuning/BossTuning.h"
#include "content/tuning/Layout.h"
#include "content/tuning/Palette.h"
#include "platform/Ui.h"
#include "views/SeeThrough.h"
#include "views/ShowAlong.h"

namespace gf {

BossPanel BuildBossPanel(Scene& scene, Transform* hud, Transform* barSlot, const std::string& name,
                         const std::string& hint, const std::string& barName, glm::vec4 fill, float minValue,
                         float maxValue) {
    namespace bt = boss_tuning;
    BossPanel p;
    GameObject& panel = ui::Box(scene, name, hud, ui::kTopRight, bt::kPanelOffset, bt::kPanelSize);
    // Portrait: a row of its own under the boss-level tag, which sits under the level panel.
    ui::InPortrait(panel, ui::kTop,
                   {0.0f, -(layout::kTopMargin + layout::kScorePanel.y + layout::kLevelPanel.y + 42.0f +
                            3.0f * layout::kRowGap)});
    ui::Paint(panel, palette::kPanel, layout::kPanelRounding);
    // Beside the level bar in landscape it sits where germs fly in from the right.
    panel.AddComponent<SeeThrough>();
    p.panel = &panel;
    p.hint = &ui::TextBox(scene, name + "Hint", &panel.transform(), ui::kCentre, {0.0f, 0.0f},
                          {bt::kPanelSize.x - 20.0f, 40.0f}, hint, layout::kSmallFont, palette::kGold,
                          TextAlign::Center, true);
    // The bar takes the level bar's place under the level number, which a boss level leaves empty.
    p.bar = &ui::MakeSlider(scene, barName, barSlot ? barSlot : &panel.transform(), ui::kBottom,
                            bt::kBarOffset, layout::kLevelBar, minValue, maxValue, false, fill);
    p.bar->SetValueWithoutNotify(maxValue);
    if (barSlot) {
        p.bar->gameObject().SetActive(false);
        panel.AddComponent<ShowAlong>().companion = p.bar->gameObject().Self();
    }
    panel.SetActive(false);
    return p;
}

}  // namespace gf
