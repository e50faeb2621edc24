#!/usr/bin/env python3
"""Writes the results files in samples/, the program icon window/tarvik_icon.xpm, and
the same wheel as a scalable icon, data/icons/tarvik.svg, from which the build
renders the installed PNG sizes.

The results are drawn from a fixed seed, so running this again gives the same
files. Results are written the way people note them: "0" for zero, two digits
otherwise ("04"), separated by "-".
"""
import math
import pathlib
import random

ROOT = pathlib.Path(__file__).resolve().parent.parent.parent


def token(result):
    return "0" if result == 0 else "%02d" % result


def lines_of(results, per_line):
    return ["-".join(token(r) for r in results[i:i + per_line])
            for i in range(0, len(results), per_line)]


def write_samples():
    samples = ROOT / "samples"
    samples.mkdir(exist_ok=True)
    rng = random.Random(2026)
    spins = lambda n: [rng.randrange(37) for _ in range(n)]
    (samples / "example.txt").write_bytes(b"15-04-0-32-19-01-03-02-04\n")
    (samples / "evening.txt").write_bytes(("\n".join(lines_of(spins(250), 6)) + "\n").encode())
    (samples / "ten-thousand.txt").write_bytes(("\n".join(lines_of(spins(10000), 20)) + "\n").encode())
    (samples / "crlf-lines.txt").write_bytes(("\r\n".join(lines_of(spins(60), 8)) + "\r\n").encode())
    # As another tool writes a session: plain numbers, commas and blanks,
    # 1 to 9 as one digit; the window's rules miss most of it.
    other = spins(300)
    (samples / "other-tool.txt").write_bytes(
        ("\n".join(", ".join(str(r) for r in other[i:i + 12]) for i in range(0, 300, 12)) + "\n")
        .encode())


def write_icon():
    """A 32 x 32 wheel in 16 colours: red and black pockets, a green zero, a gold hub."""
    palette = {".": "None", "r": "#C00000", "k": "#000000", "g": "#008000",
               "y": "#FFD700", "w": "#FFFFFF", "s": "#808080"}
    rows = []
    for y in range(32):
        row = ""
        for x in range(32):
            dx, dy = x - 15.5, y - 15.5
            radius = math.hypot(dx, dy)
            angle = (math.atan2(dy, dx) + math.pi) / (2 * math.pi)
            pocket = int(angle * 12)
            if radius > 15.5:
                row += "."
            elif radius > 14:
                row += "s"
            elif radius > 7:
                row += "g" if pocket == 0 else ("r" if pocket % 2 else "k")
            elif radius > 5.5:
                row += "w"
            else:
                row += "y"
        rows.append(row)
    out = ['/* XPM */', 'static const char* const tarvik_icon_xpm[] = {',
           '"32 32 %d 1",' % len(palette)]
    out += ['"%s c %s",' % (key, value) for key, value in palette.items()]
    out += ['"%s",' % row for row in rows[:-1]] + ['"%s"};' % rows[-1]]
    (ROOT / "ui" / "tarvik_icon.xpm").write_text("\n".join(out) + "\n")


# The wheel's geometry, shared by both icons, in the 32-unit square.
RIM, POCKETS, RING, HUB = 15.5, 14, 7, 5.5
COLOURS = {"rim": "#808080", "zero": "#008000", "red": "#C00000", "black": "#000000",
           "ring": "#FFFFFF", "hub": "#FFD700"}


def write_svg_icon():
    """The wheel of write_icon as shapes: pocket k spans the twelfth of the
    circle from (k / 12 - 1/2) turns, measured like atan2 with y pointing down,
    so pocket 0 (green) starts at the left and runs upwards."""
    def point(turns):
        angle = 2 * math.pi * turns - math.pi
        return "%.4f %.4f" % (16 + POCKETS * math.cos(angle), 16 + POCKETS * math.sin(angle))

    out = ['<?xml version="1.0" encoding="UTF-8"?>',
           '<svg xmlns="http://www.w3.org/2000/svg" width="32" height="32" viewBox="0 0 32 32">',
           '  <circle cx="16" cy="16" r="%s" fill="%s"/>' % (RIM, COLOURS["rim"])]
    for k in range(12):
        colour = COLOURS["zero"] if k == 0 else COLOURS["red"] if k % 2 else COLOURS["black"]
        out.append('  <path d="M16 16 L%s A%s %s 0 0 1 %s Z" fill="%s"/>'
                   % (point(k / 12), POCKETS, POCKETS, point((k + 1) / 12), colour))
    out.append('  <circle cx="16" cy="16" r="%s" fill="%s"/>' % (RING, COLOURS["ring"]))
    out.append('  <circle cx="16" cy="16" r="%s" fill="%s"/>' % (HUB, COLOURS["hub"]))
    out.append("</svg>")
    folder = ROOT / "data" / "icons"
    folder.mkdir(parents=True, exist_ok=True)
    (folder / "tarvik.svg").write_text("\n".join(out) + "\n")


if __name__ == "__main__":
    write_samples()
    write_icon()
    write_svg_icon()
