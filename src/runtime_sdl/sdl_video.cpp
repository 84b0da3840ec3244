#include "runtime_sdl/sdl_video.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "runtime/filters.hpp"
#include "runtime/trace.hpp"

namespace rt::sdl {
namespace {
SDL_Renderer* R(void* p) { return static_cast<SDL_Renderer*>(p); }

// SDL blends straight alpha; our rasters are premultiplied, so they are converted on upload
// (otherwise every soft edge gets a dark fringe). `out` holds rows of `pitch` bytes.
void unpremultiplyInto(const BitmapData& bmp, std::uint32_t* out, int pitch) {
    const std::uint32_t* src = bmp.data();
    for (int y = 0; y < bmp.height(); ++y) {
        std::uint32_t* row = reinterpret_cast<std::uint32_t*>(reinterpret_cast<unsigned char*>(out) + static_cast<std::ptrdiff_t>(y) * pitch);
        for (int x = 0; x < bmp.width(); ++x) {
            std::uint32_t p = *src++;
            std::uint32_t a = p >> 24;
            if (a == 255 || a == 0) {
                row[x] = a == 0 ? 0 : p;
                continue;
            }
            auto ch = [&](int s) { return std::min<std::uint32_t>(255, (((p >> s) & 0xFF) * 255 + a / 2) / a); };
            row[x] = (a << 24) | (ch(16) << 16) | (ch(8) << 8) | ch(0);
        }
    }
}

// The raster's straight pixels at `width` x `height` into rows of `pitch` bytes: stretched
// (linear) where the size differs, as the software renderer stretches a texture it draws
// scaled, but once per raster instead of on every frame it is drawn.
bool straightPixelsInto(const BitmapData& bmp, int width, int height, void* out, int pitch) {
    if (width == bmp.width() && height == bmp.height()) {
        unpremultiplyInto(bmp, static_cast<std::uint32_t*>(out), pitch);
        return true;
    }
    // Every pixel is written: no need to clear it first.
    std::unique_ptr<std::uint32_t[]> straight(new std::uint32_t[static_cast<std::size_t>(bmp.width()) * static_cast<std::size_t>(bmp.height())]);
    unpremultiplyInto(bmp, straight.get(), bmp.stride());
    SDL_Surface* src = SDL_CreateRGBSurfaceWithFormatFrom(straight.get(), bmp.width(), bmp.height(), 32, bmp.stride(),
                                                          SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* dst = SDL_CreateRGBSurfaceWithFormatFrom(out, width, height, 32, pitch, SDL_PIXELFORMAT_ARGB8888);
    const bool ok = src && dst && SDL_SoftStretchLinear(src, nullptr, dst, nullptr) == 0;
    if (!ok) trace(std::string("stretching a texture failed: ") + SDL_GetError());
    SDL_FreeSurface(dst);
    SDL_FreeSurface(src);
    return ok;
}

Uint8 unit(double v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0, 1.0) * 255)); }

// SDL's drivers that draw into memory only: a window "opened" on them is never seen.
bool showsNothing(const std::string& driver) { return driver == "offscreen" || driver == "dummy" || driver == "evdev"; }

bool hasText(const char* v) { return v && *v; }

// Starts SDL's video on a driver that can show a window. A driver named by SDL_VIDEODRIVER is
// taken as it is (the tests ask for "dummy"); otherwise SDL would fall back to its offscreen
// driver where there is no display, and the game would run unseen, so only the drivers of a
// real display are tried, in SDL's order.
bool startVideo(std::string* error) {
    if (hasText(SDL_getenv("SDL_VIDEODRIVER"))) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return true;
        if (error) *error = std::string("cannot start the video system: ") + SDL_GetError();
        return false;
    }
    std::string tried;
    for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
        const std::string driver = SDL_GetVideoDriver(i);
        if (showsNothing(driver)) continue;
        // Without a runtime folder a Wayland display cannot be reached (and its library says so
        // on the console).
        const char* wayland = SDL_getenv("WAYLAND_DISPLAY");
        if (driver == "wayland" && !hasText(SDL_getenv("XDG_RUNTIME_DIR")) && !(hasText(wayland) && wayland[0] == '/'))
            continue;
        SDL_SetHint(SDL_HINT_VIDEODRIVER, driver.c_str());
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return true;
        tried += (tried.empty() ? "" : ", ") + driver;
    }
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    if (error)
        *error = "no display to show the window on (tried: " + (tried.empty() ? std::string("none") : tried) +
                 "); run with --headless to play without a window";
    return false;
}
} // namespace

std::unique_ptr<Video> Video::createWindow(int width, int height, const std::string& title, std::string* error) {
    if (!startVideo(error)) return nullptr;
    if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0) {
        if (error) *error = std::string("cannot start the event system: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    std::unique_ptr<Video> v(new Video());
    v->sdlVideoInit_ = true;
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
    SDL_Window* w = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, SDL_WINDOW_SHOWN);
    if (!w) {
        if (error) *error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    v->window_ = w;
    SDL_Renderer* r = SDL_CreateRenderer(w, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!r) r = SDL_CreateRenderer(w, -1, SDL_RENDERER_SOFTWARE);
    if (!r) {
        if (error) *error = std::string("cannot create a renderer: ") + SDL_GetError();
        return nullptr;
    }
    v->renderer_ = r;
    SDL_RendererInfo info{};
    v->software_ = SDL_GetRendererInfo(r, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    SDL_GetWindowSize(w, &v->width_, &v->height_);
    SDL_RenderSetLogicalSize(r, v->width_, v->height_);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    return v;
}

std::unique_ptr<Video> Video::createHeadless(int width, int height, std::string* error) {
    std::unique_ptr<Video> v(new Video());
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) {
        if (error) *error = std::string("cannot create the frame surface: ") + SDL_GetError();
        return nullptr;
    }
    v->surface_ = s;
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(s);
    if (!r) {
        if (error) *error = std::string("cannot create the software renderer: ") + SDL_GetError();
        return nullptr;
    }
    v->renderer_ = r;
    v->software_ = true;
    v->width_ = width;
    v->height_ = height;
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    return v;
}

Video::~Video() {
    *alive_ = false;  // textures die with the renderer
    if (renderer_) SDL_DestroyRenderer(R(renderer_));
    if (surface_) SDL_FreeSurface(static_cast<SDL_Surface*>(surface_));
    if (window_) SDL_DestroyWindow(static_cast<SDL_Window*>(window_));
    if (sdlVideoInit_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

// A texture of a raster, held by the raster's slot and listed by the video to be swept: a
// texture whose raster was not drawn lately is destroyed (the software renderer keeps a full
// copy of every raster it holds a texture of) and made again when the raster is shown.
struct Video::Texture {
    SDL_Texture* texture = nullptr;
    std::uint64_t lastUse = 0;
    bool listed = false;  // in the video's list
    std::weak_ptr<bool> alive;
    ~Texture() {
        if (auto a = alive.lock(); a && *a && texture) SDL_DestroyTexture(texture);
    }
};

std::size_t Video::texturesHeld() const {
    return static_cast<std::size_t>(std::count_if(textures_.begin(), textures_.end(), [](const auto& w) {
        auto t = w.lock();
        return t && t->texture;
    }));
}

std::size_t Video::textureBytes() const {
    std::size_t bytes = 0;
    for (const auto& w : textures_) {
        auto t = w.lock();
        int width = 0, height = 0;
        if (t && t->texture && SDL_QueryTexture(t->texture, nullptr, nullptr, &width, &height) == 0)
            bytes += static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
    }
    return bytes;
}

void Video::dropUndrawnTextures() {
    std::erase_if(textures_, [this](const std::weak_ptr<Texture>& w) {
        auto t = w.lock();
        if (!t) return true;
        if (t->texture && frame_ - t->lastUse <= kKeepTextureFrames) return false;
        if (t->texture) SDL_DestroyTexture(t->texture);
        t->texture = nullptr;
        t->listed = false;
        return true;
    });
}

void* Video::textureFor(const BitmapData& bmp, int width, int height) {
    auto& slot = bmp.textureSlot();
    if (slot.owner != this || !slot.texture) {
        auto made = std::make_shared<Texture>();
        made->alive = alive_;
        slot.texture = made;
        slot.owner = this;
    }
    auto* held = static_cast<Texture*>(slot.texture.get());
    held->lastUse = frame_;
    SDL_Texture* tex = held->texture;
    if (tex) {
        int w = 0, h = 0;
        SDL_QueryTexture(tex, nullptr, nullptr, &w, &h);
        if (w != width || h != height) {
            SDL_DestroyTexture(tex);
            held->texture = tex = nullptr;
        } else if (slot.version == bmp.version()) {
            return tex;
        }
    }
    if (!tex) {
        // The software renderer lets a streaming texture be filled in place (no copy on the
        // side); the others keep a copy of what a streaming texture was last filled with.
        tex = SDL_CreateTexture(R(renderer_), SDL_PIXELFORMAT_ARGB8888,
                                software_ ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC, width, height);
        if (!tex) {
            trace(std::string("texture creation failed: ") + SDL_GetError());
            return nullptr;
        }
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
        held->texture = tex;
        if (!held->listed) textures_.push_back(std::static_pointer_cast<Texture>(slot.texture));
        held->listed = true;
    }
    void* pixels = nullptr;
    int pitch = 0;
    if (software_ && SDL_LockTexture(tex, nullptr, &pixels, &pitch) == 0) {
        straightPixelsInto(bmp, width, height, pixels, pitch);
        SDL_UnlockTexture(tex);
    } else {
        std::unique_ptr<std::uint32_t[]> straight(new std::uint32_t[static_cast<std::size_t>(width) * static_cast<std::size_t>(height)]);
        if (straightPixelsInto(bmp, width, height, straight.get(), width * 4)) SDL_UpdateTexture(tex, nullptr, straight.get(), width * 4);
    }
    slot.version = bmp.version();
    ++uploads_;
    return tex;
}

void Video::drawBitmap(const BitmapData& source, const Matrix& m, const ColorTransform& colour, bool smooth) {
    // Texture modulation only scales channels down; offsets and gains above 1 draw a recoloured
    // copy, which is kept (with its texture) while the raster and the transform stay the same.
    const bool recolour = colour.hasOffsets() || colour.redMultiplier > 1 || colour.greenMultiplier > 1 ||
                          colour.blueMultiplier > 1 || colour.alphaMultiplier > 1;
    const BitmapData& bmp = recolour ? colorTransformed(source, colour) : source;
    const ColorTransform ct = recolour ? ColorTransform{} : colour;
    const double w = bmp.width(), h = bmp.height();
    const double det = m.determinant();
    if (std::fabs(det) < 1e-12) return;
    // Mirrored: draw through m * mirror(x) with a horizontal flip, so the rest has det > 0.
    Matrix mm = det < 0 ? m * Matrix::scaling(-1, 1) : m;
    const double sx = std::hypot(mm.a, mm.b);
    const double sy = mm.determinant() / sx;
    const bool skewed = std::fabs(mm.a * mm.c + mm.b * mm.d) > 1e-9 * (sx * sy + 1);
    const double angle = skewed ? 0 : std::atan2(mm.b, mm.a) * 180.0 / M_PI;
    const SDL_RendererFlip flip = det < 0 ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE;
    Point centre = m.apply({w / 2, h / 2});
    SDL_FRect dst{static_cast<float>(centre.x - w * sx / 2), static_cast<float>(centre.y - h * sy / 2),
                  static_cast<float>(w * sx), static_cast<float>(h * sy)};
    // An upright copy that the software renderer would stretch (linear) draws a texture
    // stretched to its size beforehand: the same pixels, without stretching on every frame.
    const bool upright = !skewed && std::fabs(angle) < 1e-9 && flip == SDL_FLIP_NONE;
    const bool prestretch = software_ && prestretch_ && smooth && upright && static_cast<int>(dst.w) > 0 && static_cast<int>(dst.h) > 0;
    auto* tex = static_cast<SDL_Texture*>(prestretch ? textureFor(bmp, static_cast<int>(dst.w), static_cast<int>(dst.h))
                                                     : textureFor(bmp, bmp.width(), bmp.height()));
    if (!tex) return;
    SDL_SetTextureColorMod(tex, unit(ct.redMultiplier), unit(ct.greenMultiplier), unit(ct.blueMultiplier));
    SDL_SetTextureAlphaMod(tex, unit(ct.alphaMultiplier));
    SDL_SetTextureScaleMode(tex, smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    if (skewed) {
        // Any other affine transform: two textured triangles.
        Point p[4] = {m.apply({0, 0}), m.apply({w, 0}), m.apply({w, h}), m.apply({0, h})};
        SDL_Color col{unit(ct.redMultiplier), unit(ct.greenMultiplier), unit(ct.blueMultiplier), unit(ct.alphaMultiplier)};
        SDL_Vertex v[4];
        const float uv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        for (int i = 0; i < 4; ++i)
            v[i] = {{static_cast<float>(p[i].x), static_cast<float>(p[i].y)}, col, {uv[i][0], uv[i][1]}};
        const int idx[6] = {0, 1, 2, 0, 2, 3};
        SDL_RenderGeometry(R(renderer_), tex, v, 4, idx, 6);
        return;
    }
    if (upright) SDL_RenderCopyF(R(renderer_), tex, nullptr, &dst);
    else SDL_RenderCopyExF(R(renderer_), tex, nullptr, &dst, angle, nullptr, flip);
}

void Video::renderStage(const Stage& stage) {
    std::uint32_t c = stage.backgroundColor;
    SDL_SetRenderDrawColor(R(renderer_), (c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF, 255);
    SDL_RenderClear(R(renderer_));
    // The stage is drawn into its area of the window, and nothing of it outside.
    const SDL_Rect area{stage.originX(), stage.originY(), stage.stageWidth(), stage.stageHeight()};
    const SDL_Rect clip{0, 0, area.w, area.h};
    SDL_RenderSetViewport(R(renderer_), &area);
    SDL_RenderSetClipRect(R(renderer_), &clip);
    prepareFrame(stage, *this);
    renderDisplayList(stage, *this);
    SDL_RenderSetClipRect(R(renderer_), nullptr);
    SDL_RenderSetViewport(R(renderer_), nullptr);
    SDL_RenderPresent(R(renderer_));
    endFrame();
    if (++frame_ % 30 == 0) dropUndrawnTextures();
}

BitmapDataPtr Video::readPixels() {
    auto out = std::make_shared<BitmapData>(width_, height_);
    SDL_RenderFlush(R(renderer_));
    if (SDL_RenderReadPixels(R(renderer_), nullptr, SDL_PIXELFORMAT_ARGB8888, out->data(), out->stride()) != 0) {
        trace(std::string("reading the frame failed: ") + SDL_GetError());
        return out;
    }
    // The frame is opaque, so it is already in premultiplied form.
    std::uint32_t* p = out->data();
    for (int i = 0, n = width_ * height_; i < n; ++i) p[i] |= 0xFF000000u;
    out->markChanged();
    return out;
}

bool Video::pumpEvents(Stage& stage) {
    bool open = true;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
        case SDL_QUIT: open = false; break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button == SDL_BUTTON_LEFT) stage.queuePointer(PointerAction::Press, e.button.x, e.button.y);
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT) stage.queuePointer(PointerAction::Release, e.button.x, e.button.y);
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.state & SDL_BUTTON_LMASK) stage.queuePointer(PointerAction::Move, e.motion.x, e.motion.y);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            if (e.key.repeat) break;
            int vk = virtualKeyFromScancode(e.key.keysym.scancode);
            if (vk) stage.queueKey(e.type == SDL_KEYDOWN, vk);
            break;
        }
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) stage.queueActivation(false);
            else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) stage.queueActivation(true);
            break;
        default: break;
        }
    }
    return open;
}

int virtualKeyFromScancode(int sc) {
    if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z) return 'A' + (sc - SDL_SCANCODE_A);
    if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9) return '1' + (sc - SDL_SCANCODE_1);
    if (sc == SDL_SCANCODE_0) return '0';
    if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F12) return 112 + (sc - SDL_SCANCODE_F1);
    if (sc >= SDL_SCANCODE_KP_1 && sc <= SDL_SCANCODE_KP_9) return 97 + (sc - SDL_SCANCODE_KP_1);
    switch (sc) {
    case SDL_SCANCODE_KP_0: return 96;
    case SDL_SCANCODE_RETURN: case SDL_SCANCODE_KP_ENTER: return 13;
    case SDL_SCANCODE_ESCAPE: return 27;
    case SDL_SCANCODE_BACKSPACE: return 8;
    case SDL_SCANCODE_TAB: return 9;
    case SDL_SCANCODE_SPACE: return 32;
    case SDL_SCANCODE_PAGEUP: return 33;
    case SDL_SCANCODE_PAGEDOWN: return 34;
    case SDL_SCANCODE_END: return 35;
    case SDL_SCANCODE_HOME: return 36;
    case SDL_SCANCODE_LEFT: return 37;
    case SDL_SCANCODE_UP: return 38;
    case SDL_SCANCODE_RIGHT: return 39;
    case SDL_SCANCODE_DOWN: return 40;
    case SDL_SCANCODE_INSERT: return 45;
    case SDL_SCANCODE_DELETE: return 46;
    case SDL_SCANCODE_LSHIFT: case SDL_SCANCODE_RSHIFT: return 16;
    case SDL_SCANCODE_LCTRL: case SDL_SCANCODE_RCTRL: return 17;
    case SDL_SCANCODE_LALT: case SDL_SCANCODE_RALT: return 18;
    case SDL_SCANCODE_CAPSLOCK: return 20;
    case SDL_SCANCODE_KP_MULTIPLY: return 106;
    case SDL_SCANCODE_KP_PLUS: return 107;
    case SDL_SCANCODE_KP_MINUS: return 109;
    case SDL_SCANCODE_KP_PERIOD: return 110;
    case SDL_SCANCODE_KP_DIVIDE: return 111;
    case SDL_SCANCODE_SEMICOLON: return 186;
    case SDL_SCANCODE_EQUALS: return 187;
    case SDL_SCANCODE_COMMA: return 188;
    case SDL_SCANCODE_MINUS: return 189;
    case SDL_SCANCODE_PERIOD: return 190;
    case SDL_SCANCODE_SLASH: return 191;
    case SDL_SCANCODE_GRAVE: return 192;
    case SDL_SCANCODE_LEFTBRACKET: return 219;
    case SDL_SCANCODE_BACKSLASH: return 220;
    case SDL_SCANCODE_RIGHTBRACKET: return 221;
    case SDL_SCANCODE_APOSTROPHE: return 222;
    default: return 0;
    }
}

FramePacer::FramePacer(double fps) : periodTicks_(static_cast<double>(SDL_GetPerformanceFrequency()) / fps) {}

void FramePacer::wait() {
    double now = static_cast<double>(SDL_GetPerformanceCounter());
    if (next_ == 0) next_ = now;
    next_ += periodTicks_;
    if (next_ < now - periodTicks_) next_ = now;  // fell behind: do not rush to catch up
    double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    while (true) {
        now = static_cast<double>(SDL_GetPerformanceCounter());
        double left = (next_ - now) / freq * 1000.0;
        if (left <= 0) break;
        SDL_Delay(left > 2 ? static_cast<Uint32>(left - 1) : 0);
    }
}

} // namespace rt::sdl
