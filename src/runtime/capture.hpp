#pragma once
// Drawing display objects into rasters: the capture of clip frames into bitmap frames.
#include <memory>

#include "runtime/bitmap.hpp"
#include "runtime/color.hpp"
#include "runtime/geom.hpp"

namespace rt {

// Draws the object and everything visible below it into the raster through the matrix. The
// object's own transform and its ancestors are ignored (as if it stood alone at the origin);
// its own colour transform, alpha and filters still apply.
void drawInto(BitmapData& dest, const DisplayObject& source, const Matrix& matrix = {});

// One captured frame: the picture and where its top-left corner lies relative to the object's
// origin, in device pixels.
struct CapturedFrame {
    BitmapDataPtr picture;
    int x = 0, y = 0, width = 1, height = 1;
};

// Captures what the object shows now, scaled by `scale`: offsets and size are the scaled
// drawn bounds rounded to the nearest integer (halves toward plus infinity), the size at least
// 1 x 1; an object that draws nothing gives [0, 0, 1, 1] and a transparent pixel.
CapturedFrame captureFrame(const DisplayObject& source, double scale);

} // namespace rt
