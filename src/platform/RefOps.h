// RefOps: the calls made on a scene reference that may be unset or gone, where nothing is the right answer.
#pragma once

#include <string>
#include <utility>

#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/Ui.h"

namespace gf {

/// Shows or hides the object; nothing when the reference is empty.
inline void SetShown(const Ref<GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

/// Sets the label's text; nothing when the reference is empty.
inline void SetText(const Ref<Label>& label, std::string text) {
    if (label) label->text = std::move(text);
}

}  // namespace gf
