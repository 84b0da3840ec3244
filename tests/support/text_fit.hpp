#pragma once
// Whether a text field's text reads whole in its box.
#include <sstream>
#include <string>

#include "runtime/text.hpp"

namespace testing_support {

// Why the field's text does not read whole in its box (empty when it does): boxes in place
// of missing glyphs, or ink the box cuts off.
inline std::string fitProblem(const rt::TextField& t) {
    std::ostringstream why;
    if (const int unknown = t.unknownGlyphs()) why << unknown << " glyphs no font holds; ";
    const rt::Rect ink = t.inkBounds();
    if (!ink.isEmpty() && (ink.x < 0 || ink.y < 0 || ink.right() > t.boxWidth() || ink.bottom() > t.boxHeight()))
        why << "ink " << ink.x << "," << ink.y << " to " << ink.right() << "," << ink.bottom() << " outside the box "
            << t.boxWidth() << "x" << t.boxHeight() << " (size " << t.format().size << ")";
    return why.str();
}

} // namespace testing_support
