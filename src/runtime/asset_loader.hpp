#pragma once
// Loading and checking the authored assets: symbols (assets/symbols/*.json) and art pieces
// (assets/art/*.svg). The format is described in assets/README.md. Every problem found gives
// one message naming the file and the symbol; what is sound is loaded all the same.
#include <string>
#include <vector>

#include "runtime/library.hpp"

namespace rt {

struct AssetReport {
    std::vector<std::string> errors;
    int symbols = 0;
    int artPieces = 0;
    // Art pieces that had to be measured at load: missing from the stored bounds, or changed since.
    int artMeasured = 0;
    bool ok() const { return errors.empty(); }
};

// Loads the asset folder into the library (replacing what it held) and checks it all.
AssetReport loadAssets(const std::string& assetDir, Library& lib = Library::instance());

// The viewBox and drawn area of every art piece, kept in the asset folder so that loading
// draws nothing: one line per piece with its name, a hash of its file's bytes, its viewBox and
// its drawn area (x y width height each). A piece whose file has changed since, or that is not
// listed, is measured when it loads. Written by tools/gen-art-bounds.
inline constexpr const char* kArtBoundsFile = "art/bounds.txt";

// Measures every art piece of the folder and gives the text of its bounds file; problems go
// into the report (a piece that does not load is left out).
std::string measureArtBounds(const std::string& assetDir, AssetReport& report);

// The folder the build was configured with.
std::string defaultAssetDir();

} // namespace rt
