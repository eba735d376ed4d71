#!/usr/bin/python3
"""Prints a drawing text file with its line numbers and its TAB-separated fields set apart,
texts decoded as Windows-1252 (the CAD text mode of the golden files):
   12 TEXT | 115,000000 | 115,000000 | Vergütungsstahl
usage: dump_drawing_text.py FILE.txt"""
import sys


def main(path):
    lines = open(path, "rb").read().decode("cp1252", "backslashreplace").split("\r\n")
    for number, line in enumerate(lines, 1):
        if line:
            print(number, " | ".join(line.split("\t")))


if __name__ == "__main__":
    main(sys.argv[1])
