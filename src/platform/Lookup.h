// Lookup: the entry of a list at an index that may lie outside it (stored numbers, tuning tables).
#pragma once

#include <cstddef>
#include <vector>

#include "platform/Ref.h"

namespace gf {

/// The entry at `index`, or nullptr when the index is negative or past the end.
template <class T>
const T* At(const std::vector<T>& list, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= list.size()) return nullptr;
    return &list[static_cast<std::size_t>(index)];
}

/// The live target of the handle at `index`, or nullptr (outside the list, unset or removed).
template <class T>
T* RefAt(const std::vector<Ref<T>>& list, int index) {
    const Ref<T>* r = At(list, index);
    return r ? r->get() : nullptr;
}

}  // namespace gf
