// AnimatorParams: the names of the animation controllers' parameters, as the state machines in content/kit
// and content/range read them and the game sets them, so a misspelt name is a compile error rather than a
// parameter nobody reads. Case-sensitive, spelled as the game has them.
#pragma once

namespace gf::params {

// Triggers.
/// Main camera: a small, a medium and a large shake.
inline constexpr const char* SS = "SS";
inline constexpr const char* MS = "MS";
inline constexpr const char* LS = "LS";
/// A virus hit (squash), and the weapon's parent on each shot (recoil).
inline constexpr const char* Shake = "Shake";
/// The score label as score is added.
inline constexpr const char* Add = "Add";
/// The weapon at a level's end; "RandEnd" picks the flourish.
inline constexpr const char* Complete = "Complete";
/// The spawner boss hit.
inline constexpr const char* Hit = "Hit";

// Bools.
/// The ammunition label while ammunition is low.
inline constexpr const char* Low = "Low";
/// The pause interface while the game is paused.
inline constexpr const char* Pause = "Pause";
/// The high-score display after a new high score.
inline constexpr const char* NewHS = "NewHS";
/// The mute button while the sound is off.
inline constexpr const char* Mute = "Mute";
/// A practice-yard gun while it reloads, and while it looks through its scope.
inline constexpr const char* Reloading = "Reloading";
inline constexpr const char* Scope = "Scope";

// Ints.
/// Which of the weapon's end flourishes plays, 1 to 5.
inline constexpr const char* RandEnd = "RandEnd";
/// The practice-yard character's action; its values are those of CharacterAnimations::Action.
inline constexpr const char* Action = "Action";

}  // namespace gf::params
