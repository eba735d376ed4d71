"""Checks the catalogue tables in a folder with an independent dBASE reader (dbfread):
field layouts, spot values with umlauts, keys between the tables, the plausibility of
every row for its group, the caps of the fatigue estimates, the source table, which
names a source for every row of the four material tables that carry values, and the size
table, whose classes belong to base rows and whose grades list each other. Prints one
line per fault and exits 1 when there is any.

usage: catalogue_check.py FOLDER
"""
import os
import sys

import dbfread

faults = []


def fault(text):
    faults.append(text)


def table(folder, name):
    return dbfread.DBF(os.path.join(folder, name + ".dbf"), encoding="cp850",
                       char_decode_errors="strict", load=True)


def layout(t):
    return [(f.name, f.type, f.length, f.decimal_count) for f in t.fields]


def check_layouts(typ, base, dyn, ch, comp):
    strength = [("SIGMA_BF", "N", 6, 0), ("TAU_F", "N", 6, 0), ("SIGMA_W", "N", 6, 0),
                ("SIGMA_BW", "N", 6, 0), ("TAU_W", "N", 6, 0), ("SIGMA_SCH", "N", 6, 0),
                ("SIGMA_BSCH", "N", 6, 0), ("TAU_SCH", "N", 6, 0)]
    elements = "C SI MN P S CR MO NI CU V N W AL B TI NB PB CO".split()
    expected = {
        "vrk1typ": (typ, [("TYPNR", "N", 2, 0), ("TYP", "C", 25, 0)]),
        "vrk1base": (base, [("IDENT", "C", 9, 0), ("WERKSTOFF", "C", 18, 0), ("WNR", "C", 9, 0),
                            ("TYPNR", "N", 2, 0), ("RM", "N", 6, 0), ("RE", "N", 6, 0),
                            ("E", "N", 7, 0), ("A5", "N", 5, 1), ("Z", "N", 5, 1),
                            ("MUE", "N", 5, 3), ("RHO", "N", 5, 2), ("INFO1", "C", 35, 0),
                            ("INFO2", "C", 35, 0)]),
        "vrk1dyn": (dyn, [("IDENT", "C", 9, 0)] + strength + [("BEMERKUNG", "C", 35, 0)]),
        "vrk1ch": (ch, [("IDENT", "C", 9, 0), ("BEMERKUNG", "C", 25, 0)] +
                   [(e + b, "N", 7, 3) for e in elements for b in ("_MIN", "_MAX")]),
        "vrk1comp": (comp, [("IDENT", "C", 9, 0)] + [
            (n, "C", w, 0) for n, w in (("EN10027_1", 10), ("EN10027_2", 10), ("EN10025", 10),
                                        ("DIN", 15), ("NBN", 12), ("AFNOR", 12), ("BS", 18),
                                        ("UNI", 10), ("JIS", 10), ("SS", 10), ("GOST", 10),
                                        ("UNE", 15), ("AISI_SAE", 10), ("ANDERE", 10),
                                        ("INFO", 10))]),
    }
    for name, (t, fields) in expected.items():
        if layout(t) != fields:
            fault("%s: layout %s" % (name, layout(t)))
        if t.header.dbversion != 0x03:
            fault("%s: version %#x" % (name, t.header.dbversion))
        if t.deleted:
            fault("%s: %d deleted rows" % (name, len(t.deleted)))


def check_spots(typ, base, dyn, ch, comp):
    groups = {r["TYPNR"]: r["TYP"] for r in typ.records}
    for number, text in ((1, "Baustahl"), (3, "Vergütungsstahl"), (9, "Gusseisen Lamellengraphit"),
                         (11, "Aluminium-Knetlegierung")):
        if groups.get(number) != text:
            fault("group %d: %r" % (number, groups.get(number)))
    rows = {r["IDENT"]: r for r in base.records}
    spots = {"VER-09": ("42CrMo4", "1.7225", 3, 1100, 900, 210000, 10.0, 0.3, 7.85),
             "GJL-03": ("EN-GJL-250", "EN-JL1040", 9, 250, 250, 110000, 0.5, 0.26, 7.2),
             "ALK-03": ("EN AW-6082 T6", "3.2315", 11, 310, 260, 70000, 8.0, 0.33, 2.7)}
    keys = ("WERKSTOFF", "WNR", "TYPNR", "RM", "RE", "E", "A5", "MUE", "RHO")
    for ident, values in spots.items():
        got = tuple(rows[ident][k] for k in keys) if ident in rows else None
        if got != values:
            fault("base %s: %r" % (ident, got))
    if rows.get("EIN-01", {}).get("INFO2") != "blindgehärtet":
        fault("umlaut in INFO2 of EIN-01 lost")
    # Values once stored for the wrong size class, grade or product form, and reductions
    # of area that their standards do not give.
    corrected = (("NIT-01", "RM", 1000), ("NIT-01", "RE", 800), ("NIT-02", "RM", 980),
                 ("NIT-02", "RE", 785), ("NIT-03", "INFO1", "EN 10085, 40 < d <= 70 mm"),
                 ("EIN-04", "INFO1", "EN ISO 683-3, Kern d = 16 mm"), ("GJS-01", "RE", 250),
                 ("NIR-07", "RM", 400), ("CU-05", "A5", 7.0), ("FED-03", "WERKSTOFF", "61SiCr7"),
                 ("ALK-09", "RM", 540), ("ALK-09", "RE", 480),
                 ("ALK-09", "INFO1", "EN 755-2, Stangen D <= 25 mm"), ("ALK-06", "RE", 260),
                 ("BAU-01", "Z", 0.0), ("GS-01", "Z", 0.0), ("NIT-01", "Z", 0.0),
                 ("NIR-01", "Z", 0.0))
    for ident, key, value in corrected:
        if rows.get(ident, {}).get(key) != value:
            fault("base %s %s: %r" % (ident, key, rows.get(ident, {}).get(key)))
    names = {r["IDENT"]: r for r in comp.records}
    for ident, key, value in (("ALK-06", "EN10027_1", ""), ("GJL-03", "AFNOR", "Ft 25 D"),
                              ("FED-03", "EN10027_1", "61SiCr7"), ("FED-03", "DIN", "60 SiCr 7")):
        if names.get(ident, {}).get(key) != value:
            fault("comparison %s %s: %r" % (ident, key, names.get(ident, {}).get(key)))
    fatigue = {r["IDENT"]: r for r in dyn.records}
    if fatigue.get("VER-09", {}).get("SIGMA_BW") != 520:
        fault("fatigue VER-09 SIGMA_BW")
    chem = {r["IDENT"]: r for r in ch.records}
    if (chem.get("VER-09", {}).get("CR_MIN"), chem.get("VER-09", {}).get("CR_MAX")) != (0.9, 1.2):
        fault("chemistry VER-09 Cr")
    if chem.get("CU-01", {}).get("CU_MAX") != 100.0:
        fault("chemistry CU-01 Cu")
    designations = {r["IDENT"]: r for r in comp.records}
    if designations.get("VER-09", {}).get("AISI_SAE") != "4140":
        fault("comparison VER-09 AISI")


# Handbook ranges per group: E in N/mm2, Poisson's ratio, density in kg/dm3.
STEELS = ((190000, 225000), (0.27, 0.31), (7.6, 8.1))
PLAUSIBLE = {1: STEELS, 2: STEELS, 3: STEELS, 4: STEELS, 5: STEELS, 6: STEELS, 7: STEELS,
             8: STEELS, 9: ((75000, 145000), (0.24, 0.28), (6.9, 7.4)),
             10: ((160000, 185000), (0.27, 0.29), (7.0, 7.3)),
             11: ((65000, 80000), (0.32, 0.34), (2.55, 2.9)),
             12: ((65000, 80000), (0.32, 0.34), (2.55, 2.9)),
             13: ((80000, 140000), (0.31, 0.38), (7.4, 9.0)),
             14: ((100000, 120000), (0.30, 0.36), (4.4, 4.9)),
             15: ((160000, 230000), (0.28, 0.33), (7.9, 9.3)),
             30: ((500, 15000), (0.30, 0.47), (0.85, 2.2)),
             31: ((20000, 250000), (0.03, 0.40), (1.3, 2.2))}
CAST_IRONS = (9, 10)
METALS = range(1, 28)
COMPOSITES = 31

# The fatigue estimates' method caps by the remark's group: tension factor f_W,sigma of
# the FKM guideline, its shear factor f_W,tau on the bending value (same stress gradient)
# and the rotating bending plateau of the steels. Stored values are rounded to 5.
FKM_CAPS = {"Stahl": (0.45, 0.577, 700), "Einsatzstahl": (0.40, 0.577, 700),
            "rostfrei": (0.40, 0.577, 700), "Stahlguss": (0.34, 0.577, None),
            "GJL": (0.30, 0.85, None), "GJS": (0.34, 0.65, None),
            "Al-Knet": (0.30, 0.577, None), "Al-Guss": (0.30, 0.75, None),
            "Cu: Al-Knet": (0.30, 0.577, None), "Ti: Stahl": (0.45, 0.577, 700),
            "Ni: Stahl": (0.45, 0.577, 700)}


def check_estimate_caps(r, b):
    remark = r["BEMERKUNG"]
    if remark.startswith("Handbuchquote"):
        caps = (0.20, 0.6, None)
    elif remark.startswith("FKM aus Rm, "):
        caps = FKM_CAPS.get(remark[len("FKM aus Rm, "):].split(",")[0])
    else:
        caps = None
    if caps is None:
        fault("fatigue %s: no stated method in %r" % (r["IDENT"], remark))
        return
    f_sigma, f_tau, plateau = caps
    if r["SIGMA_W"] > f_sigma * b["RM"] + 2.5:
        fault("fatigue %s: sigma W %s above %s Rm" % (r["IDENT"], r["SIGMA_W"], f_sigma))
    if r["TAU_W"] > f_tau * (r["SIGMA_BW"] + 2.5) + 2.5:
        fault("fatigue %s: tau W %s above %s sigma bW" % (r["IDENT"], r["TAU_W"], f_tau))
    if plateau is not None and r["SIGMA_BW"] > plateau:
        fault("fatigue %s: sigma bW %s above the plateau %s" % (r["IDENT"], r["SIGMA_BW"], plateau))
    for w, f in ((r["SIGMA_W"], b["RE"]), (r["SIGMA_BW"], r["SIGMA_BF"]), (r["TAU_W"], r["TAU_F"])):
        if w > 0.85 * f:
            fault("fatigue %s: W %s above 0.85 F (F %s)" % (r["IDENT"], w, f))


def check_keys_and_values(typ, base, dyn, ch, comp):
    groups = [r["TYPNR"] for r in typ.records]
    if len(set(groups)) != len(groups):
        fault("group numbers repeat")
    if len([g for g in groups if 1 <= g <= 27]) < 10 or len([g for g in groups if g >= 28]) < 2:
        fault("too few groups")
    idents = [r["IDENT"] for r in base.records]
    if len(set(idents)) != len(idents):
        fault("ident codes repeat in vrk1base")
    if len(idents) < 200:
        fault("only %d materials" % len(idents))
    base_rows = {r["IDENT"]: r for r in base.records}
    for name, t in (("vrk1dyn", dyn), ("vrk1ch", ch), ("vrk1comp", comp)):
        seen = set()
        for r in t.records:
            if r["IDENT"] not in base_rows:
                fault("%s: %s not in vrk1base" % (name, r["IDENT"]))
            if r["IDENT"] in seen:
                fault("%s: %s twice" % (name, r["IDENT"]))
            seen.add(r["IDENT"])
        if len(seen) == len(base_rows):
            fault("%s: no material lacks a row" % name)
    # Every material has the rows its kind can have: a fatigue row unless a fibre
    # composite, designations for metals, a composition for metals other than cast iron
    # (whose standards fix none).
    needs = (("vrk1dyn", dyn, lambda g: g != COMPOSITES),
             ("vrk1comp", comp, lambda g: g in METALS),
             ("vrk1ch", ch, lambda g: g in METALS and g not in CAST_IRONS))
    for name, t, needed in needs:
        present = {r["IDENT"] for r in t.records}
        for r in base.records:
            if needed(r["TYPNR"]) and r["IDENT"] not in present:
                fault("%s: no row for %s" % (name, r["IDENT"]))
    for r in base.records:
        where = "base %s" % r["IDENT"]
        if r["TYPNR"] not in groups:
            fault("%s: group %s not in vrk1typ" % (where, r["TYPNR"]))
        if not (0 < r["RE"] <= r["RM"]):
            fault("%s: Re %s, Rm %s" % (where, r["RE"], r["RM"]))
        if r["TYPNR"] == 9 and r["RE"] != r["RM"]:
            fault("%s: grey cast iron must have Re = Rm" % where)
        ranges = PLAUSIBLE.get(r["TYPNR"])
        if ranges is None:
            fault("%s: no plausible ranges for group %s" % (where, r["TYPNR"]))
        elif not all(low <= r[k] <= high for k, (low, high) in zip(("E", "MUE", "RHO"), ranges)):
            fault("%s: E %s, mue %s, rho %s" % (where, r["E"], r["MUE"], r["RHO"]))
        if not (0 < r["A5"] <= 100 and 0 <= r["Z"] <= 100):
            fault("%s: A5 %s, Z %s" % (where, r["A5"], r["Z"]))
    for r in dyn.records:
        b = base_rows.get(r["IDENT"])
        if b is None:
            continue
        cases = (("tension", r["SIGMA_W"], r["SIGMA_SCH"], b["RE"]),
                 ("bending", r["SIGMA_BW"], r["SIGMA_BSCH"], r["SIGMA_BF"]),
                 ("torsion", r["TAU_W"], r["TAU_SCH"], r["TAU_F"]))
        # The Smith corner may lie beyond F: the estimates are never raised to keep it
        # below, the diagrams close the envelope on the 45 degree line instead.
        for case, w, sch, f in cases:
            if not (0 < w < sch <= f):
                fault("fatigue %s %s: W %s, Sch %s, F %s" % (r["IDENT"], case, w, sch, f))
        if not r["SIGMA_W"] < b["RM"]:
            fault("fatigue %s: sigma W not below Rm" % r["IDENT"])
        check_estimate_caps(r, b)
    for r in ch.records:
        for name in ch.field_names[2::2]:
            low, high = r[name], r[name[:-4] + "_MAX"]
            if not (0 <= low <= high <= 100) and not (low > 0 and high == 0):
                fault("chemistry %s %s: %s..%s" % (r["IDENT"], name[:-4], low, high))


def check_sources(base, dyn, ch, comp, src):
    if layout(src) != [("IDENT", "C", 9, 0), ("TABELLE", "N", 1, 0), ("QUELLE", "C", 254, 0)]:
        fault("vrk1src: layout %s" % layout(src))
    found = {}
    for r in src.records:
        key = (r["IDENT"], r["TABELLE"])
        if key in found:
            fault("vrk1src: %s of table kind %s twice" % key)
        found[key] = r["QUELLE"]
    for kind, t in ((2, base), (3, dyn), (4, ch), (5, comp)):
        for r in t.records:
            if not found.pop((r["IDENT"], kind), "").strip():
                fault("vrk1src: no source for %s of table kind %d" % (r["IDENT"], kind))
    for key in found:
        fault("vrk1src: %s of table kind %s has no row to name" % key)
    sources = {(r["IDENT"], r["TABELLE"]): r["QUELLE"] for r in src.records}
    for ident, kind, text in (("GJL-04", 2, "erwartete Zugfestigkeit im Gussstück"),
                              ("VER-34", 2, "EN ISO 683-2:2018"),
                              ("BAU-01", 3, "Schätzung: FKM-Richtlinie 6. Ausg. 2012"),
                              ("BAU-01", 3, "Stützzahl in sigma bW und tau W enthalten")):
        if text not in sources.get((ident, kind), ""):
            fault("vrk1src: %s of table kind %d: %r" % (ident, kind, sources.get((ident, kind))))


def check_sizes(base, dim):
    if layout(dim) != [("IDENT", "C", 9, 0), ("D_VON", "N", 6, 1), ("D_BIS", "N", 6, 1),
                       ("KLASSEN", "C", 60, 0)]:
        fault("vrk1dim: layout %s" % layout(dim))
    names = {r["IDENT"]: (r["WERKSTOFF"], r["WNR"]) for r in base.records}
    rows = {r["IDENT"]: r for r in dim.records}
    for ident, r in rows.items():
        if ident not in names or not 0 <= r["D_VON"] < r["D_BIS"]:
            fault("vrk1dim: %s %s..%s" % (ident, r["D_VON"], r["D_BIS"]))
        grade = r["KLASSEN"].split()
        for other in grade:
            if other not in rows or rows[other]["KLASSEN"].split() != grade or \
                    names.get(other) != names.get(ident):
                fault("vrk1dim: %s lists %s" % (ident, other))
    # The classes 42CrMo4 has in EN ISO 683-2.
    steps = [(rows[i]["D_VON"], rows[i]["D_BIS"]) for i in rows.get("VER-09", {}).get(
        "KLASSEN", "").split()]
    if steps != [(0, 16), (16, 40), (40, 100), (100, 160), (160, 250)]:
        fault("vrk1dim: 42CrMo4 classes %s" % steps)


def main():
    folder = sys.argv[1]
    tables = [table(folder, n) for n in ("vrk1typ", "vrk1base", "vrk1dyn", "vrk1ch", "vrk1comp")]
    check_layouts(*tables)
    check_spots(*tables)
    check_keys_and_values(*tables)
    check_sources(*tables[1:], table(folder, "vrk1src"))
    check_sizes(tables[1], table(folder, "vrk1dim"))
    for text in faults:
        print(text)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
