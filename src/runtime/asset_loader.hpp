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
    bool ok() const { return errors.empty(); }
};

// Loads the asset folder into the library (replacing what it held) and checks it all.
AssetReport loadAssets(const std::string& assetDir, Library& lib = Library::instance());

// The folder the build was configured with.
std::string defaultAssetDir();

} // namespace rt
