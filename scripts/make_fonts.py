#!/usr/bin/env python3
"""Builds the code page 437 tables from Debian's console fonts.

For each of the 256 codes it takes the glyph of the code's Unicode character
from the PSF fonts of console-setup-linux, through each font's own Unicode
table, and writes

  src/core/cp437.h, cp437.cpp                code -> Unicode
  src/pc/cp437_font.h, cp437_font.cpp        the 8x8, 8x14 and 8x16 glyphs

The Uni2 fonts lack a few code page 437 characters, and list some of them
(the double box lines, the solid triangles) only as stand-ins on the glyph of
a similar character. A second font of the same design fills those in; what
no font has, or has wrong, is drawn below in DRAWN.

Run:  python3 scripts/make_fonts.py [--fonts DIR] [--out DIR]
The generated files are committed. After a change, look at the glyph sheets
(kurvato_tests writes them when KURVATO_GLYPH_SHEETS names a folder) and
update tests/fixtures/fonts/ on purpose.
"""

import argparse
import gzip
import os
import struct
import sys

# The character the PC shows for each code. 0, like 32, shows a blank; it maps
# to the space so that a terminal is never sent a NUL.
CP437 = [
    # 0x00: the symbols the PC shows for control codes
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,
    # 0x20: ASCII
    0x0020, 0x0021, 0x0022, 0x0023, 0x0024, 0x0025, 0x0026, 0x0027,
    0x0028, 0x0029, 0x002A, 0x002B, 0x002C, 0x002D, 0x002E, 0x002F,
    0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036, 0x0037,
    0x0038, 0x0039, 0x003A, 0x003B, 0x003C, 0x003D, 0x003E, 0x003F,
    0x0040, 0x0041, 0x0042, 0x0043, 0x0044, 0x0045, 0x0046, 0x0047,
    0x0048, 0x0049, 0x004A, 0x004B, 0x004C, 0x004D, 0x004E, 0x004F,
    0x0050, 0x0051, 0x0052, 0x0053, 0x0054, 0x0055, 0x0056, 0x0057,
    0x0058, 0x0059, 0x005A, 0x005B, 0x005C, 0x005D, 0x005E, 0x005F,
    0x0060, 0x0061, 0x0062, 0x0063, 0x0064, 0x0065, 0x0066, 0x0067,
    0x0068, 0x0069, 0x006A, 0x006B, 0x006C, 0x006D, 0x006E, 0x006F,
    0x0070, 0x0071, 0x0072, 0x0073, 0x0074, 0x0075, 0x0076, 0x0077,
    0x0078, 0x0079, 0x007A, 0x007B, 0x007C, 0x007D, 0x007E, 0x2302,
    # 0x80: accented letters, currency
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    # 0xB0: shades, box drawing, blocks
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    # 0xE0: Greek and mathematics
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
]
assert len(CP437) == 256

BLANKS = {0x00, 0x20, 0xFF}
BOX_LINES = set(range(0xB3, 0xDB))

# Other characters a font may file the same shape under.
ALIASES = {0x10: [0x25B6], 0x11: [0x25C0]}

# Fonts per cell height, in order of preference: (file, codes it may give;
# None for any). A font that may give any code must agree with the fonts
# before it wherever both have a glyph, so that the designs do not mix.
SOURCES = {
    8: [("Uni2-VGA8", None), ("FullGreek-VGA8", None)],
    14: [("Uni2-VGA14", None), ("FullCyrSlav-VGA14", BOX_LINES | {0x1E, 0x1F})],
    16: [("Uni2-VGA16", None), ("FullGreek-VGA16", None)],
}

# Glyphs drawn here: ones no source font has, and ones a font draws
# differently from the PC. Rows top to bottom, '#' a lit pixel.
DRAWN = {
    8: {
        0x9E: ["######..",  # ₧
               ".##..##.",
               ".#####..",
               ".##...#.",
               ".##.####",
               ".##..##.",
               "####..##",
               "........"],
        0xA8: ["..##....",  # ¿: the font's stands one column right of its ?
               "........",
               "..##....",
               "..##....",
               ".##.....",
               "##...##.",
               ".#####..",
               "........"],
        0xA9: ["........",  # ⌐
               "........",
               "........",
               "#######.",
               "##......",
               "##......",
               "........",
               "........"],
        # The fonts draw the box pieces that mix single and double lines
        # with one-pixel lines that miss the two-pixel ones they should meet.
        0xB5: ["...##...",  # ╡
               "...##...",
               "#####...",
               "...##...",
               "#####...",
               "...##...",
               "...##...",
               "...##..."],
        0xB6: ["..##.##.",  # ╢
               "..##.##.",
               "..##.##.",
               "..##.##.",
               "####.##.",
               "..##.##.",
               "..##.##.",
               "..##.##."],
        0xB7: ["........",  # ╖
               "........",
               "........",
               "........",
               "#######.",
               "..##.##.",
               "..##.##.",
               "..##.##."],
        0xB8: ["........",  # ╕
               "........",
               "#####...",
               "...##...",
               "#####...",
               "...##...",
               "...##...",
               "...##..."],
        0xBD: ["..##.##.",  # ╜
               "..##.##.",
               "..##.##.",
               "..##.##.",
               "#######.",
               "........",
               "........",
               "........"],
        0xBE: ["...##...",  # ╛
               "...##...",
               "#####...",
               "...##...",
               "#####...",
               "........",
               "........",
               "........"],
        0xC6: ["...##...",  # ╞
               "...##...",
               "...#####",
               "...##...",
               "...#####",
               "...##...",
               "...##...",
               "...##..."],
        0xC7: ["..##.##.",  # ╟
               "..##.##.",
               "..##.##.",
               "..##.##.",
               "..##.###",
               "..##.##.",
               "..##.##.",
               "..##.##."],
        0xCF: ["...##...",  # ╧
               "...##...",
               "########",
               "........",
               "########",
               "........",
               "........",
               "........"],
        0xD0: ["..##.##.",  # ╨
               "..##.##.",
               "..##.##.",
               "..##.##.",
               "########",
               "........",
               "........",
               "........"],
        0xD1: ["........",  # ╤
               "........",
               "########",
               "........",
               "########",
               "...##...",
               "...##...",
               "...##..."],
        0xD2: ["........",  # ╥
               "........",
               "........",
               "........",
               "########",
               "..##.##.",
               "..##.##.",
               "..##.##."],
        0xD3: ["..##.##.",  # ╙
               "..##.##.",
               "..##.##.",
               "..##.##.",
               "..######",
               "........",
               "........",
               "........"],
        0xD4: ["...##...",  # ╘
               "...##...",
               "...#####",
               "...##...",
               "...#####",
               "........",
               "........",
               "........"],
        0xD5: ["........",  # ╒
               "........",
               "...#####",
               "...##...",
               "...#####",
               "...##...",
               "...##...",
               "...##..."],
        0xD6: ["........",  # ╓
               "........",
               "........",
               "........",
               "..######",
               "..##.##.",
               "..##.##.",
               "..##.##."],
        0xD7: ["..##.##.",  # ╫
               "..##.##.",
               "..##.##.",
               "..##.##.",
               "########",
               "..##.##.",
               "..##.##.",
               "..##.##."],
        0xD8: ["...##...",  # ╪
               "...##...",
               "########",
               "...##...",
               "########",
               "...##...",
               "...##...",
               "...##..."],
        # Under most Greek letters the 8x8 fonts show other glyphs (ß for α,
        # a box piece for Γ, ≡ for π); these are drawn in the fonts' style.
        0xE0: ["........",  # α
               "........",
               ".###.##.",
               "##..##..",
               "##..##..",
               "##..##..",
               ".###.##.",
               "........"],
        0xE2: ["#######.",  # Γ
               ".##...#.",
               ".##.....",
               ".##.....",
               ".##.....",
               ".##.....",
               "####....",
               "........"],
        0xE3: ["........",  # π
               "........",
               "#######.",
               ".##.##..",
               ".##.##..",
               ".##.##..",
               ".##.##..",
               "........"],
        0xE4: ["#######.",  # Σ
               "##...##.",
               ".##.....",
               "..##....",
               ".##.....",
               "##...##.",
               "#######.",
               "........"],
        0xE5: ["........",  # σ
               "........",
               ".######.",
               "##.##...",
               "##.##...",
               "##.##...",
               ".###....",
               "........"],
        0xE7: ["........",  # τ
               "........",
               ".######.",
               "...##...",
               "...##...",
               "...##...",
               "....###.",
               "........"],
        0xE8: ["..####..",  # Φ
               "...##...",
               ".######.",
               "##.##.##",
               ".######.",
               "...##...",
               "..####..",
               "........"],
        0xE9: [".#####..",  # Θ
               "##...##.",
               "##...##.",
               "#######.",
               "##...##.",
               "##...##.",
               ".#####..",
               "........"],
        0xEA: [".#####..",  # Ω
               "##...##.",
               "##...##.",
               "##...##.",
               ".##.##..",
               ".##.##..",
               "###.###.",
               "........"],
        0xEB: ["..####..",  # δ
               ".##.....",
               "..##....",
               ".#####..",
               "##...##.",
               "##...##.",
               ".#####..",
               "........"],
        0xEC: ["........",  # ∞
               "........",
               ".###.##.",
               "##.##.##",
               "##.##.##",
               ".##.###.",
               "........",
               "........"],
        0xED: ["........",  # φ
               "........",
               ".##.##..",
               "##.#.##.",
               "##.#.##.",
               ".#####..",
               "...#....",
               "...#...."],
        0xEE: ["........",  # ε
               "........",
               ".#####..",
               "##......",
               ".####...",
               "##......",
               ".#####..",
               "........"],
        0xEF: ["........",  # ∩
               ".#####..",
               "##...##.",
               "##...##.",
               "##...##.",
               "##...##.",
               "##...##.",
               "........"],
        0xF0: ["........",  # ≡
               "#######.",
               "........",
               "#######.",
               "........",
               "#######.",
               "........",
               "........"],
        0xF4: ["....###.",  # ⌠: the fonts' is one pixel thin
               "...##.##",
               "...##.##",
               "...##...",
               "...##...",
               "...##...",
               "...##...",
               "...##..."],
        0xF5: ["...##...",  # ⌡
               "...##...",
               "...##...",
               "...##...",
               "...##...",
               "##.##...",
               "##.##...",
               ".###...."],
        0xF9: ["........",  # ∙: centred, like ·
               "........",
               "........",
               "...##...",
               "...##...",
               "........",
               "........",
               "........"],
        0xFB: ["......##",  # √: the fonts' is one pixel thin
               ".....##.",
               ".....##.",
               "....##..",
               "##..##..",
               ".##.##..",
               "..###...",
               "...##..."],
        0xFC: ["#.##....",  # ⁿ: the fonts' is one pixel thin
               "##.##...",
               "##.##...",
               "##.##...",
               "##.##...",
               "........",
               "........",
               "........"],
    },
    14: {
        0x10: ["........",  # ►
               "#.......",
               "##......",
               "###.....",
               "####....",
               "#####...",
               "######..",
               "#####...",
               "####....",
               "###.....",
               "##......",
               "#.......",
               "........",
               "........"],
        0x11: ["........",  # ◄
               "......#.",
               ".....##.",
               "....###.",
               "...####.",
               "..#####.",
               ".######.",
               "..#####.",
               "...####.",
               "....###.",
               ".....##.",
               "......#.",
               "........",
               "........"],
        0x14: ["........",  # ¶: the font's is blank
               "........",
               ".#######",
               "##.##.##",
               "##.##.##",
               "##.##.##",
               ".####.##",
               "...##.##",
               "...##.##",
               "...##.##",
               "...##.##",
               "...##.##",
               "........",
               "........"],
        0x9E: ["........",  # ₧
               "........",
               "######..",
               ".##..##.",
               ".##..##.",
               ".#####..",
               ".##...#.",
               ".##..##.",
               ".##.####",
               ".##..##.",
               ".##..##.",
               "####..##",
               "........",
               "........"],
        0xA9: ["........",  # ⌐
               "........",
               "........",
               "........",
               "........",
               "........",
               "........",
               "#######.",
               "##......",
               "##......",
               "##......",
               "........",
               "........",
               "........"],
        0xB6: ["..##.##.",  # ╢
               "..##.##.",
               "..##.##.",
               "..##.##.",
               "..##.##.",
               "..##.##.",
               "..##.##.",
               "####.##.",
               "..##.##.",
               "..##.##.",
               "..##.##.",
               "..##.##.",
               "..##.##.",
               "..##.##."],
        0xB7: ["........",  # ╖
               "........",
               "........",
               "........",
               "........",
               "........",
               "........",
               "#######.",
               "..##.##.",
               "..##.##.",
               "..##.##.",
               "..##.##.",
               "..##.##.",
               "..##.##."],
        0xB8: ["........",  # ╕
               "........",
               "........",
               "........",
               "........",
               "#####...",
               "...##...",
               "#####...",
               "...##...",
               "...##...",
               "...##...",
               "...##...",
               "...##...",
               "...##..."],
        0xBD: ["..##.##.",  # ╜
               "..##.##.",
               "..##.##.",
               "..##.##.",
               "..##.##.",
               "..##.##.",
               "..##.##.",
               "#######.",
               "........",
               "........",
               "........",
               "........",
               "........",
               "........"],
        0xD1: ["........",  # ╤
               "........",
               "........",
               "........",
               "........",
               "########",
               "........",
               "########",
               "...##...",
               "...##...",
               "...##...",
               "...##...",
               "...##...",
               "...##..."],
        0xD2: ["........",  # ╥
               "........",
               "........",
               "........",
               "........",
               "........",
               "........",
               "########",
               "..##.##.",
               "..##.##.",
               "..##.##.",
               "..##.##.",
               "..##.##.",
               "..##.##."],
        0xD6: ["........",  # ╓
               "........",
               "........",
               "........",
               "........",
               "........",
               "........",
               "..######",
               "..##.##.",
               "..##.##.",
               "..##.##.",
               "..##.##.",
               "..##.##.",
               "..##.##."],
        0xD7: ["..##.##.",  # ╫
               "..##.##.",
               "..##.##.",
               "..##.##.",
               "..##.##.",
               "..##.##.",
               "..##.##.",
               "########",
               "..##.##.",
               "..##.##.",
               "..##.##.",
               "..##.##.",
               "..##.##.",
               "..##.##."],
        0xEC: ["........",  # ∞
               "........",
               "........",
               "........",
               "........",
               ".###.##.",
               "##.##.##",
               "##.##.##",
               ".##.###.",
               "........",
               "........",
               "........",
               "........",
               "........"],
        0xEF: ["........",  # ∩
               "........",
               "........",
               "........",
               ".#####..",
               "##...##.",
               "##...##.",
               "##...##.",
               "##...##.",
               "##...##.",
               "##...##.",
               "##...##.",
               "........",
               "........"],
        0xF0: ["........",  # ≡
               "........",
               "........",
               "........",
               "#######.",
               "........",
               "........",
               "#######.",
               "........",
               "........",
               "#######.",
               "........",
               "........",
               "........"],
        0xFC: ["........",  # ⁿ
               "........",
               "#.##....",
               "##.##...",
               "##.##...",
               "##.##...",
               "##.##...",
               "........",
               "........",
               "........",
               "........",
               "........",
               "........",
               "........"],
    },
    16: {
        0xDF: ["########",  # ▀: the font's stops a row short of the half
               "########",
               "########",
               "########",
               "########",
               "########",
               "########",
               "########",
               "........",
               "........",
               "........",
               "........",
               "........",
               "........",
               "........",
               "........"],
    },
}


def read_psf(path):
    """Returns (height, glyphs, Unicode characters of each glyph)."""
    with gzip.open(path, "rb") as f:
        data = f.read()
    lists = []
    if data[:2] == b"\x36\x04":
        mode, height = data[2], data[3]
        count = 512 if mode & 1 else 256
        width, size, pos = 8, height, 4
        glyphs = [data[pos + i * size:pos + (i + 1) * size] for i in range(count)]
        pos += count * size
        for _ in range(count if mode & 2 else 0):
            chars, in_sequence = [], False
            while True:
                (u,) = struct.unpack_from("<H", data, pos)
                pos += 2
                if u == 0xFFFF:
                    break
                if u == 0xFFFE:
                    in_sequence = True  # a combining sequence: not one character
                elif not in_sequence:
                    chars.append(u)
            lists.append(chars)
    elif data[:4] == b"\x72\xb5\x4a\x86":
        _, pos, flags, count, size, height, width = struct.unpack_from("<7I", data, 4)
        glyphs = [data[pos + i * size:pos + (i + 1) * size] for i in range(count)]
        pos += count * size
        for _ in range(count if flags & 1 else 0):
            end = data.index(b"\xff", pos)
            text = data[pos:end]
            pos = end + 1
            lists.append([ord(ch) for ch in text.split(b"\xfe")[0].decode("utf-8")])
    else:
        sys.exit(f"{path}: not a PSF font")
    if width != 8:
        sys.exit(f"{path}: {width} pixels wide, need 8")
    if not lists:
        sys.exit(f"{path}: no Unicode table")
    return height, glyphs, lists


def cp437_glyphs(path):
    """The glyph the font really draws for each code it covers.

    A font lists stand-ins under their originals' glyph (the double line
    '╡' on the single line '┤'). A character counts only when no other code
    page 437 character comes before it in its glyph's list."""
    height, glyphs, lists = read_psf(path)
    where = {}
    for index, chars in enumerate(lists):
        for rank, u in enumerate(chars):
            where.setdefault(u, (index, rank))
    ours = set(CP437)
    found = {}
    for code, u in enumerate(CP437):
        for candidate in [u] + ALIASES.get(code, []):
            if candidate not in where:
                continue
            index, rank = where[candidate]
            if code not in BLANKS and any(v in ours and v != u for v in lists[index][:rank]):
                continue
            found[code] = bytes(glyphs[index])
            break
    return height, found


def parse_drawn(rows, height):
    if len(rows) != height or any(len(r) != 8 or set(r) - {"#", "."} for r in rows):
        sys.exit(f"a drawn {height}-row glyph is malformed")
    return bytes(int(r.replace("#", "1").replace(".", "0"), 2) for r in rows)


def build_font(fonts_dir, height):
    table = {}
    origin = {}
    for name, allowed in SOURCES[height]:
        h, found = cp437_glyphs(os.path.join(fonts_dir, name + ".psf.gz"))
        if h != height:
            sys.exit(f"{name}: {h} rows, expected {height}")
        for code, glyph in found.items():
            if allowed is not None and code not in allowed:
                continue
            if code in table:
                if table[code] != glyph and (allowed is not None or code not in DRAWN.get(height, {})):
                    sys.exit(f"{name} draws 0x{code:02X} unlike {origin[code]}: different designs")
                continue
            table[code] = glyph
            origin[code] = name
    for code, rows in DRAWN.get(height, {}).items():
        table[code] = parse_drawn(rows, height)
        origin[code] = "drawn"
    missing = [c for c in range(256) if c not in table]
    if missing:
        sys.exit(f"8x{height}: no glyph for " + " ".join(f"0x{c:02X}" for c in missing))
    for code in range(256):
        if (code in BLANKS) == any(table[code]):
            sys.exit(f"8x{height}: 0x{code:02X} should " + ("be blank" if code in BLANKS else "have ink"))
    first = {}
    for code in range(256):
        if code not in BLANKS and first.setdefault(table[code], code) != code:
            sys.exit(f"8x{height}: 0x{code:02X} shows the glyph of 0x{first[table[code]]:02X}")
    return [table[c] for c in range(256)], origin


def char_comment(u):
    if u < 0x21 or u == 0xA0 or u == 0x5C:  # a trailing \ would continue the comment
        return f"U+{u:04X}"
    return f"U+{u:04X} {chr(u)}"


HEADER = "// Generated by scripts/make_fonts.py; change the script and run it again.\n"


def write(path, text):
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def write_unicode_map(out):
    write(os.path.join(out, "cp437.h"), HEADER + """\
// Code page 437, the PC's character set, as the screen shows each code.
#pragma once

#include <optional>

namespace kurvato {

// The character the PC shows for code c. Codes 1..31 and 127 show symbols
// (U+263A, U+2665, U+25BA, U+2302, ...), not control characters; 0 shows a
// blank and gives U+0020, 255 gives U+00A0.
char32_t Cp437ToUnicode(unsigned char c);

// The code that shows u, if there is one. U+0020 gives 32, never 0.
std::optional<unsigned char> UnicodeToCp437(char32_t u);

}  // namespace kurvato
""")
    lines = []
    for code, u in enumerate(CP437):
        lines.append(f"    U'\\x{u:04X}',  // 0x{code:02X} {char_comment(u)}")
    write(os.path.join(out, "cp437.cpp"), HEADER + """\
#include "core/cp437.h"

#include <cstddef>

namespace kurvato {
namespace {

constexpr char32_t kUnicode[256] = {
""" + "\n".join(lines) + """
};

}  // namespace

char32_t Cp437ToUnicode(unsigned char c) {
  return kUnicode[c];
}

std::optional<unsigned char> UnicodeToCp437(char32_t u) {
  // From 1: code 0 shares the space with 32.
  for (std::size_t c = 1; c < 256; ++c) {
    if (kUnicode[c] == u) return static_cast<unsigned char>(c);
  }
  return std::nullopt;
}

}  // namespace kurvato
""")


def write_fonts(out, fonts):
    write(os.path.join(out, "cp437_font.h"), HEADER + """\
// Code page 437 bitmap fonts, for console text drawn on the graphics screen.
#pragma once

#include <cstdint>

namespace kurvato {

// 256 glyphs of one cell size in code page 437 order. A glyph is `height`
// bytes, one per pixel row from the top; the most significant bit is the
// leftmost pixel.
struct BitmapFont {
  int width;
  int height;
  const std::uint8_t* rows;  // 256 * height bytes

  const std::uint8_t* Glyph(unsigned char c) const { return rows + c * height; }
};

// The EGA cell: 80x25 of them fill 640x350.
const BitmapFont& Font8x14();
// The CGA cell: 80x25 of them fill 640x200.
const BitmapFont& Font8x8();
// The VGA cell: 640x480 holds 30 rows of 80.
const BitmapFont& Font8x16();

}  // namespace kurvato
""")
    parts = [HEADER, "// Glyphs from Debian's console fonts (console-setup-linux):\n"]
    for height, _ in fonts:
        names = ", ".join(name for name, _ in SOURCES[height])
        drawn = ", and the few drawn in the script" if DRAWN.get(height) else ""
        parts.append(f"//   8x{height}: {names}{drawn}.\n")
    parts += [
             '#include "pc/cp437_font.h"\n\nnamespace kurvato {\nnamespace {\n\n',
             "// clang-format off\n"]
    for height, glyphs in fonts:
        parts.append(f"constexpr std::uint8_t kRows8x{height}[256 * {height}] = {{\n")
        for code, glyph in enumerate(glyphs):
            if code % 16 == 0:
                parts.append(f"    // 0x{code:02X}\n")
            parts.append("    " + ", ".join(f"0x{b:02X}" for b in glyph) + ",\n")
        parts.append("};\n\n")
    parts.append("// clang-format on\n\n}  // namespace\n")
    for height, _ in fonts:
        parts.append(f"""
const BitmapFont& Font8x{height}() {{
  static constexpr BitmapFont kFont{{8, {height}, kRows8x{height}}};
  return kFont;
}}
""")
    parts.append("\n}  // namespace kurvato\n")
    write(os.path.join(out, "cp437_font.cpp"), "".join(parts))


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--fonts", default="/usr/share/consolefonts")
    parser.add_argument("--out", default=os.path.join(root, "src"),
                        help="the source tree: core/ gets the code page, pc/ the fonts")
    args = parser.parse_args()
    fonts = []
    for height in (8, 14, 16):
        glyphs, origin = build_font(args.fonts, height)
        fonts.append((height, glyphs))
        first = SOURCES[height][0][0]
        others = {}
        for code, name in sorted(origin.items()):
            if name != first:
                others.setdefault(name, []).append(f"{code:02X}")
        for name, codes in others.items():
            print(f"8x{height} {name}: {' '.join(codes)}")
    write_unicode_map(os.path.join(args.out, "core"))
    write_fonts(os.path.join(args.out, "pc"), fonts)


if __name__ == "__main__":
    main()
