// BombMarkers: a marker at the edge of the playing space for every bomb the player cannot see — off the
// screen, behind the camera, or hidden under a HUD panel — showing its countdown, so no bomb goes off unseen.
#pragma once

#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Rect.h"
#include "platform/Ref.h"

namespace gf {

class GameObject;
class Label;

class BombMarkers : public Component {
public:
    /// One marker: a UI object (anchored at the screen's bottom-left corner, so SetScreenPosition places its
    /// centre) with a label that shows the countdown. Hidden while unused.
    struct Marker {
        Ref<GameObject> object;
        Ref<Label> label;
    };
    /// Markers to use, in order; more covered bombs than markers leave the last ones unmarked.
    std::vector<Marker> markers;
    /// HUD panels the field can hide under. A bomb whose centre lies in one of them counts as covered.
    std::vector<Ref<GameObject>> covers;
    /// Margin a marker keeps from the screen's safe edges and below the covers, reference pixels.
    float margin = 10.0f;
    /// How far into a cover's rectangle a bomb still counts as hidden, reference pixels: the bomb's own
    /// size, so one half out from under a panel is still marked.
    float coverReach = 30.0f;

    /// The text a marker shows for a bomb: its countdown for a time bomb, "!" for a growing one.
    static std::string MarkerText(bool timeBomb, int secondsLeft);

    void OnLateFrame() override;

private:
    struct Target {
        glm::vec3 world;
        bool timeBomb;
        int secondsLeft;
    };
    std::vector<Target> Targets() const;
    /// Where a marker stands for a bomb at `screen` (pixels, z = depth), or false when the bomb is in sight.
    bool MarkerPosition(glm::vec3 screen, glm::vec2 size, const std::vector<Rect>& hidden, const Rect& safe,
                        float scale, glm::vec2& at) const;
};

}  // namespace gf
