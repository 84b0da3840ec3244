#pragma once
// Vector drawing: a list of drawing commands painted with Cairo, as filled and stroked paths.
#include <cstdint>
#include <vector>

#include "runtime/display.hpp"
#include "runtime/render.hpp"

namespace rt {

class Graphics {
public:
    void clear();
    // Colours are 0xRRGGBB with a separate alpha in 0..1.
    void beginFill(std::uint32_t rgb, double alpha = 1);
    void endFill();
    // A thickness of 0 or less turns strokes off.
    void lineStyle(double thickness, std::uint32_t rgb = 0, double alpha = 1);
    void moveTo(double x, double y);
    void lineTo(double x, double y);
    void curveTo(double cx, double cy, double x, double y);
    void cubicCurveTo(double c1x, double c1y, double c2x, double c2y, double x, double y);
    void drawRect(double x, double y, double w, double h);
    void drawRoundRect(double x, double y, double w, double h, double ellipseW, double ellipseH = -1);
    void drawCircle(double x, double y, double r);
    void drawEllipse(double x, double y, double w, double h);

    bool empty() const { return cmds_.empty(); }
    std::uint64_t version() const { return version_; }
    // Drawn area, strokes included.
    Rect bounds() const;
    bool hit(Point p) const;
    void paint(cairo_t* cr) const;

private:
    enum class Op : std::uint8_t { Fill, EndFill, Line, Move, LineTo, Curve, Cubic, Rect, RoundRect, Ellipse };
    struct Cmd {
        Op op;
        double v[6];
        std::uint32_t rgb;
    };
    void push(Cmd c);
    void replay(cairo_t* cr, bool forHit, Point p, bool* hitOut, Rect* boundsOut) const;
    std::vector<Cmd> cmds_;
    std::uint64_t version_ = 1;
    mutable bool boundsValid_ = false;
    mutable Rect bounds_;
};

// Adds vector drawing of its own to a display object kind; the drawing lies below children.
template <class Base>
class WithGraphics : public Base {
public:
    Graphics& graphics() { return graphics_; }
    const Graphics& graphics() const { return graphics_; }
    Rect contentBounds() const override { return graphics_.bounds(); }
    bool hitContent(Point local) const override { return graphics_.hit(local); }
    void renderContent(RenderContext& ctx) const override {
        if (graphics_.empty()) return;
        cache_.draw(ctx, graphics_.version(), graphics_.bounds(), [this](cairo_t* cr) { graphics_.paint(cr); });
    }
    void planContent(const RenderContext& ctx, std::vector<RasterJob>& jobs) const override {
        if (graphics_.empty()) return;
        cache_.plan(ctx, graphics_.version(), graphics_.bounds(), [this](cairo_t* cr) { graphics_.paint(cr); }, nullptr, jobs);
    }

private:
    Graphics graphics_;
    VectorCache cache_;
};

// A display object that only draws.
class Shape : public WithGraphics<DisplayObject> {};

// A container with drawing of its own, below its children.
class DrawnSprite : public WithGraphics<Sprite> {};

} // namespace rt
