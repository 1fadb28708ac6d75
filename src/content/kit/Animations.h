// Animations: the named clips and state machines of every animation controller in the scenes. The parameter
// names ("SS", "Shake", "Add", "Low", "Pause", "NewHS", "Mute", "Complete", "RandEnd") are the game's; the
// shapes of the clips are ours.
#pragma once

#include "platform/AnimationController.h"

namespace gf::anims {

/// Main camera: triggers "SS", "MS", "LS" — a small, medium and large shake, each back to rest.
AnimatorDefRef CameraShake();
/// Virus model: trigger "Shake" — a quick squash with a white flash.
AnimatorDefRef VirusShake();
/// Score label: trigger "Add" — a gold pop.
AnimatorDefRef ScorePop();
/// Ammunition label: bool "Low" — pulses red while set.
AnimatorDefRef AmmoLow();
/// Pause interface: bool "Pause" — state "On" while set (PausePanelView shows the panel).
AnimatorDefRef PausePanel();
/// High-score display: bool "NewHS" — a gold pulse while set.
AnimatorDefRef NewHighScore();
/// Mute button: bool "Mute" — greyed out while set.
AnimatorDefRef MuteButton();
/// Weapon: trigger "Complete" with int "RandEnd" 1..5 — one of five end flourishes.
AnimatorDefRef WeaponEnd();
/// The weapon's parent: trigger "Shake" — the recoil of one shot.
AnimatorDefRef Recoil();
/// A looping gentle pulse (the PLAY button); bool-free, it runs from the start.
AnimatorDefRef Pulse();

/// Number of end flourishes behind "RandEnd".
inline constexpr int kWeaponEnds = 5;

}  // namespace gf::anims
