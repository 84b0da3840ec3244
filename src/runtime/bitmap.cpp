#include "runtime/bitmap.hpp"

#include <cairo.h>

#include <algorithm>

#include "runtime/capture.hpp"
#include "runtime/render.hpp"

namespace rt {
namespace {
std::uint64_t g_bitmapId = 0;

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
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), premultiply(fillArgb)),
      id_(++g_bitmapId) {}

BitmapData::~BitmapData() = default;

std::uint32_t BitmapData::getPixel32(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    return unpremultiply(pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)]);
}

void BitmapData::setPixel32(int x, int y, std::uint32_t argb) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)] = premultiply(argb);
    markChanged();
}

void BitmapData::fillRect(int x, int y, int w, int h, std::uint32_t argb) {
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
    return {0, 0, static_cast<double>(bitmapData->width()), static_cast<double>(bitmapData->height())};
}

bool Bitmap::hitContent(Point local) const { return contentBounds().contains(local); }

void Bitmap::renderContent(RenderContext& ctx) const {
    if (bitmapData && bitmapData->width() > 0 && bitmapData->height() > 0) ctx.drawBitmap(*bitmapData, Matrix{}, smoothing);
}

} // namespace rt
