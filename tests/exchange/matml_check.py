#!/usr/bin/python3
"""An independent reader of the MatML files VRK1 writes: Python's ElementTree finds every
value with its unit (ParameterValue -> ParameterDetails) and compares it, converted by a
unit table of its own, with the catalogue as dbfread reads it.

    matml_check.py FILE CATALOGUE_FOLDER

Prints one line "IDENT PARAMETER VALUE UNIT" per value found and exits 1 on the first
value that differs from the catalogue, a value of the catalogue the file lacks, or a
value without a unit."""
import sys
import xml.etree.ElementTree as ET

from dbfread import DBF

# Parameter name -> (table, field).
FIELDS = {
    "Density": ("base", "RHO"),
    "Young's Modulus": ("base", "E"),
    "Poisson's Ratio": ("base", "MUE"),
    "Tensile Yield Strength": ("base", "RE"),
    "Tensile Ultimate Strength": ("base", "RM"),
    "Elongation at Break A5": ("base", "A5"),
    "Reduction of Area Z": ("base", "Z"),
    "Fatigue Strength Tension-Compression Fully Reversed": ("dyn", "SIGMA_W"),
    "Fatigue Strength Tension-Compression Pulsating": ("dyn", "SIGMA_SCH"),
    "Bending Yield Strength": ("dyn", "SIGMA_BF"),
    "Fatigue Strength Bending Fully Reversed": ("dyn", "SIGMA_BW"),
    "Fatigue Strength Bending Pulsating": ("dyn", "SIGMA_BSCH"),
    "Torsional Yield Strength": ("dyn", "TAU_F"),
    "Fatigue Strength Torsion Fully Reversed": ("dyn", "TAU_W"),
    "Fatigue Strength Torsion Pulsating": ("dyn", "TAU_SCH"),
}
# The file's units (name, power pairs) -> factor to the catalogue's unit.
UNITS = {
    (("Pa", 1.0),): 1e-6,                # catalogue: N/mm^2
    (("kg", 1.0), ("m", -3.0)): 1e-3,    # catalogue: kg/dm^3
    (("%", 1.0),): 1.0,
    (): 1.0,                             # Unitless
}


def units_of(details):
    units = details.find("Units")
    if units is None:
        if details.find("Unitless") is None:
            sys.exit("no unit: %s" % details.findtext("Name"))
        return ()
    return tuple((u.findtext("Name"), float(u.get("power", "1"))) for u in units.findall("Unit"))


def rows(folder, table):
    return {r["IDENT"].strip(): r for r in DBF("%s/%s.dbf" % (folder, table), encoding="cp850")}


def main():
    doc = ET.parse(sys.argv[1]).getroot()
    tables = {"base": rows(sys.argv[2], "vrk1base"), "dyn": rows(sys.argv[2], "vrk1dyn"),
              "ch": rows(sys.argv[2], "vrk1ch")}
    parameters = {p.get("id"): p for p in doc.iter("ParameterDetails")}
    checked = 0
    for material in doc.iter("Material"):
        bulk = material.find("BulkDetails")
        notes = bulk.findtext("Notes", "")
        ident = [l for l in notes.splitlines() if l.startswith("VRK1 Ident-Code: ")][0][17:]
        found = set()
        for data in bulk.iter("ParameterValue"):
            details = parameters[data.get("parameter")]
            name = details.findtext("Name")
            unit = units_of(details)
            value = float(data.findtext("Data")) * UNITS[unit]
            table, field = FIELDS[name]
            stored = float(tables[table][ident][field])
            print(ident, name, data.findtext("Data"), " ".join("%s^%g" % u for u in unit))
            if abs(value - stored) > 1e-9 * max(1.0, abs(stored)):
                sys.exit("%s %s: %r in the file, %r in the catalogue" % (ident, name, value, stored))
            found.add((table, field))
            checked += 1
        for table, field in set(FIELDS.values()):
            if float(tables[table].get(ident, {}).get(field) or 0) != 0 and (table, field) not in found:
                sys.exit("%s %s: in the catalogue, not in the file" % (ident, field))
        for element in bulk.iter("Element"):
            concentration = element.find("Concentration")
            bound = concentration.findtext("Qualifier")
            field = "%s_%s" % (element.findtext("Symbol").upper(), "MIN" if bound == "Minimum" else "MAX")
            value = float(concentration.findtext("Value")) * UNITS[units_of(concentration)]
            print(ident, field, concentration.findtext("Value"), "%")
            if abs(value - float(tables["ch"][ident][field])) > 1e-9:
                sys.exit("%s %s: %r in the file" % (ident, field, value))
            checked += 1
    print("OK", checked, "values")


main()
