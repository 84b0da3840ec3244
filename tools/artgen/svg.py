"""Small helpers that write flat SVG art pieces: shapes with a dark outline and simple
gradients. Every number goes through fmt() so the output is the same on every run."""

OUT = "#2b1e16"   # the outline colour of every piece
SW = 2.5          # outline width: never thinner than 2 units


def fmt(v):
    if isinstance(v, str):
        return v
    s = f"{float(v):.2f}".rstrip("0").rstrip(".")
    return "0" if s in ("-0", "", "-") else s


def _attrs(fill=None, stroke=OUT, sw=SW, opacity=None, extra=None, fill_opacity=None):
    out = []
    if fill is not None:
        out.append(f'fill="{fill}"')
    if fill_opacity is not None:
        out.append(f'fill-opacity="{fmt(fill_opacity)}"')
    if stroke:
        out.append(f'stroke="{stroke}" stroke-width="{fmt(sw)}" stroke-linejoin="round" stroke-linecap="round"')
    if opacity is not None:
        out.append(f'opacity="{fmt(opacity)}"')
    if extra:
        out.append(extra)
    return " ".join(out)


def path(d, fill="none", stroke=OUT, sw=SW, opacity=None):
    return f'<path d="{d}" {_attrs(fill, stroke, sw, opacity)}/>'


def circle(cx, cy, r, fill, stroke=OUT, sw=SW, opacity=None):
    return f'<circle cx="{fmt(cx)}" cy="{fmt(cy)}" r="{fmt(r)}" {_attrs(fill, stroke, sw, opacity)}/>'


def ellipse(cx, cy, rx, ry, fill, stroke=OUT, sw=SW, opacity=None):
    return (f'<ellipse cx="{fmt(cx)}" cy="{fmt(cy)}" rx="{fmt(rx)}" ry="{fmt(ry)}" '
            f'{_attrs(fill, stroke, sw, opacity)}/>')


def rect(x, y, w, h, fill, rx=0, stroke=OUT, sw=SW, opacity=None, fill_opacity=None):
    r = f' rx="{fmt(rx)}"' if rx else ""
    return (f'<rect x="{fmt(x)}" y="{fmt(y)}" width="{fmt(w)}" height="{fmt(h)}"{r} '
            f'{_attrs(fill, stroke, sw, opacity, fill_opacity=fill_opacity)}/>')


def poly(points, fill, stroke=OUT, sw=SW, opacity=None):
    pts = " ".join(f"{fmt(x)},{fmt(y)}" for x, y in points)
    return f'<polygon points="{pts}" {_attrs(fill, stroke, sw, opacity)}/>'


def line(x1, y1, x2, y2, stroke=OUT, sw=SW, opacity=None):
    return (f'<line x1="{fmt(x1)}" y1="{fmt(y1)}" x2="{fmt(x2)}" y2="{fmt(y2)}" '
            f'{_attrs(None, stroke, sw, opacity)}/>')


def group(body, transform=None, opacity=None):
    t = f' transform="{transform}"' if transform else ""
    o = f' opacity="{fmt(opacity)}"' if opacity is not None else ""
    return f"<g{t}{o}>{''.join(body) if isinstance(body, list) else body}</g>"


def radial(gid, stops, cx=0.5, cy=0.5, r=0.5):
    s = "".join(f'<stop offset="{fmt(o)}" stop-color="{c}" stop-opacity="{fmt(a)}"/>' for o, c, a in stops)
    return f'<radialGradient id="{gid}" cx="{fmt(cx)}" cy="{fmt(cy)}" r="{fmt(r)}">{s}</radialGradient>'


def linear(gid, stops, x1=0, y1=0, x2=0, y2=1):
    s = "".join(f'<stop offset="{fmt(o)}" stop-color="{c}" stop-opacity="{fmt(a)}"/>' for o, c, a in stops)
    return (f'<linearGradient id="{gid}" x1="{fmt(x1)}" y1="{fmt(y1)}" x2="{fmt(x2)}" y2="{fmt(y2)}">'
            f"{s}</linearGradient>")


def star_points(cx, cy, r_out, r_in, n=5, rot=0.0):
    import math
    pts = []
    for i in range(n * 2):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180.0 / n)
        pts.append((cx + r * math.sin(a), cy - r * math.cos(a)))
    return pts


class ArtSet:
    """Collects the art pieces of one run: name -> SVG text."""

    def __init__(self):
        self.pieces = {}

    def add(self, name, box, body, defs=""):
        if name in self.pieces:
            raise ValueError("art piece defined twice: " + name)
        x, y, w, h = box
        d = f"<defs>{defs}</defs>" if defs else ""
        body = "".join(body) if isinstance(body, list) else body
        self.pieces[name] = (f'<svg xmlns="http://www.w3.org/2000/svg" viewBox="{fmt(x)} {fmt(y)} {fmt(w)} {fmt(h)}">'
                             f"{d}{body}</svg>\n")
        return name
