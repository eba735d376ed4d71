#!/usr/bin/python3
"""Loads a DXF file with ezdxf, audits it and prints what a test compares:
   errors <n>
   <layer> <entity type> <count>   (sorted)
With --texts it prints instead the value of every TEXT entity, one per line, as ezdxf
decoded it (UTF-8).
Exit code 0 when the file loaded, 1 when ezdxf refused it."""
import sys
from collections import Counter

import ezdxf

try:
    doc = ezdxf.readfile(sys.argv[1])
except Exception as error:  # noqa: BLE001 - any refusal is the answer
    print("refused", type(error).__name__, error)
    sys.exit(1)
if "--texts" in sys.argv[2:]:
    for text in doc.modelspace().query("TEXT"):
        print(text.dxf.text)
    sys.exit(0)
auditor = doc.audit()
print("errors", len(auditor.errors))
for e in auditor.errors:
    print("error", e.code, e.message)
counts = Counter((e.dxf.layer, e.dxftype()) for e in doc.modelspace())
for (layer, kind), n in sorted(counts.items()):
    print(layer, kind, n)
