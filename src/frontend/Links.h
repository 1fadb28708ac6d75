// Links: the two web pages the main menu opens. Build settings, not logic; change them per release.
#pragma once

namespace gf::links {

/// The studio's social-media profile page.
inline constexpr const char* kSocialProfileUrl = "https://www.example.com/germfall/social";
/// The game's privacy policy.
inline constexpr const char* kPrivacyPolicyUrl = "https://www.example.com/germfall/privacy";

}  // namespace gf::links
