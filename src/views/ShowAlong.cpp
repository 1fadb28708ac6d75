// ShowAlong: shows and hides the companion with its own object.
#include "views/ShowAlong.h"

namespace gf {

void ShowAlong::OnStart() {
    if (companion) companion->SetActive(true);
}

void ShowAlong::OnShown() {
    if (companion) companion->SetActive(true);
}

void ShowAlong::OnHidden() {
    if (companion) companion->SetActive(false);
}

}  // namespace gf
