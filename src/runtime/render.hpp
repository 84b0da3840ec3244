#pragma once
// Composition of the display list. The renderer walks the tree and hands every raster to a
// RenderTarget with its full transform and colour: the SDL backend composes the screen, the
// Cairo target draws into a BitmapData (captures). Vector content (shapes, text, art) is
// rasterised with Cairo into a raster that is kept while the content and its scale are
// unchanged, so a steady frame rasterises nothing.
#include <cstdint>
#include <functional>
#include <memory>

#include "runtime/bitmap.hpp"
#include "runtime/color.hpp"
#include "runtime/geom.hpp"

typedef struct _cairo cairo_t;

namespace rt {

enum class Quality { High, Medium, Low };
// Display quality: anti-aliasing of vector content and bitmap smoothing. Applies at once.
void setQuality(Quality q);
Quality quality();
// "HIGH", "MEDIUM", "LOW"; anything else is High.
Quality qualityFromName(const std::string& name);

struct RenderStats {
    std::uint64_t rasterizations = 0;  // vector content painted into a raster
    std::uint64_t draws = 0;           // rasters handed to a target
};
RenderStats& renderStats();

class RenderTarget {
public:
    virtual ~RenderTarget() = default;
    // Draws the raster with its pixel (0, 0) at the origin of m, one raster pixel per unit.
    virtual void drawBitmap(const BitmapData& bmp, const Matrix& m, const ColorTransform& ct, bool smooth) = 0;
    // True for the target that composes the screen frame by frame; false for rasters drawn
    // once and kept (captures, filtered rasters), which always get content at its exact scale.
    virtual bool composesScreen() const { return false; }
    // The part of the target that shows, in its own units (empty: all of it, as a raster
    // drawn into is kept whole).
    virtual Rect visibleArea() const { return {}; }
};

class RenderContext {
public:
    RenderContext(RenderTarget& target, const Matrix& m, const ColorTransform& ct) : target_(target), matrix_(m), color_(ct) {}
    const Matrix& matrix() const { return matrix_; }
    const ColorTransform& color() const { return color_; }
    RenderTarget& target() const { return target_; }
    // Draws a raster placed by `local` in the current object's space.
    void drawBitmap(const BitmapData& bmp, const Matrix& local, bool smooth) const;

private:
    RenderTarget& target_;
    Matrix matrix_;
    ColorTransform color_;
};

class VectorCache;

// A raster the coming frame needs, made ahead of the frame's drawing (see prepareFrame).
struct RasterJob {
    const VectorCache* cache = nullptr;
    std::uint64_t version = 0;
    double sx = 0, sy = 0, left = 0, top = 0;
    int width = 0, height = 0, quality = 0;
    std::function<void(cairo_t*)> paint;
    const void* content = nullptr;  // what it paints: jobs painting the same thing go together
    BitmapDataPtr raster;
};

// Makes ahead, on several threads, the rasters that drawing the root through the target would
// make one after another (a screen shown for the first time has hundreds): the drawing that
// follows finds them made. The pixels are the same either way.
void prepareFrame(const DisplayObject& root, RenderTarget& target);

// Draws the root and everything visible below it; the root's own transform applies after `base`.
void renderDisplayList(const DisplayObject& root, RenderTarget& target, const Matrix& base = {},
                       const ColorTransform& color = {}, bool includeRootTransform = true);

// Keeps the raster of one piece of vector content at the scale it is shown at, while it is
// drawn: a raster not drawn for a few seconds (its object hidden, off the display, or kept by
// a screen that is gone) is dropped at the end of a frame (see endFrame) and made again, the
// same, should the content be drawn again.
// On the screen, content whose scale changes on both axes from one frame to the next (a pop-up
// growing in) is drawn from the raster it has, scaled, while that raster is no more than twice
// the size shown; when it grows past its raster, it is rasterised with room to grow
// (kMovingHeadroom). So a scale tween rasterises a few times, not on every frame. The first
// frame its scale holds still, the content is rasterised at its exact scale again.
class VectorCache {
public:
    using Painter = std::function<void(cairo_t*)>;
    VectorCache() = default;
    // A copy makes its own raster when it is drawn.
    VectorCache(const VectorCache&) {}
    VectorCache& operator=(const VectorCache&) {
        reset();
        return *this;
    }
    ~VectorCache();
    // Rasterises (when the version or the scale changed) and draws the content whose local
    // bounds are `bounds`, painted by `paint` in local coordinates.
    void draw(const RenderContext& ctx, std::uint64_t version, const Rect& bounds, const Painter& paint) const;
    void reset() const;
    bool hasRaster() const { return raster_ != nullptr; }
    // Adds the job that makes the raster `draw` would make now through ctx, when that is a
    // raster of the content as it is (a scale on the move or content cut to the part that
    // shows is left to `draw`).
    void plan(const RenderContext& ctx, std::uint64_t version, const Rect& bounds, const Painter& paint, const void* content,
              std::vector<RasterJob>& jobs) const;
    // Takes the raster a job made for it.
    void adopt(RasterJob& job) const;
    // Frames a raster is kept after it was last drawn.
    static constexpr std::uint64_t kKeepFrames = 90;
    // How much larger than shown a growing piece is rasterised.
    static constexpr double kMovingHeadroom = 1.5;
    // Content that would rasterise into more pixels than this is rasterised only where the
    // target shows it (plus a margin), when it is drawn upright. (The menus' backdrops reach
    // far past the design surface so that any window is covered: at 1280x720 one of them
    // whole is 4.3 M pixels, at 1920x1080 9.6 M, each with a texture as large.)
    static constexpr double kWholePixels = 4.0 * 1024 * 1024;
    static constexpr int kVisibleMargin = 256;

private:
    friend void endFrame();
    friend struct HeldRasters heldRasters();
    // On the screen, a scale that changed on both axes since the last frame is a scale on the
    // move (a bar stretched along one axis, as a progress bar fills, is always drawn exact).
    bool movingTo(const RenderContext& ctx, double sx, double sy) const;
    // Keeps the raster made as `made` says (its version, scale, quality and place).
    void hold(BitmapDataPtr raster, const RasterJob& made, bool part) const;
    mutable std::uint64_t lastUse_ = 0;
    mutable BitmapDataPtr raster_;
    mutable std::uint64_t version_ = 0;
    mutable double sx_ = 0, sy_ = 0;
    // The scale asked for by the last draw, and the frame of that draw.
    mutable double askedSx_ = 0, askedSy_ = 0;
    mutable std::uint64_t askedFrame_ = ~std::uint64_t{0};
    mutable int quality_ = -1;
    mutable double ox_ = 0, oy_ = 0;
    mutable bool part_ = false;  // the raster holds the shown part only
    mutable bool listed_ = false;  // among the rasters that endFrame may drop
};

// Ends a composed frame: the vector rasters, filtered rasters and colour-transformed copies
// that were not drawn lately are dropped (see VectorCache and colorTransformed).
void endFrame();
// Composed frames ended so far.
std::uint64_t composedFrames();
// The rasters the vector caches hold now: how many, and the pixels their memory holds.
struct HeldRasters {
    std::size_t count = 0, pixels = 0;
};
HeldRasters heldRasters();

// Draws into a BitmapData with Cairo.
class CairoTarget : public RenderTarget {
public:
    explicit CairoTarget(BitmapData& dest);
    ~CairoTarget() override;
    CairoTarget(const CairoTarget&) = delete;
    CairoTarget& operator=(const CairoTarget&) = delete;
    void drawBitmap(const BitmapData& bmp, const Matrix& m, const ColorTransform& ct, bool smooth) override;

private:
    BitmapData& dest_;
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace rt
