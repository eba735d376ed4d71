#!/usr/bin/python3
"""Prints a DXF file one object per line, so that two files differ by readable lines:
   HEADER $EXTMIN 10=0.000000 20=0.000000
   LAYER 2=19 70=0 62=7 6=CONTINUOUS
   TEXT 8=19 10=115.000000 20=115.000000 40=2.000000 1=Vergütungsstahl ...
Texts are decoded by the code page the header declares ($DWGCODEPAGE).
usage: dump_dxf.py FILE.dxf"""
import sys

CODECS = {"ANSI_1252": "cp1252", "DOS850": "cp850"}


def pairs(data):
    lines = data.split(b"\r\n")
    for i in range(0, len(lines) - 1, 2):
        yield lines[i].strip().decode("ascii", "replace"), lines[i + 1]


def main(path):
    data = open(path, "rb").read()
    items = list(pairs(data))
    codec = "cp1252"
    for (code, value), (_, page) in zip(items, items[1:]):
        if code == "9" and value == b"$DWGCODEPAGE":
            codec = CODECS.get(page.decode("ascii", "replace"), "cp1252")
    out, section = [], ""
    for code, raw in items:
        value = raw.decode(codec, "backslashreplace")
        if code == "0":
            out.append(value)
            continue
        if code == "2" and out and out[-1] == "SECTION":
            section = value
            out[-1] = "SECTION " + value
            continue
        if code == "9" and section == "HEADER":
            out.append("HEADER " + value)
            continue
        out[-1] += " %s=%s" % (code, value)
    print("\n".join(out))


if __name__ == "__main__":
    main(sys.argv[1])
