#!/usr/bin/python3
"""Sources of a large material catalogue, consistent across the five tables.

usage: make_large_catalogue.py SOURCE_FOLDER TARGET_FOLDER [MATERIALS]

Reads the five shipped sources (vrk1typ.tsv ... vrk1comp.tsv) from SOURCE_FOLDER and
writes sources of MATERIALS materials (default 450000) into TARGET_FOLDER: the shipped
base rows repeated in turn under new ident codes ("L" + eight digits), and for each of
them the fatigue, chemistry and comparison rows its shipped material has, under the same
ident code. The groups stay as shipped. vrk1-make-catalogue turns the result into tables.
"""
import os
import sys

TABLES = ("vrk1base", "vrk1dyn", "vrk1ch", "vrk1comp")


def read_rows(path):
    with open(path, encoding="utf-8") as source:
        lines = source.read().splitlines()
    return lines[0], [line.split("\t") for line in lines[1:] if line]


def main(argv):
    if len(argv) not in (3, 4):
        sys.stderr.write(__doc__)
        return 2
    source, target = argv[1], argv[2]
    count = int(argv[3]) if len(argv) == 4 else 450000
    os.makedirs(target, exist_ok=True)
    with open(os.path.join(source, "vrk1typ.tsv"), encoding="utf-8") as groups:
        text = groups.read()
    with open(os.path.join(target, "vrk1typ.tsv"), "w", encoding="utf-8") as groups:
        groups.write(text)

    head = {}
    by_ident = {}
    for table in TABLES:
        head[table], rows = read_rows(os.path.join(source, table + ".tsv"))
        by_ident[table] = {row[0]: row for row in rows}
    bases = list(by_ident["vrk1base"].values())

    outputs = {t: open(os.path.join(target, t + ".tsv"), "w", encoding="utf-8") for t in TABLES}
    try:
        for table in TABLES:
            outputs[table].write(head[table] + "\n")
        for n in range(count):
            shipped = bases[n % len(bases)][0]
            ident = "L%08d" % n
            for table in TABLES:
                row = by_ident[table].get(shipped)
                if row is not None:
                    outputs[table].write("\t".join([ident] + row[1:]) + "\n")
    finally:
        for output in outputs.values():
            output.close()
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
