#!/usr/bin/python3
"""Reads an SVG or PDF drawing with independent programs and prints what they found.

sheet_check.py FILE SCRATCH [--ppmm N] [pixel X Y]... [ink X1 Y1 X2 Y2]... [colours]

SVG: parsed as XML (xml.etree), rendered by rsvg-convert. PDF: checked by qpdf --check,
measured by pdfinfo, its words extracted by pdftotext, rendered by pdftoppm. Coordinates
are sheet millimetres from the lower left corner. Prints:
  size W H                   the page in millimetres
  text LINE                  every text (SVG) or line of extracted text (PDF)
  pixel X Y RRGGBB           the rendered colour at a point
  ink X1 Y1 X2 Y2            the extent of everything not in the box's commonest colour
  page RRGGBB                the commonest colour of the rendered page (colours)
  drawn RRGGBB               every colour drawn on it (colours): the SVG's stroke and fill
                             colours; the PDF rendered again without anti-aliasing, so that
                             no blend of an edge with the page counts as drawn
Exits 1 with the peer's message when a peer refuses the file.
"""
import os
import re
import subprocess
import sys
import xml.etree.ElementTree as ET
from collections import Counter

from PIL import Image

SVG = "{http://www.w3.org/2000/svg}"


def fail(message):
    print("refused " + message)
    sys.exit(1)


def run(args):
    done = subprocess.run(args, capture_output=True, text=True)
    if done.returncode != 0:
        fail(" ".join(args[:1]) + ": " + done.stdout + done.stderr)
    return done.stdout


def read_svg(path, png, dpi):
    try:
        root = ET.parse(path).getroot()
    except ET.ParseError as error:
        fail("xml: " + str(error))
    if root.tag != SVG + "svg":
        fail("root element " + root.tag)
    size = []
    for name in ("width", "height"):
        match = re.fullmatch(r"([0-9.]+)mm", root.get(name, ""))
        if not match:
            fail(name + " " + root.get(name, ""))
        size.append(float(match.group(1)))
    texts = ["".join(t.itertext()) for t in root.iter(SVG + "text")]
    run(["rsvg-convert", "--dpi-x", str(dpi), "--dpi-y", str(dpi), "-f", "png", "-o", png, path])
    return size, texts


def read_pdf(path, scratch, dpi):
    run(["qpdf", "--check", path])
    info = run(["pdfinfo", path])
    match = re.search(r"Page size:\s+([0-9.]+) x ([0-9.]+) pts", info)
    if not match:
        fail("pdfinfo: " + info)
    size = [float(match.group(i)) * 25.4 / 72 for i in (1, 2)]
    texts = run(["pdftotext", "-enc", "UTF-8", path, "-"]).splitlines()
    run(["pdftoppm", "-r", str(dpi), "-png", "-singlefile", path, os.path.join(scratch, "sheet")])
    return size, texts


def main():
    args = sys.argv[1:]
    path, scratch = args[0], args[1]
    rest = args[2:]
    ppmm = 10.0
    if rest[:1] == ["--ppmm"]:
        ppmm = float(rest[1])
        rest = rest[2:]
    dpi = ppmm * 25.4
    png = os.path.join(scratch, "sheet.png")
    if path.lower().endswith(".svg"):
        size, texts = read_svg(path, png, dpi)
    else:
        size, texts = read_pdf(path, scratch, dpi)
    print("size %.2f %.2f" % (size[0], size[1]))
    for text in texts:
        if text.strip():
            print("text " + text)
    image = Image.open(png).convert("RGB")
    height = size[1]

    def at(x, y):
        px = min(max(int(x * ppmm), 0), image.width - 1)
        py = min(max(int((height - y) * ppmm), 0), image.height - 1)
        return image.getpixel((px, py))

    while rest:
        if rest[0] == "pixel":
            x, y = float(rest[1]), float(rest[2])
            print("pixel %s %s %02X%02X%02X" % ((rest[1], rest[2]) + at(x, y)))
            rest = rest[3:]
        elif rest[0] == "ink":
            x1, y1, x2, y2 = (float(v) for v in rest[1:5])
            points = [(x1 + i / ppmm, y1 + j / ppmm)
                      for i in range(int((x2 - x1) * ppmm)) for j in range(int((y2 - y1) * ppmm))]
            colours = {p: at(*p) for p in points}
            common = Counter(colours.values()).most_common(1)[0][0]
            inked = [p for p, c in colours.items()
                     if sum(abs(a - b) for a, b in zip(c, common)) > 120]
            if not inked:
                print("ink none")
            else:
                print("ink %.2f %.2f %.2f %.2f" % (min(p[0] for p in inked), min(p[1] for p in inked),
                                                   max(p[0] for p in inked), max(p[1] for p in inked)))
            rest = rest[5:]
        elif rest[0] == "colours":
            page = Counter(image.getdata()).most_common(1)[0][0]
            print("page %02X%02X%02X" % page)
            if path.lower().endswith(".svg"):
                drawn = set()
                root = ET.parse(path).getroot()
                for element in root.iter():
                    if element.tag == SVG + "rect":
                        continue  # the page
                    for name in ("stroke", "fill"):
                        value = element.get(name, "none")
                        if value.startswith("#"):
                            drawn.add(value[1:].upper())
            else:
                sharp = os.path.join(scratch, "sharp")
                run(["pdftoppm", "-r", str(dpi), "-aa", "no", "-aaVector", "no", "-png",
                     "-singlefile", path, sharp])
                plain = Image.open(sharp + ".png").convert("RGB")
                drawn = {"%02X%02X%02X" % c for c in set(plain.getdata()) if c != page}
            for colour in sorted(drawn):
                print("drawn " + colour)
            rest = rest[1:]
        else:
            fail("unknown request " + rest[0])


if __name__ == "__main__":
    main()
