// Measures every art piece of an asset folder and writes its bounds file (art/bounds.txt), so
// that the game reads the drawn area of each piece at start instead of drawing it to measure.
//
//     art_bounds [ASSET_DIR]     (default: the folder the build was configured with)
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "runtime/asset_loader.hpp"

int main(int argc, char** argv) {
    const std::string dir = argc > 1 ? argv[1] : rt::defaultAssetDir();
    rt::AssetReport report;
    const std::string text = rt::measureArtBounds(dir, report);
    for (const auto& e : report.errors) std::fprintf(stderr, "%s\n", e.c_str());
    if (!report.ok()) return 1;
    const std::filesystem::path file = std::filesystem::path(dir) / rt::kArtBoundsFile;
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    if (!out) {
        std::fprintf(stderr, "cannot write %s\n", file.string().c_str());
        return 1;
    }
    std::printf("%s: %d art pieces\n", file.string().c_str(), report.artPieces);
    return 0;
}
