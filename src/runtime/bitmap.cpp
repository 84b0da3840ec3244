#include "runtime/bitmap.hpp"

#include <cairo.h>
#include <malloc.h>

#include <algorithm>
#include <atomic>

#include "runtime/capture.hpp"
#include "runtime/filters.hpp"
#include "runtime/render.hpp"

namespace rt {
namespace {
std::atomic<std::uint64_t> g_bitmapId{0};  // rasters are made on helper threads too

// Rasters come and go with screens and captures. The largest (a screen's worth) are mapped on
// their own, so freeing one gives its memory back at once; the others come from the heap, whose
// free pages go back after a capture shared among threads (see runJobs) and now and then in the
// frame loop (see endFrame). Mapping every raster above 128 KiB on its own made every raster
// fresh pages: with captures drawn on several threads, that churn cost more than the drawing.
// The helper threads share four heaps rather than one each: every heap keeps pages that are
// partly free, and over an hour of play one heap per thread held ~2.5 MiB more (a capture
// shared out takes ~10 % longer).
const bool g_ownMappings = [] {
    mallopt(M_TRIM_THRESHOLD, 1024 * 1024);
    mallopt(M_ARENA_MAX, 4);
    return mallopt(M_MMAP_THRESHOLD, 1024 * 1024) == 1;
}();

std::uint32_t premultiply(std::uint32_t argb) {
    std::uint32_t a = argb >> 24;
    if (a == 255) return argb;
    if (a == 0) return 0;
    auto ch = [&](int shift) { return (((argb >> shift) & 0xFF) * a + 127) / 255; };
    return (a << 24) | (ch(16) << 16) | (ch(8) << 8) | ch(0);
}

std::uint32_t unpremultiply(std::uint32_t p) {
    std::uint32_t a = p >> 24;
    if (a == 255 || a == 0) return a == 0 ? 0 : p;
    auto ch = [&](int shift) { return std::min<std::uint32_t>(255, (((p >> shift) & 0xFF) * 255 + a / 2) / a); };
    return (a << 24) | (ch(16) << 16) | (ch(8) << 8) | ch(0);
}
} // namespace

BitmapData::BitmapData(int width, int height, std::uint32_t fillArgb)
    : width_(std::clamp(width, 0, 16384)), height_(std::clamp(height, 0, 16384)),
      pictureWidth_(width_), pictureHeight_(height_),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), premultiply(fillArgb)),
      id_(++g_bitmapId) {}

BitmapData::~BitmapData() {
    if (hasColorCopies_) forgetColorCopies(id_);
}

void BitmapData::setPlaceInPicture(int offsetX, int offsetY, int pictureWidth, int pictureHeight) {
    offsetX_ = offsetX;
    offsetY_ = offsetY;
    pictureWidth_ = pictureWidth;
    pictureHeight_ = pictureHeight;
}

void BitmapData::reset(int width, int height) {
    width_ = std::clamp(width, 0, 16384);
    height_ = std::clamp(height, 0, 16384);
    const std::size_t n = static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_);
    // Memory kept for a raster that was once much larger (a tween that shrinks, a capture's
    // smaller frames) goes back: a raster holds at most twice what it shows.
    if (n < pixels_.capacity() / 2) pixels_ = std::vector<std::uint32_t>(n, 0);
    else pixels_.assign(n, 0);
    setPlaceInPicture(0, 0, width_, height_);
    markChanged();
}

std::shared_ptr<BitmapData> BitmapData::trimmed() const {
    int x0 = width_, y0 = height_, x1 = -1, y1 = -1;
    for (int y = 0; y < height_; ++y) {
        const std::uint32_t* row = pixels_.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width_);
        int first = 0;
        while (first < width_ && (row[first] >> 24) == 0) ++first;
        if (first == width_) continue;
        int last = width_ - 1;
        while ((row[last] >> 24) == 0) --last;
        x0 = std::min(x0, first);
        x1 = std::max(x1, last);
        y0 = std::min(y0, y);
        y1 = y;
    }
    if (x1 < 0) {
        auto out = std::make_shared<BitmapData>(1, 1);
        out->setPlaceInPicture(offsetX_, offsetY_, pictureWidth_, pictureHeight_);
        return out;
    }
    const int w = x1 - x0 + 1, h = y1 - y0 + 1;
    auto out = std::make_shared<BitmapData>(w, h);
    for (int y = 0; y < h; ++y)
        std::copy_n(pixels_.data() + static_cast<std::size_t>(y0 + y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x0),
                    w, out->pixels_.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(w));
    out->setPlaceInPicture(offsetX_ + x0, offsetY_ + y0, pictureWidth_, pictureHeight_);
    out->markChanged();
    return out;
}

bool BitmapData::samePicture(const BitmapData& o) const {
    return width_ == o.width_ && height_ == o.height_ && offsetX_ == o.offsetX_ && offsetY_ == o.offsetY_ &&
           pictureWidth_ == o.pictureWidth_ && pictureHeight_ == o.pictureHeight_ && pixels_ == o.pixels_;
}

std::uint32_t BitmapData::getPixel32(int x, int y) const {
    x -= offsetX_;
    y -= offsetY_;
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    return unpremultiply(pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)]);
}

void BitmapData::setPixel32(int x, int y, std::uint32_t argb) {
    x -= offsetX_;
    y -= offsetY_;
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)] = premultiply(argb);
    markChanged();
}

void BitmapData::fillRect(int x, int y, int w, int h, std::uint32_t argb) {
    x -= offsetX_;
    y -= offsetY_;
    int x0 = std::max(0, x), y0 = std::max(0, y);
    int x1 = std::min(width_, x + w), y1 = std::min(height_, y + h);
    std::uint32_t p = premultiply(argb);
    for (int yy = y0; yy < y1; ++yy)
        std::fill_n(pixels_.begin() + static_cast<std::ptrdiff_t>(yy) * width_ + x0, std::max(0, x1 - x0), p);
    markChanged();
}

void BitmapData::draw(const DisplayObject& source, const Matrix& matrix) { drawInto(*this, source, matrix); }

bool BitmapData::writePng(const std::string& path) const {
    if (width_ == 0 || height_ == 0) return false;
    cairo_surface_t* s = cairo_image_surface_create_for_data(
        reinterpret_cast<unsigned char*>(const_cast<std::uint32_t*>(pixels_.data())), CAIRO_FORMAT_ARGB32, width_, height_, stride());
    bool ok = cairo_surface_write_to_png(s, path.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(s);
    return ok;
}

std::shared_ptr<BitmapData> BitmapData::readPng(const std::string& path) {
    cairo_surface_t* png = cairo_image_surface_create_from_png(path.c_str());
    if (cairo_surface_status(png) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(png);
        return nullptr;
    }
    const int w = cairo_image_surface_get_width(png);
    const int h = cairo_image_surface_get_height(png);
    auto out = std::make_shared<BitmapData>(w, h);
    // Paint the file's surface (RGB24, A8, ...) into the raster's own premultiplied ARGB32.
    cairo_surface_t* dst = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(out->data()),
                                                               CAIRO_FORMAT_ARGB32, out->width(), out->height(),
                                                               out->stride());
    cairo_t* cr = cairo_create(dst);
    cairo_set_source_surface(cr, png, 0, 0);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_flush(dst);
    cairo_surface_destroy(dst);
    cairo_surface_destroy(png);
    out->markChanged();
    return out;
}

Rect Bitmap::contentBounds() const {
    if (!bitmapData) return {};
    return {0, 0, static_cast<double>(bitmapData->pictureWidth()), static_cast<double>(bitmapData->pictureHeight())};
}

bool Bitmap::hitContent(Point local) const { return contentBounds().contains(local); }

void Bitmap::renderContent(RenderContext& ctx) const {
    if (bitmapData && bitmapData->width() > 0 && bitmapData->height() > 0)
        ctx.drawBitmap(*bitmapData, Matrix::translation(bitmapData->offsetX(), bitmapData->offsetY()), smoothing);
}

} // namespace rt
