// Writing RGBA pixels to a PNG file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace gf {

/// rgba: width * height pixels, top row first. False when the size does not match or the file cannot be
/// written.
bool WritePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba);

}  // namespace gf
