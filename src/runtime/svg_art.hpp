#pragma once
// A display object that draws one SVG art piece. The art is rasterised at the scale it is
// shown at and the raster kept until that scale or the display quality changes.
#include "runtime/display.hpp"
#include "runtime/library.hpp"
#include "runtime/render.hpp"

namespace rt {

class SvgArt : public DisplayObject {
public:
    explicit SvgArt(ArtPiecePtr art) : art_(std::move(art)) {}

    const ArtPiecePtr& art() const { return art_; }

    Rect contentBounds() const override { return art_ ? art_->bounds() : Rect{}; }
    // Art is hit over its drawn area.
    bool hitContent(Point local) const override { return contentBounds().contains(local); }
    void renderContent(RenderContext& ctx) const override;
    void planContent(const RenderContext& ctx, std::vector<RasterJob>& jobs) const override;

private:
    ArtPiecePtr art_;
    VectorCache cache_;
};

} // namespace rt
