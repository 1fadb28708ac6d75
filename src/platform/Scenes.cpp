/*
 * Load and LoadInBackground only record a request; ApplyPending later carries it out through
 * LoadNow. A direct request goes ahead of a background one, whose progress merely counts
 * ApplyPending calls.
 */
#include "platform/Scenes.h"

#include <algorithm>

#include "platform/Scene.h"

namespace gf {

int Scenes::IndexOf(const std::string& name) const {
    for (std::size_t i = 0; i < list_.size(); ++i)
        if (list_[i].name == name) return static_cast<int>(i);
    return -1;
}

const std::string& Scenes::activeName() const {
    // Static because the name is returned by reference and must outlive the call.
    static const std::string kNone;
    return active_ >= 0 && active_ < static_cast<int>(list_.size()) ? list_[active_].name : kNone;
}

bool Scenes::Load(int index) {
    if (index < 0 || index >= static_cast<int>(list_.size())) return false;
    pending_ = index;
    return true;
}

bool Scenes::Load(const std::string& name) { return Load(IndexOf(name)); }

std::shared_ptr<const LoadOperation> Scenes::LoadInBackground(const std::string& name) {
    auto op = std::make_shared<LoadOperation>();
    const int index = IndexOf(name);
    if (index < 0) return op;  // never completes: an unknown scene is a content error, logged by the caller
    background_ = op;
    backgroundIndex_ = index;
    backgroundFramesDone_ = 0;
    return op;
}

bool Scenes::ApplyPending() {
    int target = pending_;
    if (background_ && target < 0) {
        ++backgroundFramesDone_;
        const int frames = std::max(1, backgroundFrames);
        background_->progress = 0.9f * std::min(1.0f, static_cast<float>(backgroundFramesDone_) / frames);
        // With 12 frames, the 12th call brings progress to 0.9 and the 13th replaces the scene.
        if (backgroundFramesDone_ > frames) target = backgroundIndex_;
    }
    if (target < 0) return false;
    const auto finished = background_;
    background_.reset();
    // Cleared before LoadNow, so a Load requested while the new scene is built stays pending for
    // the next call.
    pending_ = -1;
    LoadNow(target);
    if (finished) finished->done = true;
    return true;
}

bool Scenes::LoadNow(int index) {
    if (index < 0 || index >= static_cast<int>(list_.size())) return false;
    // Must come before the build, or the flush would also remove the new scene's objects.
    scene_.FlushRemovals(true);
    active_ = index;
    scene_.Build(list_[index].build);
    return true;
}

}  // namespace gf
