"""Derives the catalogue's fatigue rows (vrk1dyn.tsv) from its base rows (vrk1base.tsv).

usage: derive_fatigue.py CATALOGUE_FOLDER [--check]

One method for every estimate: the FKM guideline "Rechnerischer Festigkeitsnachweis fuer
Maschinenbauteile" (6th edition, 2012), applied to an unnotched polished round bar of
d = 10 mm, the thickness at which the program scales nothing:

  sigma_W  = f_W,sigma * Rm                  fully reversed tension/compression
  n        = 1 + sqrt(G) * 10^-(a_G + Rm/b_G) support number, G = 2/d = 0.2 per mm
  sigma_bW = n * sigma_W                     fully reversed bending
  tau_W    = f_W,tau * sigma_bW              fully reversed torsion (same gradient as bending)
  M_sigma  = a_M * Rm/1000 + b_M, M_tau = f_W,tau * M_sigma   mean stress sensitivity
  Sch      = 2 * W / (1 + M)                 pulsating (R = 0), for each load case

Wrought steels reach a plateau: rotating bending above about 700 N/mm2 is not reached by
a stronger steel, so sigma_bW is capped there and sigma_W and tau_W follow it down. The
limits are sigma_bF = 1.2 Re and tau_F = 0.7 Re (grey cast iron 1.4 Rm and 1.1 Rm). The
program's diagrams need W <= 0.85 F (a fully reversed value at the limit leaves no
diagram) and a Smith corner at or below the limit, Sch >= 2 F W / (F + W); Sch never
exceeds F. Values are rounded to 5 N/mm2; a raised value is rounded up, a capped one down.

Groups outside the guideline's scope use its scheme with the parameters of the group
nearest in behaviour (copper alloys: aluminium wrought alloys; titanium and nickel
alloys: steel). Thermoplastics keep the handbook ratios 0.20 / 0.25 / 0.12 Rm with
Sch = 1.6 W, rounded to 1 N/mm2. Fibre composites get no row.

With --check nothing is written: the exit status says whether vrk1dyn.tsv is current.
"""
import math
import os
import sys
from collections import namedtuple

Params = namedtuple("Params", "label f_sigma f_tau a_g b_g a_m b_m plateau")

STEEL = Params("Stahl", 0.45, 0.577, 0.50, 2700, 0.35, -0.10, 700)
CASE_HARDENING = STEEL._replace(label="Einsatzstahl", f_sigma=0.40)
STAINLESS = Params("rostfrei", 0.40, 0.577, 0.40, 2400, 0.35, -0.10, 700)
CAST_STEEL = Params("Stahlguss", 0.34, 0.577, 0.25, 2000, 0.35, 0.05, None)
GREY_IRON = Params("GJL", 0.30, 0.85, -0.05, 3200, 0.0, 0.50, None)
NODULAR_IRON = Params("GJS", 0.34, 0.65, 0.05, 3200, 0.35, 0.08, None)
WROUGHT_AL = Params("Al-Knet", 0.30, 0.577, 0.05, 850, 1.0, -0.04, None)
CAST_AL = Params("Al-Guss", 0.30, 0.75, -0.05, 3200, 1.0, 0.20, None)

BY_GROUP = {1: STEEL, 2: CASE_HARDENING, 3: STEEL, 4: STEEL, 5: STEEL, 6: STEEL,
            7: STAINLESS, 8: CAST_STEEL, 9: GREY_IRON, 10: NODULAR_IRON, 11: WROUGHT_AL,
            12: CAST_AL, 13: WROUGHT_AL._replace(label="Cu: Al-Knet"),
            14: STEEL._replace(label="Ti: Stahl"), 15: STEEL._replace(label="Ni: Stahl")}
THERMOPLASTICS = 30
GRADIENT = 0.2  # 2/d per mm for d = 10 mm
W_OF_LIMIT = 0.85
EDITION = "FKM-Richtlinie 6. Ausg. 2012"

HEADER = ["IDENT", "SIGMA_BF", "TAU_F", "SIGMA_W", "SIGMA_BW", "TAU_W", "SIGMA_SCH",
          "SIGMA_BSCH", "TAU_SCH", "BEMERKUNG", "QUELLE"]


def nearest(x, step):
    return int(math.floor(x / step + 0.5) * step)


def up(x, step):
    return int(math.ceil(x / step - 1e-9) * step)


def down(x, step):
    return int(math.floor(x / step + 1e-9) * step)


def load_case(w, m, f, step):
    """Rounded (W, Sch) of one load case and whether W had to stay below 0.85 F."""
    limited = w > W_OF_LIMIT * f
    w_rounded = min(nearest(w, step), down(W_OF_LIMIT * f, step))
    sch = nearest(2 * (w if not limited else w_rounded) / (1 + m), step)
    sch = max(sch, up(2 * f * w_rounded / (f + w_rounded), step))
    return w_rounded, min(sch, f), limited


def fkm_row(rm, re, group):
    p = BY_GROUP[group]
    n = 1 + math.sqrt(GRADIENT) * 10 ** -(p.a_g + rm / p.b_g)
    sigma_w = p.f_sigma * rm
    capped = p.plateau is not None and n * sigma_w > p.plateau
    if capped:
        sigma_w = p.plateau / n
    m_sigma = max(0.0, p.a_m * rm / 1000 + p.b_m)
    grey = p is GREY_IRON
    limits = (re, nearest((1.4 if grey else 1.2) * (rm if grey else re), 5),
              nearest((1.1 if grey else 0.7) * (rm if grey else re), 5))
    # Torsion follows the bending value as stored, also where that stays below 0.85 F.
    sigma_bw = min(n * sigma_w, W_OF_LIMIT * limits[1])
    cases = [load_case(sigma_w, m_sigma, limits[0], 5),
             load_case(n * sigma_w, m_sigma, limits[1], 5),
             load_case(p.f_tau * sigma_bw, p.f_tau * m_sigma, limits[2], 5)]
    remark = "FKM aus Rm, " + p.label
    if capped:
        remark += ", Plateau"
    if any(limited for _, _, limited in cases):
        remark += ", W<=0,85F"
    origin = ("Schätzung: %s, f_W,σ %.2f, f_W,τ %.3f, n %.3f (G 0,2/mm), M_σ %.3f%s"
              % (EDITION, p.f_sigma, p.f_tau, n, m_sigma,
                 ", σbW auf %d gekappt" % p.plateau if capped else "")).replace(".", ",")
    return limits, cases, remark, origin


def plastic_row(rm, re):
    limits = (re, nearest(1.2 * re, 1), nearest(0.7 * re, 1))
    cases = [load_case(ratio * rm, 0.25, f, 1) for ratio, f in zip((0.20, 0.25, 0.12), limits)]
    return (limits, cases, "Handbuchquote aus Rm (Kunststoff)",
            "Schätzung: Handbuchquoten 0,20/0,25/0,12 Rm, Sch = 1,6 W (ungekerbt, 23 °C)")


def derive(base_path):
    with open(base_path, encoding="utf-8") as f:
        lines = [line.rstrip("\n").split("\t") for line in f if line.strip()]
    names = lines[0]
    rows = []
    for values in lines[1:]:
        r = dict(zip(names, values))
        group, rm, re = int(r["TYPNR"]), int(r["RM"]), int(r["RE"])
        if group in BY_GROUP:
            limits, cases, remark, origin = fkm_row(rm, re, group)
        elif group == THERMOPLASTICS:
            limits, cases, remark, origin = plastic_row(rm, re)
        else:
            continue
        if len(remark) > 35:
            raise SystemExit("%s: remark longer than 35 characters: %s" % (r["IDENT"], remark))
        (w, sch, _), (bw, bsch, _), (tw, tsch, _) = cases
        rows.append([r["IDENT"], limits[1], limits[2], w, bw, tw, sch, bsch, tsch, remark, origin])
    return "".join("\t".join(str(v) for v in row) + "\n" for row in [HEADER] + rows)


def main():
    folder = sys.argv[1]
    text = derive(os.path.join(folder, "vrk1base.tsv"))
    target = os.path.join(folder, "vrk1dyn.tsv")
    if "--check" in sys.argv[2:]:
        with open(target, encoding="utf-8") as f:
            if f.read() != text:
                print("%s is not derived from vrk1base.tsv: run %s %s" % (target, sys.argv[0], folder))
                return 1
        return 0
    with open(target + ".tmp", "w", encoding="utf-8") as f:
        f.write(text)
    os.replace(target + ".tmp", target)
    return 0


if __name__ == "__main__":
    sys.exit(main())
