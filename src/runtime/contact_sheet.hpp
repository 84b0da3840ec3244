#pragma once
// A contact sheet of a symbol: every frame side by side with its number and labels, so that
// art can be reviewed as one picture (valdrun --show-symbol NAME --screenshot PATH).
#include <string_view>

#include "runtime/bitmap.hpp"

namespace rt {

// Renders every frame of the library symbol at `scale`. Frame scripts do not run. An unknown
// symbol traces a line and gives none.
BitmapDataPtr renderContactSheet(std::string_view symbol, double scale = 1.0);

} // namespace rt
