#!/usr/bin/python3
"""Reads a fatigue diagram's DXF file with ezdxf and checks its envelope against the
stored values it was drawn from: nowhere above the limit F, nowhere above the line from
(0, W) through the pulsating point, never past the 45 degree line (Smith) or below zero
amplitude (Haigh). The diagram's scale comes from the 45 degree reference line, drawn
from (0, 0) to (F, F) on its own layer.

usage: envelope_check.py DXF smith|haigh F W SCH REFERENCE_LAYER ENVELOPE_LAYER

Prints "closes X Y" (the envelope's farthest point in diagram units) and one line per
fault; exit code 0 without faults, 1 with."""
import sys

import ezdxf


def main():
    path, kind, f, w, sch, reference, envelope = sys.argv[1:8]
    f, w, sch = float(f), float(w), float(sch)
    lines = ezdxf.readfile(path).modelspace().query("LINE")
    diagonals = [e for e in lines if e.dxf.layer == reference
                 and e.dxf.end.x - e.dxf.start.x > 1e-6 and e.dxf.end.y - e.dxf.start.y > 1e-6]
    if len(diagonals) != 1:
        print("fault: %d diagonal lines on layer %s" % (len(diagonals), reference))
        return 1
    origin, far = diagonals[0].dxf.start, diagonals[0].dxf.end
    kx, ky = (far.x - origin.x) / f, (far.y - origin.y) / f

    def diagram(point):
        return (point.x - origin.x) / kx, (point.y - origin.y) / ky

    points = [diagram(p) for e in lines if e.dxf.layer == envelope
              for p in (e.dxf.start, e.dxf.end)]
    if not points:
        print("fault: no envelope on layer %s" % envelope)
        return 1
    tolerance = 0.005 * f  # the drawing's coordinates are rounded
    pulsating = sch / 2
    faults = []
    for x, y in points:
        if kind == "smith":
            upper = w + (sch - w) / pulsating * x
            above_line = y >= x - tolerance
            if above_line and y > upper + tolerance:
                faults.append("(%.1f, %.1f) above the line through W and Sch" % (x, y))
            if y > f + tolerance or x > f + tolerance:
                faults.append("(%.1f, %.1f) beyond the limit F" % (x, y))
        else:
            upper = w + (pulsating - w) / pulsating * x
            if y > upper + tolerance:
                faults.append("(%.1f, %.1f) above the line through W and Sch" % (x, y))
            if x + y > f + tolerance or y < -tolerance:
                faults.append("(%.1f, %.1f) beyond the yield line or below zero" % (x, y))
    x, y = max(points)
    print("closes %.1f %.1f" % (x, y))
    for fault in faults:
        print("fault:", fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
