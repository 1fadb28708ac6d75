// SoundNames: the name of every sound the audio manager plays, as the sound bank registers it, so a misspelt
// name is a compile error rather than a silent play. Case-sensitive, spelled as the game has them.
#pragma once

#include <array>

namespace gf::sounds {

// Music. "MainMenu", "Loop1" and "Loop2" loop; "Level", "Victory" and "Complete" play once.
/// The menu music.
inline constexpr const char* MainMenu = "MainMenu";
/// Takes over from the menu music once the game leaves the menus.
inline constexpr const char* Level = "Level";
/// Level music of themes 0, 1 and 4.
inline constexpr const char* Loop1 = "Loop1";
/// Level music of themes 2, 3 and 5.
inline constexpr const char* Loop2 = "Loop2";
inline constexpr const char* Victory = "Victory";
/// The game over tune.
inline constexpr const char* Complete = "Complete";

// Play.
/// A level won; "Victory" follows a second later.
inline constexpr const char* Finish = "Finish";
inline constexpr const char* PUCoin = "PUCoin";
inline constexpr const char* PUDestroy = "PUDestroy";
inline constexpr const char* Infinite = "Infinite";
inline constexpr const char* Blaster = "Blaster";
/// The machine gun's shot, held while it fires.
inline constexpr const char* MGun = "MGun";
inline constexpr const char* MissileStart = "MissileStart";
inline constexpr const char* MissileLaunch = "MissileLaunch";
inline constexpr const char* MissileDestroy = "MissileDestroy";
/// A bomb or balloon bomb going off.
inline constexpr const char* Blast = "Blast";
/// A bomb defused, a boss beaten.
inline constexpr const char* BombDestroy = "BombDestroy";
/// The spawner boss hit.
inline constexpr const char* Land4 = "Land4";
/// The robot swallowing a virus.
inline constexpr const char* VDestroy = "VDestroy";

// Menus and the shop.
inline constexpr const char* Error = "Error";
inline constexpr const char* Buy = "Buy";
inline constexpr const char* Select = "Select";
inline constexpr const char* Upgrade = "Upgrade";
inline constexpr const char* Reward = "Reward";
inline constexpr const char* Click = "Click";

}  // namespace gf::sounds

namespace gf {

/// The shot sound names of the six guns, by gun number.
inline constexpr std::array<const char*, 6> kGunSoundNames = {"Gun0", "Gun1", "Gun2", "Gun3", "Gun4", "Gun5"};

}  // namespace gf
