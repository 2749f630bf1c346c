"""Shared palette and drawing helpers of the program's artwork (SVG Tiny, as Qt renders it)."""
import math
import os

O = "#2b2d42"      # outline
W = "#ffffff"
CREME = "#fffbe6"
GELB = "#ffd23f"
GELB_H = "#fff3b0"
ORANGE = "#ff9f1c"
ROT = "#ef476f"
ROT_D = "#d62839"
GRUEN = "#4cb944"
GRUEN_H = "#9be564"
BLAU = "#3a86ff"
BLAU_H = "#8ecae6"
TUERKIS = "#2ec4b6"
LILA = "#9b5de5"
ROSA = "#ff70a6"
BRAUN = "#b5651d"
HOLZ = "#deb887"
GRAU = "#a0a4b8"
GRAU_H = "#dfe3ee"
HAUT = "#ffd6a5"
SCHRIFT = "Andika"

BUNT = [ROT, ORANGE, GELB, GRUEN, TUERKIS, BLAU, LILA, ROSA]


def svg(w, h, inhalt, hintergrund=None):
    bg = f'<rect x="0" y="0" width="{w}" height="{h}" fill="{hintergrund}"/>' if hintergrund else ""
    return (f'<svg xmlns="http://www.w3.org/2000/svg" version="1.2" baseProfile="tiny" '
            f'width="{w}" height="{h}" viewBox="0 0 {w} {h}">{bg}{inhalt}</svg>\n')


def g(inhalt, x=0, y=0, s=1.0, sw=None, rot=None, spiegeln=False, extra=""):
    """Group placed at x, y, scaled by s; sw sets the outline width in the group's own units."""
    t = []
    if x or y:
        t.append(f"translate({x:.2f},{y:.2f})")
    if rot:
        t.append(f"rotate({rot})")
    if s != 1.0:
        t.append(f"scale({s:.4f})")
    if spiegeln:
        t.append("scale(-1,1)")
    tr = f' transform="{" ".join(t)}"' if t else ""
    st = (f' stroke="{O}" stroke-width="{sw}" stroke-linejoin="round" stroke-linecap="round"'
          if sw is not None else "")
    return f"<g{tr}{st}{extra}>{inhalt}</g>"


def text(x, y, t, groesse, farbe=O, anker="middle", fett=True, rand=None, randbreite=0, familie=SCHRIFT):
    """Text; with rand, an outline of that colour drawn as copies around it (a stroke on the glyphs
    would also draw their inner overlaps)."""
    w = ' font-weight="bold"' if fett else ""

    def kopie(dx, dy, f):
        return (f'<text x="{x + dx:.2f}" y="{y + dy:.2f}" font-family="{familie}" font-size="{groesse}"{w} '
                f'text-anchor="{anker}" fill="{f}" stroke="none">{t}</text>')
    umriss = ""
    if rand:
        for i in range(12):
            a = 2 * math.pi * i / 12
            umriss += kopie(randbreite * math.cos(a), randbreite * math.sin(a), rand)
    return umriss + kopie(0, 0, farbe)


BUCHSTABENFARBEN = ["#e63946", "#f77f00", "#2b9348", "#0081a7", "#3a86ff", "#7b2cbf", "#d6336c"]


def kreis(x, y, r, fill, extra=""):
    return f'<circle cx="{x}" cy="{y}" r="{r}" fill="{fill}"{extra}/>'


def ell(x, y, rx, ry, fill, rot=0, extra=""):
    t = f' transform="rotate({rot} {x} {y})"' if rot else ""
    return f'<ellipse cx="{x}" cy="{y}" rx="{rx}" ry="{ry}" fill="{fill}"{t}{extra}/>'


def rechteck(x, y, w, h, fill, r=0, extra=""):
    rr = f' rx="{r}" ry="{r}"' if r else ""
    return f'<rect x="{x}" y="{y}" width="{w}" height="{h}"{rr} fill="{fill}"{extra}/>'


def pfad(d, fill="none", extra=""):
    return f'<path d="{d}" fill="{fill}"{extra}/>'


def linie(x1, y1, x2, y2, farbe=None, breite=None):
    e = ""
    if farbe:
        e += f' stroke="{farbe}"'
    if breite:
        e += f' stroke-width="{breite}"'
    return f'<line x1="{x1}" y1="{y1}" x2="{x2}" y2="{y2}"{e}/>'


OHNE = ' stroke="none"'


def zahnrad(cx, cy, r_aussen, r_innen, zaehne, fill):
    pkt = []
    n = zaehne * 4
    for i in range(n):
        a = 2 * math.pi * i / n
        r = r_aussen if (i % 4) in (1, 2) else r_innen
        pkt.append(f"{cx + r * math.cos(a):.1f},{cy + r * math.sin(a):.1f}")
    return f'<polygon points="{" ".join(pkt)}" fill="{fill}"/>'


def stern(cx, cy, r1, r2, fill, zacken=5):
    pkt = []
    for i in range(zacken * 2):
        a = -math.pi / 2 + math.pi * i / zacken
        r = r1 if i % 2 == 0 else r2
        pkt.append(f"{cx + r * math.cos(a):.1f},{cy + r * math.sin(a):.1f}")
    return f'<polygon points="{" ".join(pkt)}" fill="{fill}"/>'


def stift(x, y, winkel, laenge=60, breite=14, farbe=GELB):
    """A pencil whose tip is at x, y, lying at the given angle (0 = pointing down)."""
    b = breite / 2
    inhalt = (
        pfad(f"M 0 0 L {-b} {-b * 1.8} L {b} {-b * 1.8} Z", HOLZ) +
        pfad(f"M 0 0 L {-b * 0.38} {-b * 0.68} L {b * 0.38} {-b * 0.68} Z", O) +
        rechteck(-b, -laenge, breite, laenge - b * 1.8, farbe) +
        linie(0, -laenge, 0, -b * 1.8).replace("/>", ' stroke-width="2" opacity="0.35"/>') +
        rechteck(-b, -laenge - 8, breite, 8, GRAU_H) +
        rechteck(-b, -laenge - 18, breite, 10, ROSA, r=3)
    )
    return f'<g transform="translate({x},{y}) rotate({winkel})">{inhalt}</g>'


def qrc_schreiben(pfad, prefix, namen):
    """The resource list of a folder of artwork: its files under the given resource prefix."""
    qrc = ['<!DOCTYPE RCC>', '<RCC version="1.0">', f'<qresource prefix="{prefix}">']
    qrc += [f"    <file>{n}</file>" for n in namen]
    qrc += ["</qresource>", "</RCC>", ""]
    with open(pfad, "w", encoding="utf-8") as f:
        f.write("\n".join(qrc))


def verzeichnis_schreiben(ziel, name, titel, einleitung, dateien):
    """The resource list name.qrc (prefix /name) of a folder of artwork and its README with one row per picture."""
    qrc_schreiben(os.path.join(ziel, f"{name}.qrc"), f"/{name}", [p for p, _ in dateien])
    zeilen = [f"# {titel}", "", einleitung, "", "| file | what it shows | licence |", "|---|---|---|"]
    zeilen += [f"| {p} | {b} | GPL-3.0-or-later |" for p, b in dateien]
    zeilen += [f"| {name}.qrc | the resource list, written by the generator | GPL-3.0-or-later |", ""]
    with open(os.path.join(ziel, "README.md"), "w", encoding="utf-8") as f:
        f.write("\n".join(zeilen))
