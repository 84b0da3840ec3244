"""Reads and writes 8-bit RGB/RGBA PNG pictures and lays several of them out on one sheet.

Python's standard library only: zlib for the pixel data, struct for the chunks.
"""
import struct
import zlib

_SIGNATURE = b"\x89PNG\r\n\x1a\n"


class Picture:
    """An RGB picture: width, height and rows of bytes (3 per pixel)."""

    def __init__(self, width, height, rows=None, fill=(0, 0, 0)):
        self.width = width
        self.height = height
        self.rows = rows if rows is not None else [bytearray(bytes(fill) * width) for _ in range(height)]

    def paste(self, other, x, y):
        for j in range(other.height):
            if 0 <= y + j < self.height:
                row = self.rows[y + j]
                row[3 * x:3 * (x + other.width)] = other.rows[j]

    def halved(self):
        """Half the size, each pixel the mean of a 2x2 block."""
        w, h = self.width // 2, self.height // 2
        rows = []
        for j in range(h):
            a, b = self.rows[2 * j], self.rows[2 * j + 1]
            out = bytearray(3 * w)
            for i in range(w):
                for c in range(3):
                    k = 6 * i + c
                    out[3 * i + c] = (a[k] + a[k + 3] + b[k] + b[k + 3] + 2) // 4
            rows.append(out)
        return Picture(w, h, rows)


def _paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    if pa <= pb and pa <= pc:
        return a
    return b if pb <= pc else c


def read(path):
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != _SIGNATURE:
        raise ValueError(f"{path}: not a PNG file")
    pos, idat, header = 8, [], None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat.append(body)
        elif kind == b"IEND":
            break
    if header is None:
        raise ValueError(f"{path}: no header")
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour not in (2, 6) or interlace != 0:
        raise ValueError(f"{path}: only 8-bit RGB or RGBA pictures without interlacing are read")
    bpp = 3 if colour == 2 else 4
    raw = zlib.decompress(b"".join(idat))
    stride = width * bpp
    prev = bytearray(stride)
    rows = []
    for j in range(height):
        start = j * (stride + 1)
        kind = raw[start]
        line = bytearray(raw[start + 1:start + 1 + stride])
        if kind == 1:
            for i in range(bpp, stride):
                line[i] = (line[i] + line[i - bpp]) & 0xFF
        elif kind == 2:
            for i in range(stride):
                line[i] = (line[i] + prev[i]) & 0xFF
        elif kind == 3:
            for i in range(stride):
                left = line[i - bpp] if i >= bpp else 0
                line[i] = (line[i] + ((left + prev[i]) >> 1)) & 0xFF
        elif kind == 4:
            for i in range(stride):
                left = line[i - bpp] if i >= bpp else 0
                up_left = prev[i - bpp] if i >= bpp else 0
                line[i] = (line[i] + _paeth(left, prev[i], up_left)) & 0xFF
        elif kind != 0:
            raise ValueError(f"{path}: unknown row filter {kind}")
        prev = line
        if bpp == 4:
            rgb = bytearray(3 * width)
            rgb[0::3], rgb[1::3], rgb[2::3] = line[0::4], line[1::4], line[2::4]
            rows.append(rgb)
        else:
            rows.append(line)
    return Picture(width, height, rows)


def write(picture, path):
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)

    raw = b"".join(b"\x00" + bytes(row) for row in picture.rows)
    header = struct.pack(">IIBBBBB", picture.width, picture.height, 8, 2, 0, 0, 0)
    with open(path, "wb") as f:
        f.write(_SIGNATURE + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def sheet(pictures, columns, gap=4, background=(40, 40, 40)):
    """Lays the pictures out row by row, `columns` to a row, `gap` pixels apart."""
    cw = max(p.width for p in pictures)
    ch = max(p.height for p in pictures)
    rows = (len(pictures) + columns - 1) // columns
    out = Picture(columns * cw + (columns - 1) * gap, rows * ch + (rows - 1) * gap, fill=background)
    for n, p in enumerate(pictures):
        out.paste(p, (n % columns) * (cw + gap), (n // columns) * (ch + gap))
    return out
