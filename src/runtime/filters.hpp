#pragma once
// Colour effects: ready-made colour transforms (tint, brightness flash), the adjust-colour
// filter and the glow filter. A filter works on the rendered raster of an object and its
// children; filters are immutable, so one object can be shared by many display objects, and
// the filtered raster is kept until the object's look changes.
#include <array>
#include <cstdint>
#include <memory>

#include <functional>
#include <vector>

#include "runtime/bitmap.hpp"
#include "runtime/color.hpp"
#include "runtime/geom.hpp"

namespace rt {

class RenderTarget;

// Tints toward a colour: each channel becomes (1 - amount) x value + amount x tint channel.
ColorTransform tintTransform(std::uint32_t rgb, double amount);
// Brightens toward white: each channel becomes (1 - b) x value + 255 x b.
ColorTransform brightnessTransform(double b);
// Applies a colour transform to one straight 0xAARRGGBB colour (channels rounded, clamped).
std::uint32_t applyColorTransform(const ColorTransform& ct, std::uint32_t argb);

class Filter {
public:
    virtual ~Filter() = default;
    // How far (in device pixels) the filter draws outside the source's own pixels.
    virtual int margin() const { return 0; }
    // Filters the premultiplied raster in place.
    virtual void apply(BitmapData& bmp) const = 0;
};

using FilterPtr = std::shared_ptr<const Filter>;

// A 4 x 5 colour matrix on straight channels 0..255: row i gives channel i (r, g, b, a) as
// m[i][0] r + m[i][1] g + m[i][2] b + m[i][3] a + m[i][4].
using ColorMatrix = std::array<double, 20>;

class ColorMatrixFilter : public Filter {
public:
    explicit ColorMatrixFilter(const ColorMatrix& m) : m_(m) {}
    const ColorMatrix& matrix() const { return m_; }
    void apply(BitmapData& bmp) const override;
    // The filtered value of one straight 0xAARRGGBB colour.
    std::uint32_t applyTo(std::uint32_t argb) const;

private:
    ColorMatrix m_;
};

// Brightness, contrast and saturation in -100..100, hue in -180..180 degrees, applied in that
// order. Brightness adds brightness x 2.55 to each channel; contrast scales the channels around
// mid-grey by 1 + contrast / 100; saturation mixes toward grey by 1 + saturation / 100; hue
// turns the colour around the grey axis, keeping its lightness.
struct AdjustColor {
    double brightness = 0, contrast = 0, saturation = 0, hue = 0;
    ColorMatrix matrix() const;
    // The look of a control that cannot be pressed.
    static AdjustColor disabledLook() { return {-15, -8, -60, -16}; }
};

FilterPtr makeAdjustColorFilter(const AdjustColor& a);
// One shared instance of the disabled look.
const FilterPtr& disabledLookFilter();

// A soft outer glow of one colour around the drawn pixels. blur is the size of the soft edge in
// device pixels, strength multiplies the glow's opacity (clamped to fully opaque).
class GlowFilter : public Filter {
public:
    GlowFilter(std::uint32_t rgb, double alpha, double blurX, double blurY, double strength, int passes = 1)
        : rgb_(rgb), alpha_(alpha), blurX_(blurX), blurY_(blurY), strength_(strength), passes_(passes) {}
    int margin() const override;
    void apply(BitmapData& bmp) const override;

private:
    std::uint32_t rgb_;
    double alpha_, blurX_, blurY_, strength_;
    int passes_;
};

FilterPtr makeGlowFilter(std::uint32_t rgb, double blur, double strength, double alpha = 1);

// Applies a list of filters in order to a raster of an object drawn with `margin` free pixels
// on every side (the largest margin of the list, see filtersMargin).
int filtersMargin(const std::vector<FilterPtr>& filters);
void applyFilters(const std::vector<FilterPtr>& filters, BitmapData& bmp);

// A copy of the raster with a colour transform applied, kept while the raster and the
// transform stay the same and the copy is drawn (so a steady tint costs nothing per frame).
// Transforms that only scale alpha need no copy: the caller paints with that alpha instead.
// A copy goes when its raster goes, when it was not drawn in the last two frames (see
// endFrame in render.hpp), and, oldest first, when the copies pass their budget of pixels.
bool needsColorCopy(const ColorTransform& ct);
const BitmapData& colorTransformed(const BitmapData& src, const ColorTransform& ct);
// Drops the copies of a raster (called when the raster goes).
void forgetColorCopies(std::uint64_t sourceId);
// Ends a composed frame: copies not drawn in this frame or the one before are dropped.
void endColorCopyFrame();
// Drops the copies a helper thread made in its job (see workers.hpp).
void endWorkerColorCopies();
// Pixels held by the copies now.
std::size_t colorCopyPixels();
struct ColorCacheStats {
    std::uint64_t computed = 0;
    std::uint64_t reused = 0;
};
ColorCacheStats& colorCacheStats();

// Used by the renderer for an object with filters: renders the object's subtree (through
// `renderSubtree`, which must not apply the object's filters again) into a raster, filters it
// and draws it into the target. The filtered raster is kept while the subtree, its transform
// (up to whole-pixel moves) and colour, the filters and the display quality stay the same.
using SubtreeRenderer = std::function<void(RenderTarget&, const Matrix&, const ColorTransform&)>;
void drawFiltered(const DisplayObject& obj, RenderTarget& target, const Matrix& m, const ColorTransform& ct,
                  const SubtreeRenderer& renderSubtree);
struct FilterCacheStats {
    std::uint64_t computed = 0;
    std::uint64_t reused = 0;
};
FilterCacheStats& filterCacheStats();
// Drops the filtered rasters of objects that are gone or were not drawn in the last
// `keepFrames` composed frames (called by endFrame in render.hpp).
void forgetUndrawnFiltered(std::uint64_t keepFrames);

} // namespace rt
