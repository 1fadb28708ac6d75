// AdConfig: the build's advertising identifiers. The values are the services' test identifiers; a store
// build replaces them with the game's own.
#pragma once

namespace gf::ad_config {

/// The game's identifier with the video ad service (7 digits).
inline constexpr const char* kGameId = "1234567";
/// Ask the video ad service for test ads only.
inline constexpr bool kTestMode = true;
/// The interstitial network's ad unit: app-publisher prefix, 16-digit publisher, 10-digit unit (the
/// network's public test unit).
inline constexpr const char* kInterstitialUnitId = "ca-app-pub-3940256099942544/1033173712";

}  // namespace gf::ad_config
