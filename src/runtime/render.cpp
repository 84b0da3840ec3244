#include "runtime/render.hpp"

#include <cairo.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <unordered_map>
#include <unordered_set>

#include "runtime/display.hpp"
#include "runtime/filters.hpp"
#include "runtime/library.hpp"
#include "runtime/memory.hpp"
#include "runtime/workers.hpp"

namespace rt {
namespace {
// Art not painted for a minute lets go of its parsed file.
constexpr std::uint64_t kKeepArtFrames = 1800;
Quality g_quality = Quality::High;
RenderStats g_stats;
// What a helper thread drew in its current job.
thread_local RenderStats t_stats;
// Composed frames so far, for the age of the kept rasters.
std::atomic<std::uint64_t> g_frame{0};
// The caches that hold a raster now (never destroyed: caches may outlive any static). Only the
// caller's thread lists its rasters; a helper thread's are its own and go with its objects.
std::unordered_set<const VectorCache*>& rastered() {
    static auto* set = new std::unordered_set<const VectorCache*>();
    return *set;
}

void renderNode(const DisplayObject& obj, RenderTarget& target, const Matrix& m, const ColorTransform& ct);

// Paints content into the raster: raster pixel (0, 0) at (left, top) of the content scaled by sx, sy.
void paintRaster(BitmapData& raster, double left, double top, double sx, double sy, int quality,
                 const VectorCache::Painter& paint) {
    cairo_surface_t* s = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(raster.data()), CAIRO_FORMAT_ARGB32,
                                                             raster.width(), raster.height(), raster.stride());
    cairo_t* cr = cairo_create(s);
    const auto q = static_cast<Quality>(quality);
    cairo_set_antialias(cr, q == Quality::Low ? CAIRO_ANTIALIAS_NONE : q == Quality::Medium ? CAIRO_ANTIALIAS_FAST : CAIRO_ANTIALIAS_GOOD);
    cairo_translate(cr, -left, -top);
    cairo_scale(cr, sx, sy);
    paint(cr);
    cairo_destroy(cr);
    cairo_surface_flush(s);
    cairo_surface_destroy(s);
    raster.markChanged();
    ++renderStats().rasterizations;
}

// Rasterising at the scale the content is shown at, in steps of 1/256 so that tiny changes of
// a tween do not rasterise every frame.
double quantised(double s) { return std::max(1.0 / 256, std::round(s * 256) / 256); }

// The raster of content with these local bounds at scale sx, sy, in raster pixels (a pixel of
// room on every side).
struct RasterBox {
    double left, top, right, bottom;
};
RasterBox rasterBox(const Rect& bounds, double sx, double sy) {
    return {std::floor(bounds.x * sx) - 1, std::floor(bounds.y * sy) - 1, std::ceil(bounds.right() * sx) + 1,
            std::ceil(bounds.bottom() * sy) + 1};
}

// An object with filters is drawn through its filtered raster; otherwise straight to the target.
void renderObject(const DisplayObject& obj, RenderTarget& target, const Matrix& m, const ColorTransform& ct) {
    if (obj.filters.empty()) {
        renderNode(obj, target, m, ct);
        return;
    }
    drawFiltered(obj, target, m, ct, [&obj](RenderTarget& t, const Matrix& mm, const ColorTransform& cc) { renderNode(obj, t, mm, cc); });
}

void renderNode(const DisplayObject& obj, RenderTarget& target, const Matrix& m, const ColorTransform& ct) {
    RenderContext ctx(target, m, ct);
    obj.renderContent(ctx);
    if (auto* c = obj.asContainer()) {
        for (const auto& ch : c->children()) {
            if (!ch->visible || ch->alpha <= 0) continue;
            ColorTransform own = ch->colorTransform;
            own.alphaMultiplier *= ch->alpha;
            renderObject(*ch, target, m * ch->localMatrix(), own.concat(ct));
        }
    }
}
} // namespace

void setQuality(Quality q) { g_quality = q; }
Quality quality() { return g_quality; }
Quality qualityFromName(const std::string& n) {
    if (n == "MEDIUM") return Quality::Medium;
    if (n == "LOW") return Quality::Low;
    return Quality::High;
}

RenderStats& renderStats() { return onWorkerThread() ? t_stats : g_stats; }

namespace detail {
void endWorkerJob(RenderStats& add) {
    add = t_stats;
    t_stats = {};
    endWorkerColorCopies();
    endWorkerArt();
}
} // namespace detail

void RenderContext::drawBitmap(const BitmapData& bmp, const Matrix& local, bool smooth) const {
    ++renderStats().draws;
    target_.drawBitmap(bmp, matrix_ * local, color_, smooth && g_quality != Quality::Low);
}

void renderDisplayList(const DisplayObject& root, RenderTarget& target, const Matrix& base, const ColorTransform& color,
                       bool includeRootTransform) {
    if (!root.visible) return;
    Matrix m = includeRootTransform ? base * root.localMatrix() : base;
    ColorTransform ct = color;
    if (includeRootTransform) {
        ColorTransform own = root.colorTransform;
        own.alphaMultiplier *= root.alpha;
        ct = own.concat(color);
    }
    renderObject(root, target, m, ct);
}

VectorCache::~VectorCache() {
    if (listed_) rastered().erase(this);
}

void VectorCache::reset() const {
    if (listed_) rastered().erase(this);
    listed_ = false;
    raster_.reset();
}

std::uint64_t composedFrames() { return g_frame; }

HeldRasters heldRasters() {
    HeldRasters held;
    for (const VectorCache* c : rastered()) {
        if (!c->raster_) continue;
        ++held.count;
        held.pixels += c->raster_->heldPixels();
    }
    return held;
}

void endFrame() {
    ++g_frame;
    endColorCopyFrame();
    // Now and then, drop the rasters that were not drawn lately.
    if (g_frame % 30 != 0) return;
    forgetUndrawnFiltered(VectorCache::kKeepFrames);
    auto& set = rastered();
    for (auto it = set.begin(); it != set.end();) {
        const VectorCache* c = *it;
        if (g_frame - c->lastUse_ > VectorCache::kKeepFrames) {
            c->raster_.reset();
            c->listed_ = false;
            it = set.erase(it);
        } else {
            ++it;
        }
    }
    // Every ten seconds, the art not painted for a while lets go of its parsed file, and the
    // heap's free pages go back to the system: what a screen that is gone or a dropped raster
    // freed would otherwise stay resident until it is reused.
    // (0.2 to 4 ms in a battle of twelve.)
    if (g_frame % 300 == 0) {
        closeArtUnpaintedFor(kKeepArtFrames);
        returnFreedMemory();
    }
}

void VectorCache::draw(const RenderContext& ctx, std::uint64_t version, const Rect& bounds, const Painter& paint) const {
    if (bounds.isEmpty()) return;
    lastUse_ = g_frame;
    const Matrix& m = ctx.matrix();
    double sx = quantised(m.scaleX()), sy = quantised(m.scaleY());
    int q = static_cast<int>(g_quality);
    const bool moving = movingTo(ctx, sx, sy);
    askedSx_ = sx;
    askedSy_ = sy;
    askedFrame_ = g_frame;
    const bool same = raster_ && version == version_ && q == quality_;
    bool rasterise = !same || sx != sx_ || sy != sy_;
    if (moving && same) {
        const bool fits = sx <= sx_ && sy <= sy_ && 2 * sx >= sx_ && 2 * sy >= sy_;
        rasterise = !fits;
        if (rasterise && (sx > sx_ || sy > sy_)) {
            const double grown = std::max(sx / sx_, sy / sy_);
            const double room = std::min(kMovingHeadroom, std::sqrt(4e6 / std::max(1.0, bounds.width * sx * bounds.height * sy)));
            if (room > 1 && grown > 1) {
                sx = quantised(sx * room);
                sy = quantised(sy * room);
            }
        }
    }
    auto [left, top, right, bottom] = rasterBox(bounds, sx, sy);
    // Huge content (a backdrop that reaches far past any window) drawn upright is rasterised
    // where it shows only: the same pixels, on the same pixel grid, cut to the visible part.
    const Rect shown = ctx.target().visibleArea();
    bool part = false, partFits = true;
    if ((right - left) * (bottom - top) > kWholePixels && !shown.isEmpty() && m.b == 0 && m.c == 0 && m.a > 0 && m.d > 0) {
        // Raster units (content scaled by sx, sy) of the target's visible area.
        const double vl = (shown.x - m.tx) * sx / m.a, vr = (shown.right() - m.tx) * sx / m.a;
        const double vt = (shown.y - m.ty) * sy / m.d, vb = (shown.bottom() - m.ty) * sy / m.d;
        // The raster held still covers what shows, with a few pixels to spare.
        if (raster_ && part_)
            partFits = ox_ <= vl - 4 && oy_ <= vt - 4 && ox_ + raster_->width() >= vr + 4 && oy_ + raster_->height() >= vb + 4;
        left = std::max(left, std::floor(vl) - kVisibleMargin);
        top = std::max(top, std::floor(vt) - kVisibleMargin);
        right = std::min(right, std::ceil(vr) + kVisibleMargin);
        bottom = std::min(bottom, std::ceil(vb) + kVisibleMargin);
        part = true;
    }
    if (rasterise || part != part_ || !partFits) {
        int w = static_cast<int>(std::min(8192.0, right - left)), h = static_cast<int>(std::min(8192.0, bottom - top));
        if (w <= 0 || h <= 0) return;
        // The raster is drawn afresh in place when nothing else holds it (its memory is reused).
        BitmapDataPtr raster = raster_ && raster_.use_count() == 1 ? raster_ : nullptr;
        if (raster) raster->reset(w, h);
        else raster = std::make_shared<BitmapData>(w, h);
        paintRaster(*raster, left, top, sx, sy, q, paint);
        hold(std::move(raster), {this, version, sx, sy, left, top, w, h, q, {}, nullptr, nullptr}, part);
    }
    // Back from raster pixels to local units, then through the object's transform.
    Matrix local = Matrix::scaling(1 / sx_, 1 / sy_) * Matrix::translation(ox_, oy_);
    ctx.drawBitmap(*raster_, local, true);
}

void VectorCache::plan(const RenderContext& ctx, std::uint64_t version, const Rect& bounds, const Painter& paint,
                       const void* content, std::vector<RasterJob>& jobs) const {
    if (bounds.isEmpty()) return;
    const Matrix& m = ctx.matrix();
    const double sx = quantised(m.scaleX()), sy = quantised(m.scaleY());
    const int q = static_cast<int>(g_quality);
    const bool same = raster_ && version == version_ && q == quality_;
    // As `draw` decides: a scale on the move is drawn from the raster held; a raster of the
    // visible part alone is made (or kept) there too.
    if ((movingTo(ctx, sx, sy) && same) || part_) return;
    if (same && sx == sx_ && sy == sy_) return;
    const auto [left, top, right, bottom] = rasterBox(bounds, sx, sy);
    if ((right - left) * (bottom - top) > kWholePixels && !ctx.target().visibleArea().isEmpty()) return;
    const int w = static_cast<int>(std::min(8192.0, right - left)), h = static_cast<int>(std::min(8192.0, bottom - top));
    if (w <= 0 || h <= 0) return;
    jobs.push_back(RasterJob{this, version, sx, sy, left, top, w, h, q, paint, content, nullptr});
}

bool VectorCache::movingTo(const RenderContext& ctx, double sx, double sy) const {
    return ctx.target().composesScreen() && askedFrame_ + 1 == g_frame && sx != askedSx_ && sy != askedSy_;
}

void VectorCache::adopt(RasterJob& job) const {
    if (job.raster) hold(std::move(job.raster), job, false);
}

void VectorCache::hold(BitmapDataPtr raster, const RasterJob& made, bool part) const {
    if (!listed_ && !onWorkerThread()) {
        rastered().insert(this);
        listed_ = true;
    }
    raster_ = std::move(raster);
    version_ = made.version;
    sx_ = made.sx;
    sy_ = made.sy;
    quality_ = made.quality;
    ox_ = made.left;
    oy_ = made.top;
    part_ = part;
}

namespace {
// Walks what renderDisplayList draws, as it draws it, collecting the rasters it would make.
// Objects drawn through filters are drawn into rasters of their own and are left out.
void planNode(const DisplayObject& obj, RenderTarget& target, const Matrix& m, std::vector<RasterJob>& jobs) {
    if (!obj.filters.empty()) return;
    RenderContext ctx(target, m, {});
    obj.planContent(ctx, jobs);
    if (auto* c = obj.asContainer())
        for (const auto& ch : c->children())
            if (ch->visible && ch->alpha > 0) planNode(*ch, target, m * ch->localMatrix(), jobs);
}
// Fewer rasters than this are made as they are drawn.
constexpr std::size_t kPreparedAtLeast = 8;
} // namespace

void prepareFrame(const DisplayObject& root, RenderTarget& target) {
    if (!root.visible || workerCount() == 0) return;
    std::vector<RasterJob> jobs;
    planNode(root, target, root.localMatrix(), jobs);
    if (jobs.size() < kPreparedAtLeast) return;
    // Shared out by what they paint (one thread paints one piece of art), the largest first,
    // each group to the thread with the least to do so far.
    std::vector<std::size_t> order(jobs.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    auto pixels = [&](std::size_t i) { return static_cast<double>(jobs[i].width) * jobs[i].height; };
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return pixels(a) > pixels(b); });
    const std::size_t threads = std::min<std::size_t>(static_cast<std::size_t>(workerCount()) + 1, jobs.size());
    std::vector<std::vector<std::size_t>> share(threads);
    std::vector<double> load(threads, 0);
    std::unordered_map<const void*, std::size_t> byContent;
    for (std::size_t i : order) {
        std::size_t t;
        if (auto it = byContent.find(jobs[i].content); jobs[i].content && it != byContent.end()) {
            t = it->second;
        } else {
            t = static_cast<std::size_t>(std::min_element(load.begin(), load.end()) - load.begin());
            byContent[jobs[i].content] = t;
        }
        share[t].push_back(i);
        load[t] += pixels(i);
    }
    std::vector<std::function<void()>> work;
    for (const auto& mine : share)
        work.emplace_back([&jobs, &mine] {
            for (std::size_t i : mine) {
                RasterJob& j = jobs[i];
                auto raster = std::make_shared<BitmapData>(j.width, j.height);
                paintRaster(*raster, j.left, j.top, j.sx, j.sy, j.quality, j.paint);
                j.raster = std::move(raster);
            }
        });
    runJobs(work);
    for (auto& j : jobs) j.cache->adopt(j);
}

struct CairoTarget::Impl {
    cairo_surface_t* surface = nullptr;
    cairo_t* cr = nullptr;
};

CairoTarget::CairoTarget(BitmapData& dest) : dest_(dest), impl_(std::make_unique<Impl>()) {
    impl_->surface = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(dest.data()), CAIRO_FORMAT_ARGB32,
                                                         dest.width(), dest.height(), dest.stride());
    impl_->cr = cairo_create(impl_->surface);
}

CairoTarget::~CairoTarget() {
    cairo_destroy(impl_->cr);
    cairo_surface_flush(impl_->surface);
    cairo_surface_destroy(impl_->surface);
    dest_.markChanged();
}

void CairoTarget::drawBitmap(const BitmapData& source, const Matrix& m, const ColorTransform& colour, bool smooth) {
    if (source.width() == 0 || source.height() == 0) return;
    // Cairo only scales alpha; any other colour transform draws a recoloured copy, which is
    // kept while the raster and the transform stay the same.
    const bool recolour = needsColorCopy(colour);
    const BitmapData& bmp = recolour ? colorTransformed(source, colour) : source;
    const ColorTransform ct = recolour ? ColorTransform{} : colour;
    cairo_t* cr = impl_->cr;
    cairo_surface_t* src = cairo_image_surface_create_for_data(
        reinterpret_cast<unsigned char*>(const_cast<std::uint32_t*>(bmp.data())), CAIRO_FORMAT_ARGB32, bmp.width(),
        bmp.height(), bmp.stride());
    cairo_save(cr);
    cairo_matrix_t cm;
    cairo_matrix_init(&cm, m.a, m.b, m.c, m.d, m.tx, m.ty);
    cairo_transform(cr, &cm);
    cairo_set_source_surface(cr, src, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), smooth ? CAIRO_FILTER_GOOD : CAIRO_FILTER_NEAREST);
    // The pattern draws nothing outside the raster (no extend), so no clip is needed: a clip to
    // a turned rectangle would make every draw go through a mask, at twice the cost.
    double a = std::clamp(ct.alphaMultiplier, 0.0, 1.0);
    if (a >= 1) cairo_paint(cr);
    else cairo_paint_with_alpha(cr, a);
    cairo_restore(cr);
    cairo_surface_destroy(src);
}

} // namespace rt
