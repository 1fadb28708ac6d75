// Builds the UI font atlas as the game does and writes it to a file: the web build ships it, so the page
// need not rasterise the fonts while it starts.
//   make_font_atlas OUT            write it
//   make_font_atlas --check FILE   exit 1 unless FILE is the atlas this code builds and reads back whole
#include <imgui.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string_view>
#include <vector>

#include "platform/backend/FontAtlas.h"

namespace {

std::vector<unsigned char> ReadFile(const char* path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

int Check(const char* path, const std::vector<unsigned char>& built) {
    const std::vector<unsigned char> file = ReadFile(path);
    ImFontAtlas atlas;
    gf::UiFonts fonts;
    if (file != built) {
        std::fprintf(stderr, "make_font_atlas: %s is not the atlas this build makes\n", path);
        return 1;
    }
    if (!gf::LoadFontAtlas(atlas, file, fonts) || gf::SaveFontAtlas(atlas, fonts) != file) {
        std::fprintf(stderr, "make_font_atlas: %s does not read back whole\n", path);
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const bool check = argc == 3 && std::string_view(argv[1]) == "--check";
    if (argc != 2 && !check) {
        std::fprintf(stderr, "usage: make_font_atlas OUT | --check FILE\n");
        return 2;
    }
    ImFontAtlas atlas;
    const gf::UiFonts fonts = gf::BuildUiFonts(atlas);
    if (!fonts.fromFiles) {
        std::fprintf(stderr, "make_font_atlas: the DejaVu font files are missing\n");
        return 1;
    }
    const std::vector<unsigned char> bytes = gf::SaveFontAtlas(atlas, fonts);
    if (check) return Check(argv[2], bytes);
    std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (bytes.empty() || !out) {
        std::fprintf(stderr, "make_font_atlas: %s could not be written\n", argv[1]);
        return 1;
    }
    return 0;
}
