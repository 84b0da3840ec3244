/*
 * Records drawing calls as a list of commands and replays them through cairo to paint, to hit test
 * a point or to measure bounds. The three uses share one replay, so what is hit and measured
 * follows the same paths that are painted. Each edit goes through push() or clear(), which raise
 * the version and drop the cached bounds. hit() asks bounds() first and replays the list only for
 * points inside them.
 */
#include "runtime/shape.hpp"

#include <cairo.h>

#include <cmath>

namespace rt {
namespace {
// Splits 0xRRGGBB into cairo's 0 to 1 range: 0xFF8000 gives 1.0, about 0.502 and 0.
void setRgb(cairo_t* cr, std::uint32_t rgb, double alpha) {
    cairo_set_source_rgba(cr, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0, alpha);
}

// A 1x1 surface whose context measures paths and hit tests them.
cairo_t* measuringContext() {
    // The surface is made once and kept, while each call creates a new context that the caller
    // must destroy. One pixel is enough because cairo's extents and hit tests ignore the surface
    // size.
    static cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
    return cairo_create(s);
}
} // namespace

void Graphics::push(Cmd c) {
    cmds_.push_back(c);
    ++version_;
    boundsValid_ = false;
}

void Graphics::clear() {
    cmds_.clear();
    // The version rises here too instead of returning to zero, so a cleared drawing never repeats
    // an earlier number.
    ++version_;
    boundsValid_ = false;
}
void Graphics::beginFill(std::uint32_t rgb, double alpha) { push({Op::Fill, {alpha}, rgb}); }
void Graphics::endFill() { push({Op::EndFill, {}, 0}); }
void Graphics::lineStyle(double thickness, std::uint32_t rgb, double alpha) { push({Op::Line, {thickness, alpha}, rgb}); }
void Graphics::moveTo(double x, double y) { push({Op::Move, {x, y}, 0}); }
void Graphics::lineTo(double x, double y) { push({Op::LineTo, {x, y}, 0}); }
void Graphics::curveTo(double cx, double cy, double x, double y) { push({Op::Curve, {cx, cy, x, y}, 0}); }
void Graphics::cubicCurveTo(double c1x, double c1y, double c2x, double c2y, double x, double y) {
    push({Op::Cubic, {c1x, c1y, c2x, c2y, x, y}, 0});
}
void Graphics::drawRect(double x, double y, double w, double h) { push({Op::Rect, {x, y, w, h}, 0}); }
void Graphics::drawRoundRect(double x, double y, double w, double h, double ew, double eh) {
    // A negative eh stands for "same as ew".
    push({Op::RoundRect, {x, y, w, h, ew, eh < 0 ? ew : eh}, 0});
}
// Stored as the enclosing box: centre (10, 10) with radius 5 becomes x 5, y 5, width 10, height
// 10.
void Graphics::drawCircle(double x, double y, double r) { push({Op::Ellipse, {x - r, y - r, 2 * r, 2 * r}, 0}); }
void Graphics::drawEllipse(double x, double y, double w, double h) { push({Op::Ellipse, {x, y, w, h}, 0}); }

// Replays the commands. Paths are filled (even-odd, as authored art expects) and stroked when
// the fill ends, when a new fill or line style starts, and at the end. In hit mode nothing is
// painted: the point is tested against each path instead.
void Graphics::replay(cairo_t* cr, bool forHit, Point p, bool* hitOut, Rect* boundsOut) const {
    bool fillOn = false, lineOn = false;
    std::uint32_t fillRgb = 0, lineRgb = 0;
    double fillA = 1, lineA = 1, lineW = 0;
    double cx = 0, cy = 0;
    bool pathOpen = false;
    // Shapes drawn within one fill share a path, so under this rule a rectangle inside another one
    // leaves a hole.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    auto flush = [&]() {
        // Only drawn segments and shapes set pathOpen, so a lone moveTo neither paints nor adds to
        // the bounds.
        if (!pathOpen) return;
        if (forHit && hitOut) {
            // The comma expression sets the width first because cairo_in_stroke tests against the
            // context's current line width. The result is only ever set to true, so one matching
            // path is enough.
            if ((fillOn && cairo_in_fill(cr, p.x, p.y)) || (lineOn && (cairo_set_line_width(cr, lineW), cairo_in_stroke(cr, p.x, p.y))))
                *hitOut = true;
        } else if (forHit && boundsOut) {
            double x1, y1, x2, y2;
            if (fillOn) {
                cairo_fill_extents(cr, &x1, &y1, &x2, &y2);
                *boundsOut = boundsOut->united({x1, y1, x2 - x1, y2 - y1});
            }
            if (lineOn) {
                cairo_set_line_width(cr, lineW);
                cairo_stroke_extents(cr, &x1, &y1, &x2, &y2);
                *boundsOut = boundsOut->united({x1, y1, x2 - x1, y2 - y1});
            }
        } else {
            if (fillOn) {
                setRgb(cr, fillRgb, fillA);
                // The preserve call keeps the path for the stroke, which then lies on top of the
                // fill.
                cairo_fill_preserve(cr);
            }
            if (lineOn) {
                setRgb(cr, lineRgb, lineA);
                cairo_set_line_width(cr, lineW);
                cairo_stroke_preserve(cr);
            }
        }
        cairo_new_path(cr);
        pathOpen = false;
    };
    for (const Cmd& c : cmds_) {
        switch (c.op) {
        case Op::Fill:
            flush();
            fillOn = true;
            fillRgb = c.rgb;
            fillA = c.v[0];
            break;
        case Op::EndFill:
            flush();
            fillOn = false;
            break;
        case Op::Line:
            flush();
            // A thickness of 0 or less turns the line off.
            lineOn = c.v[0] > 0;
            lineW = c.v[0];
            lineRgb = c.rgb;
            lineA = c.v[1];
            break;
        case Op::Move:
            // Earlier segments stay in the path, so one fill can hold several separate outlines.
            cairo_move_to(cr, c.v[0], c.v[1]);
            cx = c.v[0];
            cy = c.v[1];
            break;
        case Op::LineTo:
            // A flush discards cairo's current point. The pen position kept in cx and cy lets the
            // line continue from where the last one ended.
            if (!cairo_has_current_point(cr)) cairo_move_to(cr, cx, cy);
            cairo_line_to(cr, c.v[0], c.v[1]);
            cx = c.v[0];
            cy = c.v[1];
            pathOpen = true;
            break;
        case Op::Curve: {
            if (!cairo_has_current_point(cr)) cairo_move_to(cr, cx, cy);
            // A quadratic segment as the equivalent cubic.
            double x0 = cx, y0 = cy;
            // Each control point lies two thirds of the way from an end to the quadratic one. From
            // (0, 0) by (3, 3) to (6, 0), they are (2, 2) and (4, 2).
            cairo_curve_to(cr, x0 + 2.0 / 3 * (c.v[0] - x0), y0 + 2.0 / 3 * (c.v[1] - y0), c.v[2] + 2.0 / 3 * (c.v[0] - c.v[2]),
                           c.v[3] + 2.0 / 3 * (c.v[1] - c.v[3]), c.v[2], c.v[3]);
            cx = c.v[2];
            cy = c.v[3];
            pathOpen = true;
            break;
        }
        case Op::Cubic:
            if (!cairo_has_current_point(cr)) cairo_move_to(cr, cx, cy);
            cairo_curve_to(cr, c.v[0], c.v[1], c.v[2], c.v[3], c.v[4], c.v[5]);
            cx = c.v[4];
            cy = c.v[5];
            pathOpen = true;
            break;
        case Op::Rect:
            cairo_new_sub_path(cr);
            cairo_rectangle(cr, c.v[0], c.v[1], c.v[2], c.v[3]);
            pathOpen = true;
            break;
        case Op::RoundRect: {
            double x = c.v[0], y = c.v[1], w = c.v[2], h = c.v[3];
            // The stored values are full corner widths and heights, hence the halving; the cap at
            // half a side keeps opposite corners from overlapping.
            double rx = std::min(c.v[4] / 2, w / 2), ry = std::min(c.v[5] / 2, h / 2);
            cairo_new_sub_path(cr);
            if (rx <= 0 || ry <= 0) {
                cairo_rectangle(cr, x, y, w, h);
            } else {
                cairo_save(cr);
                cairo_translate(cr, x, y);
                cairo_scale(cr, rx, ry);
                // In this scaled space each corner is a circle of radius 1. With w 100 and rx 10,
                // W is 10 and the right-hand arcs centre on 9.
                double W = w / rx, H = h / ry;
                cairo_arc(cr, W - 1, 1, 1, -M_PI / 2, 0);
                cairo_arc(cr, W - 1, H - 1, 1, 0, M_PI / 2);
                cairo_arc(cr, 1, H - 1, 1, M_PI / 2, M_PI);
                cairo_arc(cr, 1, 1, 1, M_PI, 3 * M_PI / 2);
                cairo_close_path(cr);
                // The path survives the restore, but the scale does not, so a later stroke keeps
                // an even width all round.
                cairo_restore(cr);
            }
            pathOpen = true;
            break;
        }
        case Op::Ellipse: {
            double w = c.v[2], h = c.v[3];
            // A zero size would also give a scale that cannot be inverted, which puts the cairo
            // context into an error state.
            if (w <= 0 || h <= 0) break;
            cairo_new_sub_path(cr);
            cairo_save(cr);
            cairo_translate(cr, c.v[0] + w / 2, c.v[1] + h / 2);
            cairo_scale(cr, w / 2, h / 2);
            cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
            cairo_close_path(cr);
            cairo_restore(cr);
            pathOpen = true;
            break;
        }
        }
    }
    // Paints or measures a last path that no endFill closed.
    flush();
}

void Graphics::paint(cairo_t* cr) const { replay(cr, false, {}, nullptr, nullptr); }

bool Graphics::hit(Point p) const {
    if (cmds_.empty()) return false;
    Rect b = bounds();
    // The bounds include the stroke width, so this quick test does not cut off points on a thick
    // outline.
    if (!b.contains(p)) return false;
    cairo_t* cr = measuringContext();
    bool h = false;
    replay(cr, true, p, &h, nullptr);
    cairo_destroy(cr);
    return h;
}

Rect Graphics::bounds() const {
    if (boundsValid_) return bounds_;
    // Starts from an empty rectangle because replay only ever extends what it is given.
    bounds_ = {};
    if (!cmds_.empty()) {
        cairo_t* cr = measuringContext();
        replay(cr, true, {}, nullptr, &bounds_);
        cairo_destroy(cr);
    }
    // Set for an empty drawing as well, so repeated calls return at once until the next edit.
    boundsValid_ = true;
    return bounds_;
}

} // namespace rt
