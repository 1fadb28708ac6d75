// Plain data a window hands the game each frame: touches, mouse, keys and window events.
#pragma once

#include <algorithm>
#include <cstdint>
#include <glm/vec2.hpp>
#include <vector>

namespace gf {

enum class Key { Escape, F11, F12, Left, Right, Up, Down, W, A, S, D, Space, Enter, P };

struct TouchPoint {
    enum class Phase { Began, Moved, Stationary, Ended };
    std::int64_t id = 0;       // stable while the finger stays down
    glm::vec2 position{0.0f};  // pixels from the bottom-left corner
    Phase phase = Phase::Began;
};

/// Mouse buttons index the arrays: 0 left, 1 right, 2 middle. Touches never show up as mouse input and
/// the mouse never as touches.
struct InputFrame {
    std::vector<TouchPoint> touches;  // every finger down this frame, plus those lifted this frame (Ended)
    glm::vec2 mouse{0.0f};            // pixels from the bottom-left corner
    bool mouseDown[3] = {false, false, false};
    bool mousePressed[3] = {false, false, false};   // went down this frame
    bool mouseReleased[3] = {false, false, false};  // went up this frame
    glm::vec2 mouseWheel{0.0f};                     // notches this frame, +y away from the user
    std::vector<Key> keysPressed;                   // went down this frame (no auto-repeat)
    std::vector<Key> keysHeld;                      // down now
    bool quit = false;  // the window was closed or the system asked the game to end
    bool focusLost = false;
    bool focusGained = false;
    glm::vec2 screenSize{0.0f};  // drawable pixels

    bool Pressed(Key key) const {
        return std::find(keysPressed.begin(), keysPressed.end(), key) != keysPressed.end();
    }
    bool Held(Key key) const { return std::find(keysHeld.begin(), keysHeld.end(), key) != keysHeld.end(); }
};

}  // namespace gf
