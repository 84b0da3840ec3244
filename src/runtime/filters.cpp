/*
 * Does the runtime's colour and glow effects on pixels and caches their results. Pixels are
 * unpacked from premultiplied bytes to straight doubles, run through a colour transform or matrix,
 * and packed again. ColorMatrixFilter and GlowFilter rewrite a raster in place, while
 * colorTransformed leaves its source alone and returns a cached copy. drawFiltered renders an
 * object's subtree into a raster, applies the object's filters and draws the result, reusing the
 * raster while a hash of the subtree's look stays equal. Both caches are process-wide and hold
 * results from outside helper threads, which use thread-local storage instead. endColorCopyFrame
 * advances the counter by which colour copies age.
 */
#include "runtime/filters.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <list>
#include <unordered_map>
#include <vector>

#include "runtime/movie_clip.hpp"
#include "runtime/render.hpp"
#include "runtime/shape.hpp"
#include "runtime/svg_art.hpp"
#include "runtime/text.hpp"
#include "runtime/workers.hpp"

namespace rt {
namespace {

// Between a transform and packing the channels may lie outside 0..255; toByte clamps them at the
// end.
struct Rgba {
    double r, g, b, a;  // straight, 0..255
};

// Undoes the premultiplication: 0x80400000 has alpha 128 and stored red 64, so its straight red is
// 64 x 255 / 128 = 127.5.
Rgba unpack(std::uint32_t p) {
    // p is premultiplied
    double a = static_cast<double>(p >> 24);
    // A fully transparent pixel has no recoverable colour, and the division below would be by
    // zero.
    if (a <= 0) return {0, 0, 0, 0};
    double k = 255.0 / a;
    return {((p >> 16) & 0xFF) * k, ((p >> 8) & 0xFF) * k, (p & 0xFF) * k, a};
}

// Clamps before rounding, so the conversion to unsigned never sees a negative value; halves round
// up, so 127.5 becomes 128.
std::uint32_t toByte(double v) { return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0, 255.0))); }

std::uint32_t pack(const Rgba& c) {
    // The colours are scaled by the rounded alpha byte, not by the exact one, so they match the
    // alpha that is actually stored.
    std::uint32_t a = toByte(c.a);
    if (a == 0) return 0;
    double k = a / 255.0;
    return (a << 24) | (toByte(c.r * k) << 16) | (toByte(c.g * k) << 8) | toByte(c.b * k);
}

// The straight counterpart of unpack: the channels are taken as they stand, with no division by
// alpha.
Rgba straight(std::uint32_t argb) {
    return {static_cast<double>((argb >> 16) & 0xFF), static_cast<double>((argb >> 8) & 0xFF), static_cast<double>(argb & 0xFF),
            static_cast<double>(argb >> 24)};
}

// Unlike pack, this keeps the colour channels even when alpha is 0.
std::uint32_t packStraight(const Rgba& c) { return (toByte(c.a) << 24) | (toByte(c.r) << 16) | (toByte(c.g) << 8) | toByte(c.b); }

Rgba transform(const ColorTransform& ct, const Rgba& c) {
    return {c.r * ct.redMultiplier + ct.redOffset, c.g * ct.greenMultiplier + ct.greenOffset,
            c.b * ct.blueMultiplier + ct.blueOffset, c.a * ct.alphaMultiplier + ct.alphaOffset};
}

Rgba transform(const ColorMatrix& m, const Rgba& c) {
    // Each row holds four multipliers and then an offset in the fifth column; the offset is in
    // channel units (0..255), not 0..1.
    auto row = [&](int i) { return m[i * 5] * c.r + m[i * 5 + 1] * c.g + m[i * 5 + 2] * c.b + m[i * 5 + 3] * c.a + m[i * 5 + 4]; };
    return {row(0), row(1), row(2), row(3)};
}

// 5 x 5 product of two colour matrices (the fifth row is 0 0 0 0 1): a applied after b.
ColorMatrix multiply(const ColorMatrix& a, const ColorMatrix& b) {
    ColorMatrix r{};
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 5; ++j) {
            double s = 0;
            // Only four terms are summed, as the implied fifth row of b is zero outside the last
            // column.
            for (int k = 0; k < 4; ++k) s += a[i * 5 + k] * b[k * 5 + j];
            // In the last column that fifth row is 1, which brings in a's own offset. With an
            // offset of 51 in b, and a scale of 1.5 and an offset of -63.75 in a, the result is
            // 1.5 x 51 - 63.75 = 12.75.
            if (j == 4) s += a[i * 5 + 4];
            r[i * 5 + j] = s;
        }
    }
    return r;
}

ColorMatrix identityMatrix() { return {1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0}; }

// Luminance weights of the grey axis.
constexpr double kLr = 0.213, kLg = 0.715, kLb = 0.072;

} // namespace

// With amount 0.25 and a tint channel of 200, a value of 100 becomes 75 + 50 = 125. Amount 0
// changes nothing and 1 gives the flat tint colour. The alpha fields keep their defaults, and any
// alpha bits in rgb are ignored.
ColorTransform tintTransform(std::uint32_t rgb, double amount) {
    ColorTransform ct;
    double keep = 1 - amount;
    ct.redMultiplier = ct.greenMultiplier = ct.blueMultiplier = keep;
    ct.redOffset = amount * static_cast<double>((rgb >> 16) & 0xFF);
    ct.greenOffset = amount * static_cast<double>((rgb >> 8) & 0xFF);
    ct.blueOffset = amount * static_cast<double>(rgb & 0xFF);
    return ct;
}

// This is a tint toward white: with b = 0.2 a value of 100 becomes 80 + 51 = 131, while 255 stays
// 255.
ColorTransform brightnessTransform(double b) {
    ColorTransform ct;
    ct.redMultiplier = ct.greenMultiplier = ct.blueMultiplier = 1 - b;
    ct.redOffset = ct.greenOffset = ct.blueOffset = 255 * b;
    return ct;
}

std::uint32_t applyColorTransform(const ColorTransform& ct, std::uint32_t argb) { return packStraight(transform(ct, straight(argb))); }

// ---- colour matrix ----

std::uint32_t ColorMatrixFilter::applyTo(std::uint32_t argb) const { return packStraight(transform(m_, straight(argb))); }

void ColorMatrixFilter::apply(BitmapData& bmp) const {
    std::uint32_t* px = bmp.data();
    std::size_t n = static_cast<std::size_t>(bmp.width()) * static_cast<std::size_t>(bmp.height());
    std::uint32_t lastIn = 0, lastOut = 0;
    bool have = false;
    for (std::size_t i = 0; i < n; ++i) {
        std::uint32_t p = px[i];
        // A zero pixel unpacks to all zeros, so its new alpha is just the alpha offset m_[19]. At
        // zero or below it would pack to 0 again, and the pixel can be left as it is.
        if (p == 0 && m_[19] <= 0) continue;  // nothing there and no alpha added
        // Runs of equal pixels reuse the last result. The have flag is needed because lastIn
        // starts at 0, which is also a possible pixel value when the matrix adds alpha.
        if (have && p == lastIn) {
            px[i] = lastOut;
            continue;
        }
        lastIn = p;
        lastOut = px[i] = pack(transform(m_, unpack(p)));
        have = true;
    }
    bmp.markChanged();
}

// Folds the adjustments into one matrix. Each step is multiplied in on the left, so it acts on the
// output of the earlier ones. Nothing is clamped between steps: a channel that brightness lifts
// above 255 can be brought back by contrast before packing.
ColorMatrix AdjustColor::matrix() const {
    ColorMatrix m = identityMatrix();
    if (brightness != 0) {
        ColorMatrix b = identityMatrix();
        // A brightness of -15 gives an offset of -38.25 on red, green and blue.
        double off = std::clamp(brightness, -100.0, 100.0) * 2.55;
        b[4] = b[9] = b[14] = off;
        m = multiply(b, m);
    }
    if (contrast != 0) {
        double k = 1 + std::clamp(contrast, -100.0, 100.0) / 100;
        ColorMatrix c = identityMatrix();
        c[0] = c[6] = c[12] = k;
        // The offset holds 127.5 in place: at contrast -8, k is 0.92 and the offset 10.2, and 0.92
        // x 127.5 + 10.2 = 127.5.
        c[4] = c[9] = c[14] = 127.5 * (1 - k);
        m = multiply(c, m);
    }
    if (saturation != 0) {
        double s = 1 + std::clamp(saturation, -100.0, 100.0) / 100;
        // Each colour row sums to 1, so greys keep their value at any s. For saturation -60, s is
        // 0.4 and the first row is 0.5278, 0.429, 0.0432. At s = 0 all three rows equal the
        // luminance weights and the picture turns grey.
        ColorMatrix sm = {kLr + (1 - kLr) * s, kLg - kLg * s,       kLb - kLb * s,       0, 0,
                          kLr - kLr * s,       kLg + (1 - kLg) * s, kLb - kLb * s,       0, 0,
                          kLr - kLr * s,       kLg - kLg * s,       kLb + (1 - kLb) * s, 0, 0,
                          0,                   0,                   0,                   1, 0};
        m = multiply(sm, m);
    }
    if (hue != 0) {
        double rad = std::clamp(hue, -180.0, 180.0) * (3.14159265358979323846 / 180.0);
        double c = std::cos(rad), s = std::sin(rad);
        // In each colour row the cosine terms sum to zero and so do the sine terms, leaving a row
        // sum of 1, so greys are unchanged by the turn. A change to one coefficient must be
        // balanced within its row.
        ColorMatrix h = {kLr + c * (1 - kLr) - s * kLr, kLg - c * kLg - s * kLg,       kLb - c * kLb + s * (1 - kLb), 0, 0,
                         kLr - c * kLr + s * 0.143,     kLg + c * (1 - kLg) + s * 0.140, kLb - c * kLb - s * 0.283,   0, 0,
                         kLr - c * kLr - s * (1 - kLr), kLg - c * kLg + s * kLg,       kLb + c * (1 - kLb) + s * kLb, 0, 0,
                         0,                             0,                             0,                             1, 0};
        m = multiply(h, m);
    }
    return m;
}

FilterPtr makeAdjustColorFilter(const AdjustColor& a) { return std::make_shared<ColorMatrixFilter>(a.matrix()); }

const FilterPtr& disabledLookFilter() {
    // Built on first use and then shared. drawFiltered identifies filters by address, so using
    // this one instance keeps an object's signature steady, where a newly made equal filter would
    // change it.
    static const FilterPtr f = makeAdjustColorFilter(AdjustColor::disabledLook());
    return f;
}

// ---- glow ----

namespace {
// One box blur pass of radius r along rows (horizontal) or columns, in place.
void boxBlur(std::vector<float>& v, int w, int h, int r, bool horizontal) {
    // A radius of 0 leaves the values as they are, so a glow may blur along one axis only.
    if (r <= 0) return;
    int len = horizontal ? w : h, lines = horizontal ? h : w;
    std::vector<float> line(static_cast<std::size_t>(len));
    // The divisor is the full window even at the borders, so positions outside count as zero and
    // the values fade toward an edge.
    float norm = 1.0f / static_cast<float>(2 * r + 1);
    for (int l = 0; l < lines; ++l) {
        auto at = [&](int i) -> float& {
            return horizontal ? v[static_cast<std::size_t>(l) * static_cast<std::size_t>(w) + static_cast<std::size_t>(i)]
                              : v[static_cast<std::size_t>(i) * static_cast<std::size_t>(w) + static_cast<std::size_t>(l)];
        };
        // The line is copied first because the loop below overwrites values that it must still
        // subtract from the sum later.
        for (int i = 0; i < len; ++i) line[static_cast<std::size_t>(i)] = at(i);
        double sum = 0;
        for (int i = -r; i <= r; ++i)
            if (i >= 0 && i < len) sum += line[static_cast<std::size_t>(i)];
        for (int i = 0; i < len; ++i) {
            at(i) = static_cast<float>(sum) * norm;
            int out = i - r, in = i + r + 1;
            if (out >= 0) sum -= line[static_cast<std::size_t>(out)];
            if (in < len) sum += line[static_cast<std::size_t>(in)];
        }
    }
}
} // namespace

// Each pass spreads by a box radius of about half the blur, so a whole blur width per pass leaves
// room to spare. A blur of 8 with one pass gives 9 pixels.
int GlowFilter::margin() const { return static_cast<int>(std::ceil(std::max(blurX_, blurY_))) * std::max(1, passes_) + 1; }

void GlowFilter::apply(BitmapData& bmp) const {
    int w = bmp.width(), h = bmp.height();
    if (w == 0 || h == 0) return;
    std::size_t n = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
    std::uint32_t* px = bmp.data();
    std::vector<float> a(n);
    // Only the source's alpha shapes the glow. It is copied out first, so the blur works apart
    // from the pixels that are composited at the end.
    for (std::size_t i = 0; i < n; ++i) a[i] = static_cast<float>(px[i] >> 24) / 255.0f;
    int rx = static_cast<int>(std::lround(blurX_ / 2)), ry = static_cast<int>(std::lround(blurY_ / 2));
    for (int p = 0; p < std::max(1, passes_); ++p) {
        boxBlur(a, w, h, rx, true);
        boxBlur(a, w, h, ry, false);
    }
    double gr = (rgb_ >> 16) & 0xFF, gg = (rgb_ >> 8) & 0xFF, gb = rgb_ & 0xFF;
    double k = std::clamp(alpha_, 0.0, 1.0);
    for (std::size_t i = 0; i < n; ++i) {
        // Strength is capped at full opacity before alpha scales it: a blurred value of 0.25 with
        // strength 2 and alpha 0.5 gives 0.25.
        double ga = std::min(1.0, static_cast<double>(a[i]) * strength_) * k;
        if (ga <= 0) continue;
        std::uint32_t s = px[i];
        double sa = (s >> 24) / 255.0;
        // An opaque source pixel gives rest = 0 and stays as it was. On an empty pixel with ga =
        // 0.5, rest is 0.5 and the stored alpha becomes 128.
        double rest = (1 - sa) * ga;  // the glow shows where the source does not cover
        // The source channel is already premultiplied, so only the glow colour is multiplied by
        // its coverage here.
        auto ch = [&](int shift, double g) { return toByte(((s >> shift) & 0xFF) + g * rest); };
        px[i] = (toByte((sa + rest) * 255) << 24) | (ch(16, gr) << 16) | (ch(8, gg) << 8) | ch(0, gb);
    }
    bmp.markChanged();
}

FilterPtr makeGlowFilter(std::uint32_t rgb, double blur, double strength, double alpha) {
    return std::make_shared<GlowFilter>(rgb, alpha, blur, blur, strength);
}

// The margins add up because a later filter spreads the output of the earlier ones: two glows of
// margin 9 need 18 free pixels. Null entries count as nothing.
int filtersMargin(const std::vector<FilterPtr>& filters) {
    int m = 0;
    for (const auto& f : filters)
        if (f) m += f->margin();
    return m;
}

void applyFilters(const std::vector<FilterPtr>& filters, BitmapData& bmp) {
    for (const auto& f : filters)
        if (f) f->apply(bmp);
}

// ---- colour-transformed copies ----

namespace {
// The version is part of the key, so a raster whose version has moved on misses its old copies;
// those stay until they are evicted or forgotten.
struct CtKey {
    std::uint64_t id, version;
    ColorTransform ct;
    bool operator==(const CtKey&) const = default;
};
struct CtKeyHash {
    std::size_t operator()(const CtKey& k) const {
        std::size_t h = std::hash<std::uint64_t>()(k.id) ^ (std::hash<std::uint64_t>()(k.version) * 31);
        // Reads the transform as eight consecutive doubles starting at redMultiplier, so that
        // member's place and the number of fields must match this loop. Hasher relies on the same
        // layout.
        const double* d = &k.ct.redMultiplier;
        for (int i = 0; i < 8; ++i) h = h * 1000003u ^ std::hash<double>()(d[i]);
        return h;
    }
};
// Each copy is present in order, in map and in bySource, and its size is counted in pixels; the
// four must change together. An entry's pos stays valid when the list is reordered by splicing.
struct CtCache {
    std::list<CtKey> order;  // most recent first
    struct Entry {
        BitmapDataPtr bmp;
        std::list<CtKey>::iterator pos;
        std::uint64_t lastFrame = 0;
    };
    std::unordered_map<CtKey, Entry, CtKeyHash> map;
    // The copies made of each source raster, so they go when it goes.
    std::unordered_map<std::uint64_t, std::vector<CtKey>> bySource;
    std::size_t pixels = 0;
    std::uint64_t frame = 0;
    static constexpr std::size_t kBudget = 4u * 1024u * 1024u;  // pixels kept at most
    // Frames a copy is kept after its last use.
    static constexpr std::uint64_t kKeepFrames = 2;

    // The map entry goes last, since its key and its list position are needed to clear the other
    // records.
    void erase(std::unordered_map<CtKey, Entry, CtKeyHash>::iterator it) {
        pixels -= static_cast<std::size_t>(it->second.bmp->width()) * static_cast<std::size_t>(it->second.bmp->height());
        if (auto src = bySource.find(it->first.id); src != bySource.end()) {
            std::erase(src->second, it->first);
            if (src->second.empty()) bySource.erase(src);
        }
        order.erase(it->second.pos);
        map.erase(it);
    }
};
CtCache& ctCache() {
    static CtCache c;
    return c;
}
ColorCacheStats g_ctStats;
} // namespace

ColorCacheStats& colorCacheStats() { return g_ctStats; }

// The alpha multiplier is left out on purpose: a transform that only fades is painted with that
// alpha and needs no copy.
bool needsColorCopy(const ColorTransform& ct) {
    return ct.redMultiplier != 1 || ct.greenMultiplier != 1 || ct.blueMultiplier != 1 || ct.hasOffsets();
}

namespace {
// A helper thread's copies, kept until its job ends (its rasters are its own).
thread_local std::unordered_map<CtKey, BitmapDataPtr, CtKeyHash> t_workerCopies;
} // namespace

void endWorkerColorCopies() { t_workerCopies.clear(); }

// The returned reference belongs to a cache. Outside helper threads a later call may evict the
// copy, so use it before asking for another; on a helper thread it lasts until
// endWorkerColorCopies.
const BitmapData& colorTransformed(const BitmapData& src, const ColorTransform& ct) {
    const bool worker = onWorkerThread();
    CtCache& c = ctCache();
    CtKey key{src.id(), src.version(), ct};
    if (worker) {
        if (auto it = t_workerCopies.find(key); it != t_workerCopies.end()) return *it->second;
    } else if (auto it = c.map.find(key); it != c.map.end()) {
        // Moves the entry to the front without reallocating it, which keeps the list in the order
        // of last use that eviction and frame ageing depend on.
        c.order.splice(c.order.begin(), c.order, it->second.pos);
        it->second.lastFrame = c.frame;
        ++g_ctStats.reused;
        return *it->second.bmp;
    }
    auto out = std::make_shared<BitmapData>(src.width(), src.height());
    out->setPlaceInPicture(src.offsetX(), src.offsetY(), src.pictureWidth(), src.pictureHeight());
    std::size_t n = static_cast<std::size_t>(src.width()) * static_cast<std::size_t>(src.height());
    const std::uint32_t* in = src.data();
    std::uint32_t* dst = out->data();
    std::uint32_t lastIn = 0, lastOut = 0;
    bool have = false;
    bool addsAlpha = ct.alphaOffset > 0;
    for (std::size_t i = 0; i < n; ++i) {
        std::uint32_t p = in[i];
        // With no alpha offset an empty pixel would pack to 0, so it is skipped and keeps the
        // value the new raster started with.
        if (p == 0 && !addsAlpha) continue;
        if (have && p == lastIn) {
            dst[i] = lastOut;
            continue;
        }
        lastIn = p;
        lastOut = dst[i] = pack(transform(ct, unpack(p)));
        have = true;
    }
    out->markChanged();
    // A helper thread returns before the shared list, map and statistics are touched; its own map
    // has no pixel budget.
    if (worker) return *(t_workerCopies[key] = std::move(out));
    ++g_ctStats.computed;
    // Keep the cache within its budget, dropping the least recently used copies.
    while (!c.order.empty() && c.pixels + n > CtCache::kBudget) c.erase(c.map.find(c.order.back()));
    c.order.push_front(key);
    c.pixels += n;
    auto& e = c.map[key];
    e.bmp = std::move(out);
    e.pos = c.order.begin();
    e.lastFrame = c.frame;
    c.bySource[key.id].push_back(key);
    src.noteColorCopies();
    return *e.bmp;
}

void forgetColorCopies(std::uint64_t sourceId) {
    CtCache& c = ctCache();
    auto src = c.bySource.find(sourceId);
    if (src == c.bySource.end()) return;
    // The keys are copied because each erase shrinks the source's own list and removes it once it
    // is empty.
    const std::vector<CtKey> keys = src->second;
    for (const auto& k : keys)
        if (auto it = c.map.find(k); it != c.map.end()) c.erase(it);
}

void endColorCopyFrame() {
    CtCache& c = ctCache();
    ++c.frame;
    // The list runs from the most recent use to the oldest: drop from the old end.
    while (!c.order.empty()) {
        auto it = c.map.find(c.order.back());
        // A copy last used at counter 10 survives 11 and 12 and goes at 13. The first entry recent
        // enough ends the loop, as those before it in the list were used no earlier.
        if (c.frame - it->second.lastFrame <= CtCache::kKeepFrames) break;
        c.erase(it);
    }
}

std::size_t colorCopyPixels() { return ctCache().pixels; }

// ---- filtered rasters ----

namespace {
// Folds values into one running 64-bit number in which order matters. Callers cast integers to the
// unsigned type because a plain int would be ambiguous between the two numeric overloads.
struct Hasher {
    std::uint64_t h = 1469598103934665603ull;
    void add(std::uint64_t v) {
        h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    }
    void add(double d) {
        // 0.0 and -0.0 compare equal but differ in their bits, so without this an unchanged look
        // could hash differently.
        if (d == 0) d = 0;  // one zero
        std::uint64_t v;
        std::memcpy(&v, &d, sizeof v);
        add(v);
    }
    void add(const std::string& s) { add(static_cast<std::uint64_t>(std::hash<std::string>()(s))); }
    void add(const ColorTransform& c) {
        const double* d = &c.redMultiplier;
        for (int i = 0; i < 8; ++i) add(d[i]);
    }
    void add(const Matrix& m) {
        add(m.a), add(m.b), add(m.c), add(m.d), add(m.tx), add(m.ty);
    }
};

// What the object draws, as far as the runtime's own kinds tell.
void hashContent(Hasher& hs, const DisplayObject& o) {
    // A kind without a branch here adds nothing of its own, so a new kind of drawn object needs
    // one for its changes to alter the signature.
    if (auto* s = dynamic_cast<const Shape*>(&o)) hs.add(s->graphics().version());
    else if (auto* d = dynamic_cast<const DrawnSprite*>(&o)) hs.add(d->graphics().version());
    else if (auto* t = dynamic_cast<const TextField*>(&o)) {
        const TextFormat& f = t->format();
        hs.add(t->text()), hs.add(f.font), hs.add(f.size), hs.add(static_cast<std::uint64_t>(f.color));
        // The factor 7 keeps bold apart from alignment values below 7 within one number.
        hs.add(static_cast<std::uint64_t>(f.bold) * 7 + static_cast<std::uint64_t>(f.align));
        hs.add(t->boxWidth()), hs.add(t->boxHeight());
    } else if (auto* b = dynamic_cast<const Bitmap*>(&o)) {
        if (b->bitmapData) hs.add(b->bitmapData->id()), hs.add(b->bitmapData->version());
        hs.add(static_cast<std::uint64_t>(b->smoothing));
    } else if (auto* a = dynamic_cast<const SvgArt*>(&o)) {
        hs.add(static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(a->art().get())));
    }
}

void hashTree(Hasher& hs, const DisplayObject& o, bool root) {
    hs.add(static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(&o)));
    // The root's placement, colour and filters are left to drawFiltered, which adds the matrix and
    // colour actually used for drawing. Hashing the root's local matrix here would defeat reuse
    // after whole-pixel moves.
    if (!root) {
        hs.add(o.localMatrix());
        hs.add(o.alpha);
        hs.add(o.colorTransform);
        hs.add(static_cast<std::uint64_t>(o.filters.size()));
        // Filters are immutable, so the address stands for the content.
        for (const auto& f : o.filters) hs.add(static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(f.get())));
    }
    hashContent(hs, o);
    if (auto* c = o.asContainer()) {
        hs.add(static_cast<std::uint64_t>(c->numChildren()));
        for (const auto& ch : c->children())
            if (ch->visible && ch->alpha > 0) hashTree(hs, *ch, false);
    }
}

// The weak owner tells the object apart from a later one allocated at the same address, which the
// map's raw pointer key cannot do, and it does not keep the object alive.
struct FilteredEntry {
    std::weak_ptr<const DisplayObject> owner;
    std::uint64_t signature = 0;
    BitmapDataPtr raster;
    double dx = 0, dy = 0;  // raster origin relative to the whole-pixel part of the translation
    std::uint64_t lastUse = 0;
    std::uint64_t lastFrame = 0;  // the composed frame it was last drawn in
};
std::unordered_map<const DisplayObject*, FilteredEntry> g_filtered;
std::uint64_t g_filterUse = 0;
FilterCacheStats g_filterStats;
constexpr int kMaxFilteredSide = 4096;
} // namespace

FilterCacheStats& filterCacheStats() { return g_filterStats; }

void forgetUndrawnFiltered(std::uint64_t keepFrames) {
    const std::uint64_t now = composedFrames();
    std::erase_if(g_filtered, [&](const auto& kv) { return kv.second.owner.expired() || now - kv.second.lastFrame > keepFrames; });
}

void drawFiltered(const DisplayObject& obj, RenderTarget& target, const Matrix& m, const ColorTransform& ct,
                  const SubtreeRenderer& renderSubtree) {
    // A helper thread filters afresh each time, into an entry of its own.
    thread_local FilteredEntry t_entry;
    const bool worker = onWorkerThread();
    if (!worker) ++g_filterUse;
    // Splits off the whole-pixel part of the position so that a move by whole pixels reuses the
    // raster. A tx of 100.25 gives 100 and 0.25; floor makes -3.25 into -4 and 0.75, so the
    // fraction is not negative.
    double wx = std::floor(m.tx), wy = std::floor(m.ty);
    Matrix frac = m;
    frac.tx -= wx;
    frac.ty -= wy;
    Hasher hs;
    hashTree(hs, obj, true);
    hs.add(frac);
    hs.add(ct);
    // The same tree may be rendered differently at another display quality, so the quality is part
    // of the signature.
    hs.add(static_cast<std::uint64_t>(quality()));
    for (const auto& f : obj.filters) hs.add(static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(f.get())));
    std::uint64_t sig = hs.h;

    auto self = obj.weak_from_this();
    if (worker) t_entry = FilteredEntry{};
    FilteredEntry& e = worker ? t_entry : g_filtered[&obj];
    // Neither owner ordering before the other means both share one control block. The expired test
    // also rejects two empty pointers, so an object not held by a shared pointer is not matched.
    bool same = !worker && !e.owner.owner_before(self) && !self.owner_before(e.owner) && !e.owner.expired();
    if (!same || e.signature != sig || !e.raster) {
        e = FilteredEntry{};
        e.owner = self;
        e.signature = sig;
        Rect local = obj.getBounds(&obj);
        if (!local.isEmpty()) {
            Rect dev = frac.mapRect(local);
            int margin = filtersMargin(obj.filters);
            // Rounds outward to whole pixels before adding the margin. A box from 0.25 to 10.75
            // with margin 9 runs from -9 to 20, which is 29 pixels.
            double left = std::floor(dev.x) - margin, top = std::floor(dev.y) - margin;
            double right = std::ceil(dev.right()) + margin, bottom = std::ceil(dev.bottom()) + margin;
            // Each side is capped at 4096 pixels; a larger result loses its right or bottom part,
            // since the origin stays at left and top.
            int w = static_cast<int>(std::min<double>(kMaxFilteredSide, right - left));
            int h = static_cast<int>(std::min<double>(kMaxFilteredSide, bottom - top));
            if (w > 0 && h > 0) {
                e.raster = std::make_shared<BitmapData>(w, h);
                {
                    CairoTarget t(*e.raster);
                    // The shift puts device position (left, top) at the raster's first pixel. The
                    // colour transform is applied in this step, so the filters work on the
                    // coloured result.
                    renderSubtree(t, Matrix::translation(-left, -top) * frac, ct);
                }
                applyFilters(obj.filters, *e.raster);
                e.dx = left;
                e.dy = top;
            }
        }
        if (worker) {
            if (e.raster) target.drawBitmap(*e.raster, Matrix::translation(wx + e.dx, wy + e.dy), ColorTransform{}, false);
            t_entry = FilteredEntry{};
            return;
        }
        ++g_filterStats.computed;
    } else {
        ++g_filterStats.reused;
    }
    e.lastUse = g_filterUse;
    e.lastFrame = composedFrames();
    // The raster already contains the fraction and the colour, so it is placed at whole pixels
    // with a default colour transform. An object with empty bounds has no raster and draws
    // nothing.
    if (e.raster) target.drawBitmap(*e.raster, Matrix::translation(wx + e.dx, wy + e.dy), ColorTransform{}, false);

    // Now and then forget the rasters of objects that are gone or no longer drawn.
    if (g_filterUse % 512 == 0)
        std::erase_if(g_filtered, [](const auto& kv) { return kv.second.owner.expired() || g_filterUse - kv.second.lastUse > 4096; });
}

} // namespace rt
