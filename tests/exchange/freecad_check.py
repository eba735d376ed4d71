# Run by freecadcmd: reads the card $VRK1_CARD with FreeCAD's own material import
# (importFCMat.read, as FreeCAD 0.20's material editor and FEM workbench read cards) and
# writes to $VRK1_OUT one "key=value" line per entry, the quantities converted by
# FreeCAD's unit system: density in kg/m^3, stresses and the modulus in MPa.
import os

import FreeCAD
import importFCMat

UNITS = {
    "Density": "kg/m^3",
    "YoungsModulus": "MPa",
    "UltimateTensileStrength": "MPa",
    "YieldStrength": "MPa",
}

card = importFCMat.read(os.environ["VRK1_CARD"])
with open(os.environ["VRK1_OUT"], "w", encoding="utf-8") as out:
    for key, value in card.items():
        if key in UNITS:
            quantity = FreeCAD.Units.Quantity(value)
            value = repr(float(quantity.getValueAs(UNITS[key])))
        out.write("%s=%s\n" % (key, value))
