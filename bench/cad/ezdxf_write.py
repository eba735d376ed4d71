#!/usr/bin/python3
"""Writes N lines and N texts on the layers the diagrams use with ezdxf (R12, as the
program writes) and prints the seconds it took to build and save the drawing."""
import sys
import time

import ezdxf

count, path = int(sys.argv[1]), sys.argv[2]
start = time.perf_counter()
doc = ezdxf.new("R12")
for layer in ("17", "19", "21"):
    doc.layers.add(layer)
msp = doc.modelspace()
layers = ("17", "19", "21")
for i in range(count):
    layer = layers[i % 3]
    y = (i % 1000) * 0.1
    msp.add_line((10.0, y), (150.0, y + 0.05), dxfattribs={"layer": layer})
    msp.add_text("Rm = 500 MPa", dxfattribs={"layer": layer, "height": 2.5, "width": 0.7,
                                           "insert": (12.5, y)})
doc.saveas(path)
print(time.perf_counter() - start)
