#!/usr/bin/env python3
"""Draws the three account pictures of an empty database: 400x400, 8-bit RGB, a flat light blue-grey figure on a
dark slate background. Run from this directory; writes ../src/pictures/*.png."""
import struct
import zlib

SIZE = 400
BACKGROUND = (47, 56, 66)
FIGURE = (184, 198, 214)
DETAIL = BACKGROUND


def ellipse(cx, cy, rx, ry):
    return lambda x, y: ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1.0


def rect(x0, y0, x1, y1):
    return lambda x, y: x0 <= x <= x1 and y0 <= y <= y1


def polygon(points):
    def inside(x, y):
        result = False
        j = len(points) - 1
        for i, (xi, yi) in enumerate(points):
            xj, yj = points[j]
            if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
                result = not result
            j = i
        return result
    return inside


def draw(layers):
    """layers: (colour, shape) painted in order."""
    rows = []
    for y in range(SIZE):
        row = bytearray([0])
        for x in range(SIZE):
            colour = BACKGROUND
            for layer_colour, shape in layers:
                if shape(x + 0.5, y + 0.5):
                    colour = layer_colour
            row.extend(colour)
        rows.append(bytes(row))
    return b"".join(rows)


def write_png(path, raw):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 2, 0, 0, 0)
    with open(path, "wb") as file:
        file.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9))
                   + chunk(b"IEND", b""))


def hash_sign(cx, cy):
    """A "#" drawn as two vertical and two horizontal bars."""
    return [rect(cx - 22, cy - 30, cx - 12, cy + 30), rect(cx + 12, cy - 30, cx + 22, cy + 30),
            rect(cx - 34, cy - 18, cx + 34, cy - 8), rect(cx - 34, cy + 8, cx + 34, cy + 18)]


administrator = [
    (FIGURE, polygon([(110, 330), (130, 200), (200, 150), (270, 200), (290, 330)])),  # hooded body
    (FIGURE, ellipse(200, 130, 62, 72)),  # hood
    (DETAIL, ellipse(200, 142, 38, 46)),  # face opening
    (FIGURE, polygon([(95, 360), (120, 230), (280, 230), (305, 360)])),  # laptop lid
    (FIGURE, rect(70, 355, 330, 372)),  # laptop base
] + [(DETAIL, shape) for shape in hash_sign(200, 295)]

first_test_user = [
    (FIGURE, ellipse(200, 150, 70, 82)),  # head
    (FIGURE, polygon([(60, 400), (80, 300), (150, 255), (250, 255), (320, 300), (340, 400)])),  # shoulders
    (DETAIL, polygon([(200, 300), (160, 258), (185, 258)])),  # collar, left
    (DETAIL, polygon([(200, 300), (240, 258), (215, 258)])),  # collar, right
    (FIGURE, rect(170, 225, 230, 262)),  # neck
]

second_test_user = [
    (FIGURE, polygon([(118, 330), (125, 140), (160, 80), (240, 80), (275, 140), (282, 330)])),  # long hair
    (DETAIL, ellipse(200, 160, 60, 74)),  # outline around the face
    (FIGURE, ellipse(200, 160, 54, 68)),  # face
    (FIGURE, polygon([(60, 400), (85, 315), (150, 270), (250, 270), (315, 315), (340, 400)])),  # shoulders
    (FIGURE, rect(178, 220, 222, 280)),  # neck
]

write_png("../src/pictures/administrator-user-picture.png", draw(administrator))
write_png("../src/pictures/first-test-user-picture.png", draw(first_test_user))
write_png("../src/pictures/second-test-user-picture.png", draw(second_test_user))
