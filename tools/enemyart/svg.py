"""Small helpers for writing flat SVG art: colours and shape elements."""
import re


def _rgb(hexcol):
    h = hexcol.lstrip("#")
    return int(h[0:2], 16), int(h[2:4], 16), int(h[4:6], 16)


def _hex(r, g, b):
    clamp = lambda v: max(0, min(255, int(round(v))))
    return "#%02x%02x%02x" % (clamp(r), clamp(g), clamp(b))


def mix(a, b, t):
    """Colour a moved a share t toward colour b."""
    ra, ga, ba = _rgb(a)
    rb, gb, bb = _rgb(b)
    return _hex(ra + (rb - ra) * t, ga + (gb - ga) * t, ba + (bb - ba) * t)


def dark(c, t=0.35):
    return mix(c, "#000000", t)


def light(c, t=0.35):
    return mix(c, "#ffffff", t)


def outline_of(c):
    return mix(c, "#120e16", 0.78)


def num(v):
    """A number as short text: at most two decimals, no trailing zeros."""
    s = "%.2f" % v
    s = s.rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


def pts(points):
    return " ".join("%s,%s" % (num(x), num(y)) for x, y in points)


class Art:
    """One art piece being drawn: a list of elements in the piece's own units."""

    def __init__(self, outline, width=3.0):
        self.outline = outline
        self.width = width
        self.items = []

    def _style(self, fill, stroke, sw, extra=""):
        if stroke is None:
            stroke = self.outline
        if sw is None:
            sw = self.width
        s = ' fill="%s"' % (fill or "none")
        if stroke and stroke != "none" and sw > 0:
            s += ' stroke="%s" stroke-width="%s" stroke-linejoin="round" stroke-linecap="round"' % (stroke, num(sw))
        return s + extra

    def circle(self, cx, cy, r, fill, stroke=None, sw=None):
        self.items.append('<circle cx="%s" cy="%s" r="%s"%s/>' % (num(cx), num(cy), num(r), self._style(fill, stroke, sw)))

    def ellipse(self, cx, cy, rx, ry, fill, stroke=None, sw=None, rot=0):
        extra = ' transform="rotate(%s %s %s)"' % (num(rot), num(cx), num(cy)) if rot else ""
        self.items.append('<ellipse cx="%s" cy="%s" rx="%s" ry="%s"%s/>'
                          % (num(cx), num(cy), num(rx), num(ry), self._style(fill, stroke, sw, extra)))

    def rect(self, x, y, w, h, fill, r=0, stroke=None, sw=None, rot=0, rc=None):
        extra = ""
        if rot:
            cx, cy = rc if rc else (x + w / 2, y + h / 2)
            extra = ' transform="rotate(%s %s %s)"' % (num(rot), num(cx), num(cy))
        rr = ' rx="%s"' % num(r) if r else ""
        self.items.append('<rect x="%s" y="%s" width="%s" height="%s"%s%s/>'
                          % (num(x), num(y), num(w), num(h), rr, self._style(fill, stroke, sw, extra)))

    def poly(self, points, fill, stroke=None, sw=None):
        self.items.append('<polygon points="%s"%s/>' % (pts(points), self._style(fill, stroke, sw)))

    def line(self, points, color=None, sw=None):
        self.items.append('<polyline points="%s"%s/>' % (pts(points), self._style(None, color, sw)))

    def path(self, d, fill, stroke=None, sw=None):
        d = re.sub(r"-?\d+\.\d+(e-?\d+)?", lambda m: num(float(m.group(0))), d)
        self.items.append('<path d="%s"%s/>' % (d, self._style(fill, stroke, sw)))

    def svg(self, scale, box):
        """The whole file; box is (x, y, w, h) in unscaled units, scaled with the drawing."""
        x, y, w, h = box
        vb = "%s %s %s %s" % (num(x * scale), num(y * scale), num(w * scale), num(h * scale))
        body = "\n  ".join(self.items)
        return ('<svg xmlns="http://www.w3.org/2000/svg" viewBox="%s">\n<g transform="scale(%s)">\n  %s\n</g>\n</svg>\n'
                % (vb, num(scale), body))
