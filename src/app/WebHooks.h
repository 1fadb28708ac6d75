// What a page's script may ask the running game in the browser build: its report now, and where a button
// is. The browser tests drive the game through these; they do nothing elsewhere.
#pragma once

namespace gf {

class Engine;

/// The engine the hooks answer for (null when none runs).
void SetWebHookEngine(Engine* engine);

}  // namespace gf
