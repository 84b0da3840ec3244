#pragma once
// Headings on the battle field. A rotation is in degrees: 0 faces up the screen (toward
// smaller y) and a positive rotation turns clockwise (screen y grows downward). A step of v
// along rotation r moves x by v * sin r and y by -v * cos r.
#include <cmath>
#include <numbers>

#include "runtime/display.hpp"

namespace combat {

class Geometry {
public:
    static double toRadians(double degrees) { return degrees * std::numbers::pi / 180.0; }

    // The signed angle between the heading of something at (px, py) turned by `rotation` and
    // the direction toward (x, y): the angle (0 to 180) is positive when the point lies to the
    // left of the heading, negative to its right, and 0 straight ahead, straight behind and on
    // the position itself. Its negation is the turn that faces the point.
    static double AngleBetween(double x, double y, double px, double py, double rotation) {
        const double r = toRadians(rotation);
        const double hx = 20 * std::sin(r), hy = -20 * std::cos(r);
        const double ax = x - px, ay = y - py;
        const double la = std::sqrt(ax * ax + ay * ay);
        const double lh = std::sqrt(hx * hx + hy * hy);
        if (la == 0 || lh == 0) return 0;  // on the position itself: no direction to face
        double c = (ax * hx + ay * hy) / (la * lh);
        if (c > 1) c = 1;
        if (c < -1) c = -1;
        const double angle = std::acos(c) * 180.0 / std::numbers::pi;
        const double cross = ax * hy - hx * ay;
        if (cross > 0) return angle;
        if (cross < 0) return -angle;
        return 0;
    }
    static double AngleBetween(double x, double y, const rt::DisplayObject& clip) {
        return AngleBetween(x, y, clip.x, clip.y, clip.rotation);
    }

    // The rotation that faces (x, y) from (px, py): 0 when the point lies straight above or
    // straight below, positive to the right, negative to the left.
    static double headingTo(double x, double y, double px, double py) { return -AngleBetween(x, y, px, py, 0); }

    // Turns the clip toward (x, y): at once when the turn needed is below maxTurn, else by
    // maxTurn toward it when it is more than 5 degrees off; within 5 degrees it keeps its
    // heading.
    static void pointTo(rt::DisplayObject& clip, int x, int y, double maxTurn) {
        const double d = -AngleBetween(x, y, clip);
        if (maxTurn > std::abs(d)) {
            clip.rotation += d;
        } else if (d > 5) {
            clip.rotation += maxTurn;
        } else if (d < -5) {
            clip.rotation -= maxTurn;
        }
    }
    // One homing step: turn toward (x, y), then move `speed` along the new heading (dir -1
    // moves backward).
    static void Track(int x, int y, rt::DisplayObject& clip, double speed, double maxTurn, int dir) {
        pointTo(clip, x, y, maxTurn);
        const double r = toRadians(clip.rotation);
        clip.x += dir * speed * std::sin(r);
        clip.y -= dir * speed * std::cos(r);
    }

    // One step of `speed` along the object's rotation.
    static void stepAlong(rt::DisplayObject& clip, double speed) {
        const double r = toRadians(clip.rotation);
        clip.x += speed * std::sin(r);
        clip.y -= speed * std::cos(r);
    }
};

} // namespace combat
