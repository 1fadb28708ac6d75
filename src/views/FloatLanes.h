// FloatLanes: keeps the floating texts of the field readable — one compliment at a time in a lane of its own
// (the newest wins), score pops ("+N") that never overlap (a new pop landing on another merges into it as one
// total), and no pop or compliment over a live germ's number.
#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "platform/Component.h"
#include "platform/Rect.h"
#include "platform/Ref.h"

namespace gf {

class Camera;
class FloatUp;
class RenderBackend;
class ScreenProjection;
class Virus;
class WorldText;

class FloatLanes : public Component {
public:
    /// Where the compliment lane is: fractions of the screen from its bottom-left corner.
    glm::vec2 complimentAt{0.5f, 0.62f};
    /// How far in front of the camera the compliment lane is, world units.
    float complimentDistance = 12.0f;
    /// Space a score pop keeps above a germ's number it was lifted over, pixels.
    float numberGap = 4.0f;

    /// The screen rectangle (pixels) a world text covers as drawn; empty when behind the camera.
    static Rect ScreenBox(const Camera& camera, const RenderBackend& renderer, const WorldText& text);
    /// ScreenBox when the text's rows reach into the band's (bottom and top edges excluded), else empty:
    /// the text's width is only measured for a text that may meet the band.
    static Rect ScreenBoxInRows(const Camera& camera, const RenderBackend& renderer, const WorldText& text,
                                const Rect& band);

    /// A world text placed on the screen before its width is measured: its middle and line size, pixels.
    struct TextSpot {
        glm::vec2 at{0.0f};
        float size = 0.0f;
        float halfHeight = 0.0f;
        bool shown = false;  // in front of the camera, with something to draw
    };
    static TextSpot SpotOf(const Camera& camera, const WorldText& text);
    /// What placing texts needs of a camera and its screen, worked out once for many texts.
    struct SpotView {
        explicit SpotView(const Camera& camera);
        const ScreenProjection& projection;
        float nearPlane;
        float pixelsPerUnit;
    };
    /// SpotOf(camera, text), the same numbers, with the camera's part done beforehand.
    static TextSpot SpotOf(const SpotView& view, const WorldText& text);
    /// Whether a placed text's rows reach into the band's (bottom and top edges excluded).
    static bool RowsMeet(const TextSpot& spot, const Rect& band);
    /// The ScreenBox of a placed text: its width measured now.
    static Rect BoxAt(const TextSpot& spot, const RenderBackend& renderer, const WorldText& text);
    /// A germ's number while the germ is live and on the field, else nullptr: what other texts keep off.
    static const WorldText* LiveNumber(const Virus& v);

    void OnLateFrame() override;

private:
    void KeepOneCompliment(const Camera& camera);
    struct Pop;
    std::vector<Pop> ScorePops(const Camera& camera, const RenderBackend& renderer);
    void MergeScorePops(const Camera& camera, const RenderBackend& renderer, std::vector<Pop>& pops);
    void LiftOffNumbers(const Camera& camera, const RenderBackend& renderer, std::vector<Pop>& pops);

    Ref<FloatUp> compliment_;
};

}  // namespace gf
