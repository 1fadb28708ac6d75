// Writing opaque RGB pixels to a PNG file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace gf {

/// rgb: width * height pixels of three bytes, top row first. False when the size does not match or the file
/// cannot be written.
bool WritePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgb);

}  // namespace gf
