// The practice range's yard: ground, berm and fences, the targets, crates, the rolling ball and the spinner.
#pragma once

namespace gf {

class Scene;

namespace range {

/// The static yard: lit ground (tagged "Ground"), lane markings, the back berm and side fences.
void BuildYard(Scene& scene);
/// Five target boards down range (Target + Shootable, removed once shot down).
void BuildTargets(Scene& scene);
/// A stack of crates and a ball rolled by the arrow keys (PlayerController2): Shootable bodies to push.
void BuildPushables(Scene& scene);
/// A pinwheel spun by Rotate.
void BuildSpinner(Scene& scene);

}  // namespace range
}  // namespace gf
