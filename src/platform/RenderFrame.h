// Plain data the renderer draws each frame: camera, light, sky, meshes, lines, billboards, texts and UI.
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <string>
#include <vector>

#include "platform/Mesh.h"

namespace gf {

/// Colours everywhere are sRGB with straight alpha, components in [0, 1].

/// The eye: it looks along its local +z with local +y up and local +x to the right of the screen.
struct CameraView {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearPlane = 0.1f;     // world units
    float farPlane = 500.0f;
    /// Lens shift: the picture moves down by this share of the screen's height, so the view reaches
    /// higher without tilting (upright lines stay upright). 0 centres the view on the camera's axis.
    float shiftY = 0.0f;
};

struct DirectionalLight {
    glm::vec3 direction{0.35f, -0.8f, 0.5f};  // the way the light travels (need not be unit length)
    glm::vec3 color{1.0f, 1.0f, 1.0f};
    float intensity = 1.0f;
    glm::vec3 ambient{0.35f, 0.35f, 0.38f};  // added to every lit surface
};

/// Vertical gradient behind everything: top at the zenith, horizon at eye level, bottom straight down.
struct Sky {
    glm::vec3 top{0.33f, 0.58f, 0.92f};
    glm::vec3 horizon{0.78f, 0.88f, 0.98f};
    glm::vec3 bottom{0.55f, 0.62f, 0.70f};
    // Per world unit; 0 leaves distant objects unfogged. Fog takes the horizon colour.
    float fogDensity = 0.0f;
};

struct MeshDraw {
    std::shared_ptr<const Mesh> mesh{};
    glm::mat4 model{1.0f};  // mesh space to world
    glm::vec4 color{1.0f};  // alpha < 1 draws blended, after every opaque mesh
    float specular = 0.3f;  // strength of the highlight, 0..1
    float emission = 0.0f;  // 0 lit, 1 flat unlit colour, above 1 glows brighter
};

/// A straight stroke that always shows its full width to the camera.
struct LineDraw {
    glm::vec3 a{0.0f}, b{0.0f};
    glm::vec4 color{1.0f};
    float width = 0.05f;  // world units
};

/// A camera-facing sprite with a procedural shape, for particles and glows.
struct BillboardDraw {
    enum Shape { SoftDisc = 0, Star = 1, Square = 2 };
    glm::vec3 position{0.0f};
    float size = 1.0f;  // world units across
    glm::vec4 color{1.0f};
    float rotation = 0.0f;  // degrees, counter-clockwise on screen
    int shape = SoftDisc;
};

/// Text standing in the world, facing the camera, its capitals centred on the position.
struct WorldTextDraw {
    glm::vec3 position{0.0f};
    std::string text{};
    float height = 0.3f;  // world units of a capital letter
    glm::vec4 color{1.0f};
    bool outline = true;  // dark rim so the text reads on any background
    bool bold = true;
    // When set, nearer geometry hides the text: it is depth-tested at the position moved depthBias world
    // units towards the camera (for a number on a ball, about the ball's radius). Otherwise it is drawn
    // over the whole scene, nearer texts over farther ones.
    bool occluded = false;
    float depthBias = 0.0f;
};

/// One screen-space overlay element, drawn in list order after the world.
struct UiDraw {
    enum class Kind { Rect, Text, Circle, Line };
    Kind kind = Kind::Rect;
    // Pixels from the bottom-left corner. A Line runs from min to max; a Circle is the largest one
    // centred in the box.
    glm::vec2 min{0.0f}, max{0.0f};
    glm::vec4 color{1.0f};
    float rounding = 0.0f;   // Rect corner radius, pixels
    std::string text{};      // UTF-8
    float fontSize = 32.0f;  // pixels, line height
    int align = 0;           // Text: -1 left, 0 centre, 1 right within [min.x, max.x]; centred vertically
    float thickness = 1.0f;  // pixels, for Line and unfilled Rect / Circle
    bool filled = true;
    bool bold = false;
};

struct RenderFrame {
    CameraView camera;
    DirectionalLight light;
    Sky sky;
    std::vector<MeshDraw> meshes;
    std::vector<LineDraw> lines;
    std::vector<BillboardDraw> billboards;
    std::vector<WorldTextDraw> texts;
    std::vector<UiDraw> ui;

    /// Empties the draw lists but keeps their storage, so a frame can be refilled without allocating.
    void ClearDraws() {
        meshes.clear();
        lines.clear();
        billboards.clear();
        texts.clear();
        ui.clear();
    }
};

}  // namespace gf
