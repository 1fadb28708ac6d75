// Layout: where things stand in the game scene (world units, +y up, +z away from the player) and where the
// HUD sits (reference pixels of the 1280 x 720 layout, anchored to the screen's edges).
#pragma once

#include <glm/glm.hpp>

namespace gf::layout {

// The field. Viruses run along the lane, a vertical plane at depth kLaneZ, between the side walls.
inline constexpr float kLaneZ = 15.0f;
/// Inner faces of the side walls at x = -kWallInnerX and +kWallInnerX.
inline constexpr float kWallInnerX = 8.0f;
inline constexpr float kWallThickness = 1.0f;
/// Tall enough that no bounce clears them.
inline constexpr float kWallHeight = 30.0f;
/// Depth of the side walls around the lane.
inline constexpr float kWallDepth = 10.0f;
inline constexpr float kBackWallZ = 21.0f;
/// An unseen screen behind the scenery that aim rays land on when they miss everything else.
inline constexpr float kAimBackdropZ = 42.0f;
/// Spawn points beyond the side walls: a released virus glides in through the wall, contacts off.
inline constexpr glm::vec3 kLeftSpawn{-11.0f, 6.6f, kLaneZ};
inline constexpr glm::vec3 kRightSpawn{11.0f, 6.6f, kLaneZ};
/// The ground's top is at y = 0; the box reaches well past the walls and behind the player.
inline constexpr glm::vec3 kGroundSize{44.0f, 1.0f, 40.0f};
inline constexpr float kGroundCentreZ = 14.0f;

// The player.
inline constexpr glm::vec3 kCameraPosition{0.0f, 3.3f, 1.2f};
/// Pitch of the main camera, degrees (positive looks down).
inline constexpr float kCameraPitch = 3.0f;
/// Vertical field of view in landscape, degrees.
inline constexpr float kCameraFov = 56.0f;
/// Half the width, at the lane, that must stay in view whatever the window's shape: the walls and a strip
/// of their glass, so on a phone held upright the field fills the width.
inline constexpr float kViewHalfWidth = 8.6f;
/// On a phone held upright the field needs only part of the height: of the lens shift that would keep the
/// lane's foot as high as in landscape (all the spare height going to sky over the field), this share is
/// left out, so the field sits nearer the middle between the top bar and the gun, clear of the thumb.
inline constexpr float kTallGroundShare = 0.5f;
/// The weapon holder: in front of and below the camera, so the gun shows at the bottom of the screen.
inline constexpr glm::vec3 kHolderPosition{0.0f, 2.45f, 2.9f};
/// The gun model inside the holder (a little to the right, as held in the right hand).
inline constexpr glm::vec3 kGunOffset{0.45f, -0.26f, 0.55f};
/// The gun models are built in life size; shown a little larger, as first-person games do.
inline constexpr float kGunScale = 1.0f;
/// Aiming limits, degrees.
inline constexpr float kMinYaw = -50.0f, kMaxYaw = 50.0f, kMinPitch = -40.0f, kMaxPitch = 40.0f;
/// Where the level-complete fireworks go off.
inline constexpr glm::vec3 kFireworksPosition{0.0f, 8.2f, kLaneZ - 3.0f};

// The HUD, reference pixels (landscape 1280 x 720; portrait 720 x 1280 and taller).
inline constexpr float kMargin = 24.0f;
/// The top bar hugs the top edge: the less it covers, the less of the field hides under it.
inline constexpr float kTopMargin = 12.0f;
/// Gap between the rows of the portrait top bar.
inline constexpr float kRowGap = 10.0f;
inline constexpr float kPanelRounding = 18.0f;
/// Width of a panel that spans the portrait screen between the side margins.
inline constexpr float kPortraitWidth = 720.0f - 2.0f * kMargin;
inline constexpr glm::vec2 kScorePanel{230.0f, 68.0f};
/// Wide enough for a balance in the thousands ("1234.56K").
inline constexpr glm::vec2 kCoinPanel{230.0f, 60.0f};
/// Wide enough for "99999" (infinite ammunition) and a six-digit count beside the cartridge.
inline constexpr glm::vec2 kAmmoPanel{240.0f, 76.0f};
inline constexpr glm::vec2 kLevelPanel{460.0f, 68.0f};
inline constexpr glm::vec2 kLevelBar{420.0f, 22.0f};
inline constexpr glm::vec2 kRoundButton{64.0f, 64.0f};
/// Edge marker of a bomb out of sight.
inline constexpr glm::vec2 kBombMarker{64.0f, 64.0f};
inline constexpr glm::vec2 kWideButton{280.0f, 78.0f};
/// The aim marker: ticks this far apart around the aim point leave a germ's number clear.
inline constexpr glm::vec2 kCrosshair{84.0f, 84.0f};
inline constexpr float kBigFont = 46.0f;
inline constexpr float kMidFont = 34.0f;
inline constexpr float kSmallFont = 24.0f;
inline constexpr float kTitleFont = 92.0f;

}  // namespace gf::layout
