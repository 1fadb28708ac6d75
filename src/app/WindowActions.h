// What the app does with window events between frames: F12 saves a screenshot, losing focus pauses a level.
#pragma once

#include <filesystem>

namespace gf {

class Engine;

/// After a frame: on F12 saves the frame just drawn as dataDir/screenshot-<local time>.png and logs the
/// path; when the window lost focus during a running level, pauses it as the pause button would.
void HandleWindowActions(Engine& engine, const std::filesystem::path& dataDir);

/// A name for a screenshot taken at unixSeconds that no file in dir has yet:
/// screenshot-20240131-235959.png, then screenshot-20240131-235959-2.png, ...
std::filesystem::path FreeScreenshotPath(const std::filesystem::path& dir, long long unixSeconds);

}  // namespace gf
