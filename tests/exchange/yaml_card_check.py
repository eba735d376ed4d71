#!/usr/bin/python3
"""Reads a FreeCAD 1.x material card (YAML) with PyYAML and prints the entries the card
gives for FreeCAD's models, one "Model.Key=value" line each, and the general part as
"General.Key=value". Exits 1 when the file is no YAML mapping of the card's shape."""
import sys

import yaml

with open(sys.argv[1], encoding="utf-8") as f:
    card = yaml.safe_load(f)
if not isinstance(card, dict) or "General" not in card or "Models" not in card:
    sys.exit("no FreeCAD card: %r" % (card,))
for key, value in card["General"].items():
    print("General.%s=%s" % (key, value))
for model, entries in card["Models"].items():
    for key, value in entries.items():
        print("%s.%s=%s" % (model, key, value))
