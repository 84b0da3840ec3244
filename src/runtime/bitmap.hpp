#pragma once
// Rasters and the object that shows one. A BitmapData is a 32-bit raster with alpha, stored
// premultiplied (the layout Cairo draws into); one raster can be shown by any number of
// Bitmap objects at once without a copy.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "runtime/display.hpp"

namespace rt {

class BitmapData {
public:
    // A raster of the size, filled with the colour (0xAARRGGBB, not premultiplied); fully
    // transparent by default. Sizes are clamped to 0..16384.
    BitmapData(int width, int height, std::uint32_t fillArgb = 0);
    ~BitmapData();
    BitmapData(const BitmapData&) = delete;
    BitmapData& operator=(const BitmapData&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    int stride() const { return width_ * 4; }
    // Premultiplied 0xAARRGGBB words, row by row.
    std::uint32_t* data() { return pixels_.data(); }
    const std::uint32_t* data() const { return pixels_.data(); }

    // Straight (not premultiplied) 0xAARRGGBB; outside the raster reads 0 and writes nothing.
    std::uint32_t getPixel32(int x, int y) const;
    void setPixel32(int x, int y, std::uint32_t argb);
    void fillRect(int x, int y, int w, int h, std::uint32_t argb);

    // Bumped on every change of the pixels, so cached textures know to refresh.
    std::uint64_t version() const { return version_; }
    void markChanged() { ++version_; }
    // A process-wide unique id.
    std::uint64_t id() const { return id_; }

    // Draws the object and everything visible below it through the matrix, ignoring the
    // object's own place and its ancestors (see drawInto in capture.hpp).
    void draw(const DisplayObject& source, const Matrix& matrix = {});

    // Writes the raster as a PNG file; false on failure.
    bool writePng(const std::string& path) const;
    // Reads a PNG file (any of its pixel formats) into a new raster; null when it cannot.
    static std::shared_ptr<BitmapData> readPng(const std::string& path);

    // Slot for the render backend's texture of this raster.
    struct TextureSlot {
        const void* owner = nullptr;
        std::uint64_t version = ~std::uint64_t(0);
        std::shared_ptr<void> texture;
    };
    TextureSlot& textureSlot() const { return slot_; }

private:
    int width_;
    int height_;
    std::vector<std::uint32_t> pixels_;
    std::uint64_t version_ = 0;
    std::uint64_t id_;
    mutable TextureSlot slot_;
};

using BitmapDataPtr = std::shared_ptr<BitmapData>;

class Bitmap : public DisplayObject {
public:
    Bitmap() = default;
    explicit Bitmap(BitmapDataPtr data, bool smoothing = false) : bitmapData(std::move(data)), smoothing(smoothing) {}

    BitmapDataPtr bitmapData;
    bool smoothing = false;

    Rect contentBounds() const override;
    bool hitContent(Point local) const override;
    void renderContent(RenderContext& ctx) const override;
};

} // namespace rt
