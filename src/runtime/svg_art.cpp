#include "runtime/svg_art.hpp"

namespace rt {

void SvgArt::renderContent(RenderContext& ctx) const {
    if (!art_) return;
    // The art never changes once loaded: one version for its whole life.
    cache_.draw(ctx, 1, art_->bounds(), [this](cairo_t* cr) { art_->paint(cr); });
}

void SvgArt::planContent(const RenderContext& ctx, std::vector<RasterJob>& jobs) const {
    if (!art_) return;
    cache_.plan(ctx, 1, art_->bounds(), [art = art_](cairo_t* cr) { art->paint(cr); }, art_.get(), jobs);
}

} // namespace rt
