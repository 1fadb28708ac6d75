// Input: this frame's touches, mouse, named axes and keys, read once at the start of the frame.
#pragma once

#include <glm/glm.hpp>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/InputFrame.h"

namespace gf {

class Input {
public:
    /// Takes the window's (or the pilot's) events for this frame: MergeSynthetic, then UseFrame.
    void BeginFrame(InputFrame frame);
    /// Adds the synthetic pointer to a frame from the window, as BeginFrame would, and uses up its pending
    /// press or lift. What comes out is the whole input of the frame, ready to record.
    void MergeSynthetic(InputFrame& frame);
    /// Takes a frame as it is, adding no synthetic pointer (a replayed frame already holds the pilot's).
    void UseFrame(InputFrame frame);

    int touchCount() const { return static_cast<int>(frame_.touches.size()); }
    /// Touch by its index in the current list (not by identifier).
    const TouchPoint& GetTouch(int index) const { return frame_.touches.at(static_cast<std::size_t>(index)); }
    const std::vector<TouchPoint>& touches() const { return frame_.touches; }

    /// Pointer position in pixels from the bottom-left corner.
    glm::vec2 mousePosition() const { return frame_.mouse; }
    bool GetMouseButton(int button) const { return Button(frame_.mouseDown, button); }
    bool GetMouseButtonDown(int button) const { return Button(frame_.mousePressed, button); }
    bool GetMouseButtonUp(int button) const { return Button(frame_.mouseReleased, button); }

    /// "Mouse X" / "Mouse Y": pointer movement this frame (pixels x 0.1); "Horizontal" / "Vertical": arrows or
    /// WASD in [-1, 1]. Unknown names read 0.
    float GetAxis(std::string_view name) const;
    bool GetKeyDown(Key key) const;
    bool GetKey(Key key) const;

    glm::vec2 screenSize() const { return frame_.screenSize; }
    bool quitRequested() const { return frame_.quit; }
    bool focusLost() const { return frame_.focusLost; }
    const InputFrame& frame() const { return frame_; }

    // A synthetic pointer for the pilot and tests: it acts as touch 0 from the next frame on, exactly as a
    // finger on the screen would.
    void PointerDown(glm::vec2 position);
    void PointerMove(glm::vec2 position);
    void PointerUp();
    bool syntheticPointerDown() const { return synthetic_.down; }

private:
    static bool Button(const bool (&b)[3], int i) { return i >= 0 && i < 3 && b[i]; }

    struct Synthetic {
        bool down = false;
        bool began = false;
        bool ended = false;
        glm::vec2 position{0.0f};
    };
    InputFrame frame_;
    glm::vec2 lastMouse_{0.0f};
    glm::vec2 mouseDelta_{0.0f};
    bool haveMouse_ = false;
    Synthetic synthetic_;
};

}  // namespace gf
