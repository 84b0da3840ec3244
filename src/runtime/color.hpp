/*
 * Holds a colour transform as plain numbers that default to no change, and combines nested ones,
 * so that a chain of parents folds into a single transform.
 */
#pragma once
// Colour transforms: per channel, out = value * multiplier + offset (offsets in 0..255).
#include <cstdint>

namespace rt {

struct ColorTransform {
    double redMultiplier = 1, greenMultiplier = 1, blueMultiplier = 1, alphaMultiplier = 1;
    double redOffset = 0, greenOffset = 0, blueOffset = 0, alphaOffset = 0;

    // Exact comparison: a product that rounds to 0.9999999 does not count as identity.
    bool isIdentity() const {
        return redMultiplier == 1 && greenMultiplier == 1 && blueMultiplier == 1 && alphaMultiplier == 1 &&
               redOffset == 0 && greenOffset == 0 && blueOffset == 0 && alphaOffset == 0;
    }
    bool hasOffsets() const { return redOffset != 0 || greenOffset != 0 || blueOffset != 0 || alphaOffset != 0; }
    // The transform of a child inside a parent: the child's applies first, then the parent's.
    ColorTransform concat(const ColorTransform& parent) const {
        // Expands (v * child + childOffset) * parent + parentOffset, so the parent scales the
        // child's offset too: offset 100 under multiplier 0.5 and offset 20 gives 70. Nothing is
        // clamped here.
        ColorTransform r;
        r.redMultiplier = redMultiplier * parent.redMultiplier;
        r.greenMultiplier = greenMultiplier * parent.greenMultiplier;
        r.blueMultiplier = blueMultiplier * parent.blueMultiplier;
        r.alphaMultiplier = alphaMultiplier * parent.alphaMultiplier;
        r.redOffset = redOffset * parent.redMultiplier + parent.redOffset;
        r.greenOffset = greenOffset * parent.greenMultiplier + parent.greenOffset;
        r.blueOffset = blueOffset * parent.blueMultiplier + parent.blueOffset;
        r.alphaOffset = alphaOffset * parent.alphaMultiplier + parent.alphaOffset;
        return r;
    }
    bool operator==(const ColorTransform&) const = default;
};

} // namespace rt
