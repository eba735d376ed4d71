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

The values hold for that bar: the support number n is already in sigma_bW and tau_W, so a
user must not apply it again.

Wrought steels reach a plateau: rotating bending above about 700 N/mm2 is not reached by
a stronger steel, so sigma_bW is capped there and sigma_W and tau_W follow it down. The
limits are sigma_bF = 1.2 Re and tau_F = 0.7 Re (grey cast iron 1.4 Rm and 1.1 Rm). The
program's diagrams need W <= 0.85 F (a fully reversed value at the limit leaves no
diagram); Sch never exceeds F. No value is raised above its estimate: where the Smith
corner of the stored values would lie beyond F (W < M F), the diagrams close the envelope
on the 45 degree line instead. Every value is rounded down, so none is above its
estimate: to 5 N/mm2, or to 1 N/mm2 below 100 (a step of 5 would take a tenth of the small
values of soft alloys and make W and Sch equal). Sch is computed from the rounded W:
2 W / (1 + M) of the stored W, less than one step down.

Groups outside the guideline's scope use its scheme with the parameters of the group
nearest in behaviour (copper alloys: aluminium wrought alloys; titanium and nickel
alloys: steel). Thermoplastics keep the handbook ratios 0.20 / 0.25 / 0.12 Rm with
Sch = 1.6 W, rounded down to 1 N/mm2. Fibre composites get no row.

With --check nothing is written: the exit status says whether vrk1dyn.tsv is current and
whether each of its pulsating values lies at or below 2 W / (1 + M), computed from the
stored W and the M of the method, and within one rounding step of it.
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
BAR = "ungekerbter polierter Rundstab d = 10 mm, Stützzahl in sigma bW und tau W enthalten"
PLASTIC_M = 0.25

HEADER = ["IDENT", "SIGMA_BF", "TAU_F", "SIGMA_W", "SIGMA_BW", "TAU_W", "SIGMA_SCH",
          "SIGMA_BSCH", "TAU_SCH", "BEMERKUNG", "QUELLE"]


def down(x, step):
    # The small allowance keeps an exact multiple that arrives as 299.99999 at 300.
    return int(math.floor(x / step + 1e-9) * step)


def step_of(x, step):
    """The rounding step of a value: the given one, or 1 N/mm2 below 100."""
    return step if x >= 100 else 1


def down_to_step(x, step):
    return down(x, step_of(x, step))


def pulsating(w, m):
    return 2 * w / (1 + m)


def load_case(w, m, f, step):
    """Rounded (W, Sch) of one load case and whether W had to stay below 0.85 F."""
    limited = w > W_OF_LIMIT * f
    w_rounded = down_to_step(min(w, W_OF_LIMIT * f), step)
    sch = down_to_step(pulsating(w_rounded, m), step)
    return w_rounded, min(sch, f), limited


def mean_stress_sensitivity(p, rm):
    return max(0.0, p.a_m * rm / 1000 + p.b_m)


def fkm_row(rm, re, group):
    p = BY_GROUP[group]
    n = 1 + math.sqrt(GRADIENT) * 10 ** -(p.a_g + rm / p.b_g)
    sigma_w = p.f_sigma * rm
    capped = p.plateau is not None and n * sigma_w > p.plateau
    if capped:
        sigma_w = p.plateau / n
    m_sigma = mean_stress_sensitivity(p, rm)
    grey = p is GREY_IRON
    limits = (re, down_to_step((1.4 if grey else 1.2) * (rm if grey else re), 5),
              down_to_step((1.1 if grey else 0.7) * (rm if grey else re), 5))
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
    # Decimal commas in the factors only: the edition keeps its points. Greek letters are
    # spelled out, as the tables' code page has none.
    factors = ("f_W,sigma %.2f, f_W,tau %.3f, n %.3f (G 0,2/mm), M_sigma %.3f%s"
               % (p.f_sigma, p.f_tau, n, m_sigma,
                  ", sigma bW auf %d gekappt" % p.plateau if capped else "")).replace(".", ",")
    origin = "Schätzung: %s, %s; %s" % (EDITION, factors, BAR)
    return limits, cases, remark, origin


def plastic_row(rm, re):
    limits = (re, down(1.2 * re, 1), down(0.7 * re, 1))
    cases = [load_case(ratio * rm, PLASTIC_M, f, 1)
             for ratio, f in zip((0.20, 0.25, 0.12), limits)]
    return (limits, cases, "Handbuchquote aus Rm (Kunststoff)",
            "Schätzung: Handbuchquoten 0,20/0,25/0,12 Rm, Sch = 1,6 W (ungekerbt, 23 °C)")


def read_rows(path):
    with open(path, encoding="utf-8") as f:
        lines = [line.rstrip("\n").split("\t") for line in f if line.strip()]
    return [dict(zip(lines[0], values)) for values in lines[1:]]


def derive(base_path):
    rows = []
    for r in read_rows(base_path):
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


def raised_values(base_path, fatigue_path):
    """The pulsating values of the stored rows above 2 W / (1 + M) of the stored W, or a
    rounding step or more below it."""
    base = {r["IDENT"]: r for r in read_rows(base_path)}
    found = []
    for r in read_rows(fatigue_path):
        b = base.get(r["IDENT"])
        if b is None:
            found.append("%s: no base row" % r["IDENT"])
            continue
        group, rm = int(b["TYPNR"]), int(b["RM"])
        if group in BY_GROUP:
            p = BY_GROUP[group]
            m_sigma, f_tau, step = mean_stress_sensitivity(p, rm), p.f_tau, 5
        else:
            m_sigma, f_tau, step = PLASTIC_M, 1.0, 1
        limits = {"SIGMA_W": int(b["RE"]), "SIGMA_BW": int(r["SIGMA_BF"]),
                  "TAU_W": int(r["TAU_F"])}
        for w_name, sch_name, m in (("SIGMA_W", "SIGMA_SCH", m_sigma),
                                    ("SIGMA_BW", "SIGMA_BSCH", m_sigma),
                                    ("TAU_W", "TAU_SCH", f_tau * m_sigma)):
            w, sch = int(r[w_name]), int(r[sch_name])
            estimate = pulsating(w, m)
            # Rounded down by less than a step, unless the limit F cut it.
            below = sch <= estimate - step_of(estimate, step) - 1e-9
            if sch > estimate + 1e-9 or (below and sch != limits[w_name]):
                found.append("%s: %s %d not within a step below 2 W / (1 + M) = %.1f "
                             "(W %d, M %.3f)" % (r["IDENT"], sch_name, sch, estimate, w, m))
    return found


def main():
    folder = sys.argv[1]
    base_path = os.path.join(folder, "vrk1base.tsv")
    text = derive(base_path)
    target = os.path.join(folder, "vrk1dyn.tsv")
    if "--check" in sys.argv[2:]:
        raised = raised_values(base_path, target)
        for line in raised:
            print(line)
        with open(target, encoding="utf-8") as f:
            if f.read() != text:
                print("%s is not derived from vrk1base.tsv: run %s %s" % (target, sys.argv[0], folder))
                return 1
        return 1 if raised else 0
    with open(target + ".tmp", "w", encoding="utf-8") as f:
        f.write(text)
    os.replace(target + ".tmp", target)
    return 0


if __name__ == "__main__":
    sys.exit(main())
