// The practice range scene: hand guns, the third-person character and props to shoot at.
#pragma once

namespace gf {

class Scene;

/// Builds the "Range" scene: a practice yard with targets, crates, a rolling ball and a spinner; the pistol
/// and rifle under a switching parent with fire, scope and weapon buttons and the ammunition label; the
/// third-person character with its joystick, attack button and follow camera; an orbit camera to switch
/// to; a back button to the menu. Adds the audio manager and advertising front when none exists yet, so the
/// scene may be the first one opened.
void BuildRange(Scene& scene);

}  // namespace gf
