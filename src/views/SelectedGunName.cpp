// SelectedGunName: the gun list's name of "GunNo", gun 0's for a number outside the list.
#include "views/SelectedGunName.h"

#include "content/tuning/Guns.h"
#include "core/SettingKeys.h"
#include "platform/GameObject.h"
#include "platform/Settings.h"
#include "platform/Ui.h"

namespace gf {

void SelectedGunName::OnStart() {
    if (!label) label = gameObject().GetRef<Label>();
}

void SelectedGunName::OnLateFrame() {
    Label* l = label.get();
    if (!l) return;
    const int stored = settings().GetInt(keys::GunNo);
    const bool inList = stored >= 0 && static_cast<std::size_t>(stored) < guns::kGuns.size();
    l->text = guns::kGuns[inList ? static_cast<std::size_t>(stored) : 0].name;
}

}  // namespace gf
