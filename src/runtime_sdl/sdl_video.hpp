#pragma once
// The SDL backend of the display: a window with an accelerated renderer, or (headless) the
// software renderer drawing into a surface in memory. It composes the stage through the
// RenderTarget interface and turns SDL's mouse, touch, key and focus events into stage input.
#include <cstdint>
#include <memory>
#include <vector>
#include <string>

#include "runtime/bitmap.hpp"
#include "runtime/render.hpp"
#include "runtime/stage.hpp"

namespace rt::sdl {

class Video : public RenderTarget {
public:
    // A window of the size; null with a message when no window can be made.
    static std::unique_ptr<Video> createWindow(int width, int height, const std::string& title, std::string* error);
    // An in-memory frame of the size, drawn by SDL's software renderer; needs no display.
    static std::unique_ptr<Video> createHeadless(int width, int height, std::string* error);
    ~Video() override;
    Video(const Video&) = delete;
    Video& operator=(const Video&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    bool headless() const { return window_ == nullptr; }

    // Clears, renders the stage and everything on it, and shows the frame.
    void renderStage(const Stage& stage);
    // The composed frame (straight pixels in the BitmapData's premultiplied layout).
    BitmapDataPtr readPixels();

    void drawBitmap(const BitmapData& bmp, const Matrix& m, const ColorTransform& ct, bool smooth) override;
    bool composesScreen() const override { return true; }
    Rect visibleArea() const override { return {0, 0, static_cast<double>(width_), static_cast<double>(height_)}; }

    // Moves pending SDL events into the stage's input queue. False when the window was closed.
    bool pumpEvents(Stage& stage);

    // Textures uploaded so far (a raster that did not change is uploaded once).
    std::uint64_t uploads() const { return uploads_; }
    // Textures held now.
    std::size_t texturesHeld() const;
    // Bytes of the pixels of the textures held now.
    std::size_t textureBytes() const;
    // Frames a texture is kept after its raster was last drawn.
    static constexpr std::uint64_t kKeepTextureFrames = 90;
    // The software renderer draws a raster shown at another size from a texture stretched to
    // that size once, the same pixels as its own stretching on every frame (on by default;
    // off shows the renderer's own, for comparing).
    void setPrestretch(bool on) { prestretch_ = on; }

private:
    Video() = default;
    // The raster's texture, of the size it is drawn at (stretched once when that differs).
    void* textureFor(const BitmapData& bmp, int width, int height);
    // Destroys the textures not drawn for a while (their rasters upload again when shown).
    void dropUndrawnTextures();

    struct Texture;
    std::vector<std::weak_ptr<Texture>> textures_;  // every texture made, to sweep
    std::uint64_t frame_ = 0;                       // frames shown

    void* window_ = nullptr;    // SDL_Window
    void* renderer_ = nullptr;  // SDL_Renderer
    void* surface_ = nullptr;   // SDL_Surface (headless)
    int width_ = 0, height_ = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    std::uint64_t uploads_ = 0;
    bool sdlVideoInit_ = false;
    bool software_ = false;  // the renderer draws on the CPU
    bool prestretch_ = true;
};

// Maps an SDL scancode to the virtual-key code of a US keyboard (0 when it has none).
int virtualKeyFromScancode(int scancode);

// Keeps the window at a steady frame rate: waits out the rest of each frame.
class FramePacer {
public:
    explicit FramePacer(double fps);
    void wait();

private:
    double periodTicks_;
    double next_ = 0;
};

} // namespace rt::sdl
