#!/usr/bin/python3
"""Prints an IGES file one entity per line: its directory entry's fields and its
parameter record joined from its P lines, so that two files differ by readable lines:
   S IGES-Datei generiert von VRK1
   G ,,4HFILE,...
   DE 1 type=110 P=1 font=1 colour=2 status=00000000 form= lines=1 | 110,12.0,...;
   T S0000002G0000005D0000002P0000001
usage: dump_iges.py FILE.igs"""
import sys


def main(path):
    lines = open(path, "rb").read().decode("latin-1").split("\r\n")
    lines = [l for l in lines if l]
    sections = {}
    for line in lines:
        sections.setdefault(line[72:73], []).append(line)
    out = ["S " + l[:72].rstrip() for l in sections.get("S", [])]
    out += ["G " + "".join(l[:72].rstrip() for l in sections.get("G", []))]
    params = {}
    for line in sections.get("P", []):
        de = int(line[64:72])
        params[de] = params.get(de, "") + line[:64].rstrip()
    d = sections.get("D", [])
    for i in range(0, len(d) - 1, 2):
        one = [d[i][k:k + 8].strip() for k in range(0, 72, 8)]
        two = [d[i + 1][k:k + 8].strip() for k in range(0, 72, 8)]
        de = i + 1
        out.append("DE %d type=%s P=%s font=%s colour=%s matrix=%s status=%s form=%s "
                   "lines=%s | %s" % (de, one[0], one[1], one[3], one[4], one[6], one[8],
                                      two[4], two[3], params.get(de, "")))
    out += ["T " + l[:72].rstrip() for l in sections.get("T", [])]
    print("\n".join(out))


if __name__ == "__main__":
    main(sys.argv[1])
