// ShopEntry: what the gun and theme entries of the shop share — an entry's index is its position among the
// sibling objects that carry the same kind of entry.
#pragma once

#include "platform/GameObject.h"
#include "platform/Transform.h"

namespace gf {

/// Position of `entry` among its parent's children that carry an Entry, counted from 0 (0 without a parent).
template <class Entry>
int EntryIndex(const Entry& entry) {
    const Transform* parent = entry.transform().parent();
    if (!parent) return 0;
    int index = 0;
    for (const Transform* child : parent->children()) {
        if (&child->gameObject() == &entry.gameObject()) return index;
        if (child->gameObject().template GetComponent<Entry>()) ++index;
    }
    return index;
}

/// Number of Entry siblings, `entry` included.
template <class Entry>
int EntryCount(const Entry& entry) {
    const Transform* parent = entry.transform().parent();
    if (!parent) return 1;
    int count = 0;
    for (const Transform* child : parent->children())
        if (child->gameObject().template GetComponent<Entry>()) ++count;
    return count;
}

}  // namespace gf
