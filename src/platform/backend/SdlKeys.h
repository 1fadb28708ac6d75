// Which SDL scancodes stand for the game's keys.
#pragma once

#include <SDL.h>

#include <optional>

#include "platform/InputFrame.h"

namespace gf {

struct KeyBinding {
    Key key;
    SDL_Scancode scancode;
};

/// By position, so W A S D sit under the same fingers on any keyboard layout. A key may have several.
inline constexpr KeyBinding kKeyBindings[] = {
    {Key::Escape, SDL_SCANCODE_ESCAPE},
    {Key::Escape, SDL_SCANCODE_AC_BACK},
    {Key::F11, SDL_SCANCODE_F11},
    {Key::F12, SDL_SCANCODE_F12},
    {Key::Left, SDL_SCANCODE_LEFT},
    {Key::Right, SDL_SCANCODE_RIGHT},
    {Key::Up, SDL_SCANCODE_UP},
    {Key::Down, SDL_SCANCODE_DOWN},
    {Key::W, SDL_SCANCODE_W},
    {Key::A, SDL_SCANCODE_A},
    {Key::S, SDL_SCANCODE_S},
    {Key::D, SDL_SCANCODE_D},
    {Key::Space, SDL_SCANCODE_SPACE},
    {Key::Enter, SDL_SCANCODE_RETURN},
    {Key::Enter, SDL_SCANCODE_KP_ENTER},
    {Key::P, SDL_SCANCODE_P},
};

inline std::optional<Key> KeyFor(SDL_Scancode scancode) {
    for (const KeyBinding& b : kKeyBindings) {
        if (b.scancode == scancode) return b.key;
    }
    return std::nullopt;
}

}  // namespace gf
