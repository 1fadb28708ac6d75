// SaveNotice: a small line at the foot of the screen while the stored settings cannot be saved, so a player
// whose disk is full hears of it before progress is lost, not only in the log.
#pragma once

#include "platform/GameObject.h"
#include "platform/Ref.h"

namespace gf {

class Scene;

/// Draw order of the notice: above every panel and the test ad card.
inline constexpr int kSaveNoticeOrder = 1100;
/// What the notice says, in two lines.
inline constexpr const char* kSaveNoticeText = "Progress cannot be saved right now";
inline constexpr const char* kSaveNoticeRetrying = "The game keeps trying";

class SaveNotice {
public:
    /// Called once a frame with whether saving is failing: puts the notice up when failures begin (once per
    /// spell of failures) and takes it down when a save lands again.
    void Update(Scene& scene, bool failing);
    bool shown() const { return static_cast<bool>(root_); }

private:
    Ref<GameObject> root_;
};

}  // namespace gf
