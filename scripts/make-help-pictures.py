#!/usr/bin/env python3
"""Writes the HP-GL/2 help pictures and their catalogue into data/help.

The pictures explain the diagrams and input dialogs of VRK1 on the 160 x 120 mm sheet of
the help window (1 plotter unit = 0.025 mm). Curves are drawn from textbook relations
with typical values of a quenched and tempered steel; three pictures carry their curves
as encoded polylines (PE). Texts are code page 850; "}" after a vowel makes the umlaut
(character set 3).
"""
import math
import os

UNIT = 40  # plotter units per mm
# Pens by their use; the help window draws pen 1 red, 3 green, 5 blue, 6 magenta and any
# pen above 7 in the window colour of its number (16 black).
TITLE, AUX, CURVE, POINT, INK = 1, 3, 5, 6, 16


class Picture:
    def __init__(self):
        self.out = []  # commands as bytes: texts in code page 850, PE data as it is
        self.add("IN;SP1;CS3;")

    def add(self, command):
        self.out.append(command.encode("cp850"))

    def pen(self, n):
        self.add(f"SP{n};")

    def polyline(self, points):
        pts = [(round(x * UNIT), round(y * UNIT)) for x, y in points]
        self.add(f"PU{pts[0][0]},{pts[0][1]};")
        self.add("PD" + ",".join(f"{x},{y}" for x, y in pts[1:]) + ";")

    def encoded(self, points, base32=False):
        """The polyline as PE: the first point absolute with the pen up, then steps."""
        pts = [(round(x * UNIT), round(y * UNIT)) for x, y in points]
        data = b"PE" + (b"7" if base32 else b"") + b"<=" + pe_pair(*pts[0], base32)
        for (x0, y0), (x1, y1) in zip(pts, pts[1:]):
            data += pe_pair(x1 - x0, y1 - y0, base32)
        self.out.append(data + b";")

    def line(self, x1, y1, x2, y2):
        self.polyline([(x1, y1), (x2, y2)])

    def circle(self, x, y, r):
        self.add(f"PU{round(x * UNIT)},{round(y * UNIT)};CI{round(r * UNIT)};")

    def arc(self, cx, cy, x, y, sweep):
        """An arc around (cx, cy) from (x, y) through sweep degrees."""
        self.add(f"PU{round(x * UNIT)},{round(y * UNIT)};PD;"
                 f"AA{round(cx * UNIT)},{round(cy * UNIT)},{sweep};PU;")

    def text(self, x, y, s, size=2.5, angle=0):
        run, rise = math.cos(math.radians(angle)), math.sin(math.radians(angle))
        self.add(f"SI{size * 0.07:.3f},{size * 0.1:.3f};DI{run:.4f},{rise:.4f};")
        self.add(f"PU{round(x * UNIT)},{round(y * UNIT)};LB{umlauts(s)}\x03")

    def arrow(self, x1, y1, x2, y2, head=2.0):
        self.line(x1, y1, x2, y2)
        a = math.atan2(y2 - y1, x2 - x1)
        for da in (2.7, -2.7):
            self.line(x2, y2, x2 + head * math.cos(a + da), y2 + head * math.sin(a + da))

    def frame(self, title):
        self.pen(INK)
        self.polyline([(2, 2), (158, 2), (158, 118), (2, 118), (2, 2)])
        self.pen(TITLE)
        self.text(6, 111, title, size=4)
        self.pen(INK)

    def bytes(self):
        return b"\n".join(self.out) + b"\nPU;SP0;\n"


def umlauts(s):
    for u, v in (("Ä", "A"), ("Ö", "O"), ("Ü", "U"), ("ä", "a"), ("ö", "o"), ("ü", "u")):
        s = s.replace(u, v + "}")
    return s


def pe_number(value, base32):
    v = (abs(value) << 1) | (1 if value < 0 else 0)
    bits = 5 if base32 else 6
    mask = (1 << bits) - 1
    out = b""
    while v > mask:
        out += bytes([63 + (v & mask)])
        v >>= bits
    return out + bytes([(95 if base32 else 191) + v])


def pe_pair(x, y, base32):
    return pe_number(x, base32) + pe_number(y, base32)


def axes(p, ox, oy, x1, x2, y1, y2, xlabel, ylabel):
    p.pen(INK)
    p.arrow(x1, oy, x2, oy)
    p.arrow(ox, y1, ox, y2)
    p.text(x2 - 12, oy - 6, xlabel)
    p.text(ox + 2, y2 - 4, ylabel)


def smith(name, title, rm, re, w, symbol, negative, base32=False):
    """Smith diagram: limits of the upper and lower stress over the mean stress, by the
    straight line from the fatigue strength w at mean 0 to Rm, cut at the yield point."""
    p = Picture()
    p.frame(title)
    s = 60.0 / rm  # mm per N/mm2
    ox, oy = (80, 56) if negative else (30, 56)
    axes(p, ox, oy, ox - (68 if negative else 8), 150, 8, 108,
         f"{symbol} m", f"{symbol} o, {symbol} u")
    p.pen(AUX)
    p.line(ox - (50 if negative else 0), oy - (50 if negative else 0), ox + 55, oy + 55)
    p.text(ox + 50, oy + 56, "45°", size=2)
    m1 = (re - w) / (1 - w / rm)  # mean stress where the upper line meets the yield point
    upper = [(m, m + w * (1 - m / rm)) for m in (0, m1)] + [(re, re)]
    lower = [(m, m - w * (1 - m / rm)) for m in (0, m1)] + [(re, re)]
    if negative:  # compression mirrors tension through the origin
        upper, lower = ([(-m, -v) for m, v in reversed(lower[1:])] + upper,
                        [(-m, -v) for m, v in reversed(upper[1:])] + lower)
    p.pen(CURVE)
    p.encoded([(ox + m * s, oy + v * s) for m, v in upper], base32)
    p.encoded([(ox + m * s, oy + v * s) for m, v in lower], base32)
    p.pen(INK)
    p.line(ox + re * s, oy, ox + re * s, oy + re * s)
    p.text(ox + re * s - 2, oy - 5, "Re" if symbol == "Sigma" else "Fließgrenze", size=2)
    p.text(ox - 22, oy + w * s - 1, f"{symbol} W", size=2.2)
    p.text(ox + 0.25 * m1 * s - 10, oy + (0.25 * m1 + w * (1 - 0.25 * m1 / rm)) * s + 3,
           "Oberspannung", size=2.2)
    p.text(ox + 22, oy - 14 if not negative else oy - 30, "Unterspannung", size=2.2)
    # The operating point: a mean stress and its amplitude.
    m, a = 0.35 * rm, 0.25 * rm
    p.pen(POINT)
    p.circle(ox + m * s, oy + (m + a) * s, 1)
    p.line(ox + m * s, oy + (m - a) * s, ox + m * s, oy + (m + a) * s)
    p.text(ox + m * s + 2, oy + (m + a) * s, "Betriebspunkt", size=2)
    p.pen(INK)
    p.text(8, 6, "Dauerfest ist, was innerhalb der Fläche bleibt.", size=2.4)
    return name, title, p


def haigh():
    """Haigh diagram as the program draws it: the fatigue line from Sigma W through the
    pulsating strength (Sigma Sch/2, Sigma Sch/2), cut by the yield line Sigma m + Sigma a = Re."""
    p = Picture()
    p.frame("Haigh-Diagramm")
    w, sch, re = 360.0, 600.0, 680.0
    s = 110.0 / 800.0
    ox, oy = 20, 20
    axes(p, ox, oy, ox - 4, 150, oy - 4, 108, "Sigma m", "Sigma a")
    slope = (sch / 2 - w) / (sch / 2)
    corner_m = (re - w) / (1 + slope)  # where the fatigue line meets the yield line
    p.pen(AUX)
    p.polyline([(ox, oy + re * s), (ox + re * s, oy)])
    p.pen(CURVE)
    p.polyline([(ox, oy + w * s), (ox + corner_m * s, oy + (re - corner_m) * s),
                (ox + re * s, oy)])
    p.circle(ox + sch / 2 * s, oy + sch / 2 * s, 1)
    p.pen(INK)
    p.text(ox + 2, oy + w * s + 2, "Sigma W", size=2.2)
    p.text(ox + sch / 2 * s - 18, oy + sch / 2 * s - 6, "Sigma Sch/2", size=2.2)
    p.text(ox + re * s - 4, oy - 6, "Re", size=2.2)
    p.text(ox + 52, oy + 82, "Dauerfestigkeit: Gerade durch Sigma W und Sigma Sch/2", size=2.2)
    p.text(ox + 52, oy + 76, "Fließgrenze Sigma m + Sigma a = Re", size=2.2)
    p.pen(POINT)
    m, a = 250.0, 150.0
    p.circle(ox + m * s, oy + a * s, 1)
    p.arrow(ox, oy, ox + m * s, oy + a * s)
    p.text(ox + m * s + 2, oy + a * s + 2, "Betriebspunkt", size=2)
    p.pen(INK)
    p.text(8, 6, "Ausschlag über Mittelspannung; gleiche Sicherheit längs des Strahls.",
           size=2.2)
    return "haigh", "Haigh-Diagramm Ausschlag über Mittelspannung", p


def stress_strain():
    p = Picture()
    p.frame("Spannungs-Dehnungs-Diagramm")
    ox, oy = 20, 16
    axes(p, ox, oy, ox - 4, 150, oy - 4, 106, "Dehnung %", "Sigma")
    e_mod, re, rm, a = 210000.0, 480.0, 700.0, 18.0
    sx, sy = 120.0 / 20.0, 80.0 / rm  # mm per %, mm per N/mm2
    points = [(0, 0), (100 * re / e_mod, re), (1.5, re)]
    for i in range(1, 41):  # hardening to the tensile strength, then necking
        eps = 1.5 + (a - 1.5) * i / 40
        t = (eps - 1.5) / (a - 1.5)
        sigma = re + (rm - re) * math.sin(math.pi * min(t / 0.7, 1) / 2) \
            - (0 if t < 0.7 else 120 * ((t - 0.7) / 0.3) ** 2)
        points.append((eps, sigma))
    p.pen(CURVE)
    p.polyline([(ox + e * sx, oy + s * sy) for e, s in points])
    p.pen(AUX)
    p.line(ox, oy + rm * sy, ox + 0.7 * a * sx + 1.5 * sx, oy + rm * sy)
    p.line(ox, oy + re * sy, ox + 1.5 * sx, oy + re * sy)
    p.line(ox + a * sx, oy, ox + a * sx, oy + 40 * sy)
    p.pen(INK)
    p.text(ox + 2, oy + rm * sy + 2, "Rm  Zugfestigkeit", size=2.2)
    p.text(ox + 12, oy + re * sy - 6, "Re  Streckgrenze", size=2.2)
    p.text(ox + a * sx - 6, oy - 6, "A", size=2.2)
    p.text(ox + 2, oy + 20, "E = Sigma / Dehnung", size=2.2, angle=80)
    return "sig_eps", "Spannungs-Dehnungs-Diagramm (Zugversuch)", p


def size_factor():
    p = Picture()
    p.frame("Größeneinfluss")
    ox, oy = 20, 16
    # The axis' name stands above its arrow: below it the tick "1000" takes the place.
    axes(p, ox, oy, ox - 4, 150, oy - 4, 106, "", "Faktor")
    p.text(150 - 10, oy + 3, "d mm", size=2.2)
    sx, sy = 40.0, 80.0 / 1.4  # mm per decade, mm per unit of the factor
    pts = [(ox + math.log10(d) * sx, oy + (1.2 - 0.2 * math.log10(d)) * sy)
           for d in [1 * 10 ** (k / 20) for k in range(0, 61)]]
    p.pen(CURVE)
    p.polyline(pts)
    p.pen(AUX)
    p.line(ox + sx, oy, ox + sx, oy + 1.0 * sy)
    p.line(ox, oy + sy, ox + sx, oy + sy)
    p.pen(INK)
    for k, label in enumerate(["1", "10", "100", "1000"]):
        p.line(ox + k * sx, oy - 1.5, ox + k * sx, oy + 1.5)
        p.text(ox + k * sx - 2, oy - 6, label, size=2.2)
    p.text(ox - 12, oy + sy - 1, "1.0", size=2.2)
    p.text(ox + sx + 10, oy + 1.2 * sy, "K = 1.2 - 0.2 log d", size=2.6)
    p.text(ox + sx + 10, oy + 1.2 * sy - 7, "bei d = 10 mm unverändert", size=2.2)
    return "groesse", "Größenfaktor der Festigkeit über der Dicke", p


def stress_input():
    p = Picture()
    p.frame("Spannungseingabe")
    ox, oy = 16, 30
    axes(p, ox, oy, ox - 4, 150, oy - 10, 104, "Zeit", "Sigma")
    m, a, s = 40.0, 25.0, 1.0
    p.pen(CURVE)
    p.polyline([(ox + t, oy + (m + a * math.sin(t / 10)) * s) for t in range(0, 126, 2)])
    p.pen(AUX)
    for level, label in ((m + a, "Sigma o"), (m, "Sigma m"), (m - a, "Sigma u")):
        p.line(ox, oy + level, ox + 128, oy + level)
        p.text(ox + 130, oy + level - 1, label, size=2.2)
    p.pen(POINT)
    p.arrow(ox + 47, oy + m, ox + 47, oy + m + a, head=1.5)
    p.text(ox + 49, oy + m + a / 2, "Sigma a", size=2.2)
    p.pen(INK)
    p.text(8, 12, "m ± a:  Sigma o = Sigma m + Sigma a,  Sigma u = Sigma m - Sigma a", size=2.2)
    p.text(8, 6, "u .. o: Sigma m = (Sigma u + Sigma o)/2,  Sigma a = (Sigma o - Sigma u)/2",
           size=2.2)
    return "sigma", "Spannungseingabe: Mittelspannung und Ausschlag", p


def limits():
    p = Picture()
    p.frame("Diagrammgrenzen")
    p.pen(INK)
    p.polyline([(30, 25), (140, 25), (140, 100), (30, 100), (30, 25)])
    p.pen(CURVE)
    p.polyline([(30 + t, 40 + 40 * (1 - math.exp(-t / 25))) for t in range(0, 111, 5)])
    p.pen(AUX)
    for x, label in ((30, "x min"), (140, "x max")):
        p.text(x - 5, 19, label, size=2.2)
    for y, label in ((25, "y min"), (100, "y max")):
        p.text(10, y - 1, label, size=2.2)
    p.pen(INK)
    p.text(8, 8, 'Die Taste "Calculate" setzt die aus den Werkstoffdaten berechneten Grenzen ein.',
           size=2.2)
    return "grenzen", "Diagrammgrenzen: Achsenbereiche von x und y", p


def load_cases():
    p = Picture()
    p.frame("Lastfälle")
    p.pen(INK)
    # Tension/compression: a bar with forces at its ends.
    p.polyline([(15, 70), (45, 70), (45, 80), (15, 80), (15, 70)])
    p.pen(CURVE)
    p.arrow(15, 75, 5, 75)
    p.arrow(45, 75, 55, 75)
    p.pen(INK)
    p.text(12, 60, "Zug/Druck", size=2.6)
    # Bending: a beam on two supports with a load in the middle.
    p.polyline([(65, 72), (105, 72), (105, 78), (65, 78), (65, 72)])
    p.polyline([(68, 72), (66, 67), (70, 67), (68, 72)])
    p.polyline([(102, 72), (100, 67), (104, 67), (102, 72)])
    p.pen(CURVE)
    p.arrow(85, 90, 85, 78.5)
    p.pen(INK)
    p.text(75, 60, "Biegung", size=2.6)
    # Torsion: a shaft with a twisting moment.
    p.polyline([(118, 72), (148, 72)])
    p.polyline([(118, 78), (148, 78)])
    p.circle(118, 75, 3)
    p.pen(CURVE)
    p.arc(148, 75, 148, 82, -270)
    p.pen(INK)
    p.text(122, 60, "Torsion", size=2.6)
    p.text(8, 30, "Lastfall 1: Zug/Druck   2: Biegung   3: Torsion", size=2.6)
    p.text(8, 22, "Jeder Lastfall hat eigene Dauerfestigkeitswerte.", size=2.4)
    return "lastfall", "Lastfälle Zug/Druck, Biegung und Torsion", p


def thickness():
    p = Picture()
    p.frame("Materialdicke d")
    p.pen(INK)
    p.polyline([(20, 50), (70, 50), (70, 80), (20, 80), (20, 50)])
    p.circle(115, 65, 18)
    p.pen(AUX)
    p.arrow(75, 65, 75, 80, head=1.5)
    p.arrow(75, 65, 75, 50, head=1.5)
    p.arrow(115, 65, 115 + 18 * math.cos(math.radians(45)), 65 + 18 * math.sin(math.radians(45)),
            head=1.5)
    p.pen(INK)
    p.text(78, 64, "d", size=3)
    p.text(122, 68, "d/2", size=3)
    p.text(20, 40, "Blech: Dicke", size=2.4)
    p.text(98, 40, "Welle: Durchmesser", size=2.4)
    p.text(8, 20, "Dicke Teile sind weniger fest: Rm(d) = Rm · (1.2 - 0.2 log d)", size=2.4)
    return "dicke", "Materialdicke bzw. Durchmesser d", p


def material():
    p = Picture()
    p.frame("Werkstoffkennwerte")
    p.pen(INK)
    # A round tensile specimen with its gauge length.
    p.polyline([(20, 60), (40, 60), (45, 64), (115, 64), (120, 60), (140, 60), (140, 80),
                (120, 80), (115, 76), (45, 76), (40, 80), (20, 80), (20, 60)])
    p.pen(AUX)
    p.arrow(60, 88, 50, 88, head=1.5)
    p.arrow(100, 88, 110, 88, head=1.5)
    p.line(50, 84, 50, 92)
    p.line(110, 84, 110, 92)
    p.pen(INK)
    p.text(72, 87, "L0", size=2.6)
    p.text(8, 45, "Rm Zugfestigkeit, Re Streckgrenze, A Bruchdehnung,", size=2.4)
    p.text(8, 38, "Z Brucheinschnürung, E Elastizitätsmodul, G = E / (2 (1 + nü))", size=2.4)
    p.text(8, 31, "Dauerfestigkeit: Wechsel- und Schwellfestigkeit je Lastfall", size=2.4)
    return "werkstof", "Werkstoffkennwerte aus dem Zugversuch", p


def cad_devices():
    p = Picture()
    p.frame("CAD-Ausgabe")
    labels = ["DXF", "IGES", "Bildschirm", "PLOTRUN", "TXT", "SVG", "PDF"]
    p.pen(INK)
    p.polyline([(60, 85), (100, 85), (100, 100), (60, 100), (60, 85)])
    p.text(66, 90, "Diagramm", size=3)
    for i, label in enumerate(labels):
        x = 6 + i * 21.5
        p.pen(INK)
        p.polyline([(x, 40), (x + 19, 40), (x + 19, 52), (x, 52), (x, 40)])
        p.text(x + 1.5, 44, label, size=1.9)
        p.pen(CURVE)
        p.arrow(80, 84, x + 9.5, 53, head=1.5)
    p.pen(INK)
    p.text(8, 26, "Die Zeichnung geht an das gewählte Gerät.", size=2.4)
    p.text(8, 19, "SVG und PDF: Vektorbild im Maßstab 1 für Berichte und Dokumente.", size=2.2)
    return "cadgerae", "CAD-Ausgabegeräte", p


PICTURES = [
    smith("smith_zd", "Smith-Diagramm Zug/Druck", 800.0, 600.0, 360.0, "Sigma", True),
    smith("smith_b", "Smith-Diagramm Biegung", 800.0, 680.0, 400.0, "Sigma", True),
    smith("smith_t", "Smith-Diagramm Torsion", 460.0, 350.0, 240.0, "Tau", False, base32=True),
    haigh(), stress_strain(), size_factor(), stress_input(), limits(), load_cases(),
    thickness(), material(), cad_devices(),
]


def main():
    folder = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data", "help")
    catalogue = []
    for name, description, picture in PICTURES:
        with open(os.path.join(folder, name + ".plt"), "wb") as f:
            f.write(picture.bytes())
        catalogue.append(f'"{name}","{description}"')
    with open(os.path.join(folder, "vrk1.dbh"), "wb") as f:
        f.write(("\r\n".join(catalogue) + "\r\n").encode("cp850"))


if __name__ == "__main__":
    main()
