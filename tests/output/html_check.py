#!/usr/bin/python3
"""Reads an HTML report with Python's own parser: checks that tables, rows and cells are
opened and closed in order, decodes the page in the character set it names, and prints
every text (one per line) and the number of tables, for the test to look at."""
import re
import sys
from html.parser import HTMLParser

CLOSED = {"table", "tr", "td", "html", "body", "head", "title", "center", "div", "h4", "h5"}


class Checker(HTMLParser):
    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.stack = []
        self.tables = 0
        self.texts = []
        self.errors = []

    def handle_starttag(self, tag, attrs):
        if tag in CLOSED:
            if tag == "table":
                self.tables += 1
                if "table" in self.stack:
                    self.errors.append("table inside a table")
            if tag in ("tr",) and (not self.stack or self.stack[-1] != "table"):
                self.errors.append("row outside a table: %s" % self.stack)
            if tag == "td" and (not self.stack or self.stack[-1] != "tr"):
                self.errors.append("cell outside a row: %s" % self.stack)
            self.stack.append(tag)

    def handle_endtag(self, tag):
        if tag in CLOSED:
            if not self.stack or self.stack[-1] != tag:
                self.errors.append("</%s> closes %s" % (tag, self.stack))
                return
            self.stack.pop()

    def handle_data(self, data):
        if data.strip():
            self.texts.append(data.strip())


def main():
    raw = open(sys.argv[1], "rb").read()
    named = re.search(rb"charset=([A-Za-z0-9_-]+)", raw)
    if not named:
        print("the page names no character set", file=sys.stderr)
        return 1
    checker = Checker()
    checker.feed(raw.decode(named.group(1).decode("ascii")))
    checker.close()
    if checker.stack:
        checker.errors.append("left open: %s" % checker.stack)
    for error in checker.errors:
        print(error, file=sys.stderr)
    for text in checker.texts:
        print(text)
    print("tables %d" % checker.tables)
    return 1 if checker.errors else 0


if __name__ == "__main__":
    sys.exit(main())
