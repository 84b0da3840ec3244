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

    // The stored raster.
    int width() const { return width_; }
    int height() const { return height_; }

    // A raster may be the drawn part cut out of a larger picture that is transparent around it
    // (a captured frame, see trimmed): where the raster lies in that picture and the picture's
    // size. A raster made whole is its own picture: offset 0, 0 and its own size. Pixels are
    // read and written in picture coordinates; outside the stored part they read transparent.
    int offsetX() const { return offsetX_; }
    int offsetY() const { return offsetY_; }
    int pictureWidth() const { return pictureWidth_; }
    int pictureHeight() const { return pictureHeight_; }
    void setPlaceInPicture(int offsetX, int offsetY, int pictureWidth, int pictureHeight);
    // Makes this a fully transparent raster of the size, its own whole picture, keeping the
    // memory it already holds (a scratch raster drawn into again and again) unless that is
    // more than twice what the new size needs.
    void reset(int width, int height);
    // The pixels its memory holds now (at least width x height).
    std::size_t heldPixels() const { return pixels_.capacity(); }
    // The smallest raster that holds every pixel of this one that is not fully transparent,
    // placed in this raster's picture (a 1 x 1 transparent raster when every pixel is).
    std::shared_ptr<BitmapData> trimmed() const;
    // True when both hold the same pixels at the same place of pictures of the same size.
    bool samePicture(const BitmapData& other) const;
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
    // Colour-transformed copies of this raster exist (they are dropped with it).
    void noteColorCopies() const { hasColorCopies_ = true; }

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
    int offsetX_ = 0, offsetY_ = 0;
    int pictureWidth_, pictureHeight_;
    std::vector<std::uint32_t> pixels_;
    mutable bool hasColorCopies_ = false;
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
