/*
 * Rasterises a display object as if it stood alone. captureFrame measures the object in its own
 * space, sizes a bitmap from the scaled bounds and hands both to drawInto, which renders with the
 * object's own alpha folded into its colour transform.
 */
#include "runtime/capture.hpp"

#include <algorithm>
#include <cmath>

#include "runtime/display.hpp"
#include "runtime/render.hpp"

namespace rt {
namespace {
int roundHalfUp(double v) { return static_cast<int>(std::floor(v + 0.5)); }
} // namespace

void drawInto(BitmapData& dest, const DisplayObject& source, const Matrix& matrix) {
    if (dest.width() == 0 || dest.height() == 0) return;
    CairoTarget target(dest);
    // The source's own look applies; only its place in the tree is ignored.
    ColorTransform own = source.colorTransform;
    own.alphaMultiplier *= source.alpha;
    renderDisplayList(source, target, matrix, own, false);
}

CapturedFrame captureFrame(const DisplayObject& source, double scale) {
    CapturedFrame f;
    Rect b = source.getBounds(&source);
    if (b.isEmpty()) {
        f.picture = std::make_shared<BitmapData>(1, 1);
        return f;
    }
    f.x = roundHalfUp(scale * b.x);
    f.y = roundHalfUp(scale * b.y);
    f.width = std::max(1, roundHalfUp(scale * b.width));
    f.height = std::max(1, roundHalfUp(scale * b.height));
    f.picture = std::make_shared<BitmapData>(f.width, f.height);
    // Scaling applies first, then the shift by the rounded corner. With b.x = -10.3 and scale 2,
    // f.x is -21, so the content moves right by 21 whole pixels.
    drawInto(*f.picture, source, Matrix::translation(-f.x, -f.y) * Matrix::scaling(scale, scale));
    return f;
}

} // namespace rt
