"""Animals and things, each drawn in a 100 x 100 box; the caller's group sets the outline width."""
from kunst_basis import *


def auge(x, y, r=3.5):
    return kreis(x, y, r, O, OHNE) + kreis(x + r * 0.35, y - r * 0.35, r * 0.35, W, OHNE)


def affe():
    return (kreis(18, 48, 12, BRAUN) + kreis(18, 48, 6, HAUT) +
            kreis(82, 48, 12, BRAUN) + kreis(82, 48, 6, HAUT) +
            kreis(50, 48, 32, BRAUN) +
            pfad("M 50 30 C 40 22, 24 30, 28 46 C 22 58, 30 76, 50 76 C 70 76, 78 58, 72 46 "
                 "C 76 30, 60 22, 50 30 Z", HAUT) +
            auge(41, 44) + auge(59, 44) +
            kreis(46, 56, 1.8, O, OHNE) + kreis(54, 56, 1.8, O, OHNE) +
            pfad("M 40 63 Q 50 71 60 63"))


def delfin():
    return (pfad("M 4 88 C 20 80, 34 92, 50 86 C 66 80, 80 92, 96 86", extra=f' stroke="{BLAU_H}" stroke-width="5"') +
            pfad("M 18 79 C 10 70, 4 72, 2 76 C 8 80, 12 86, 12 94 C 18 88, 22 84, 24 80 Z", "#4ea8de") +
            pfad("M 58 36 C 52 28, 46 22, 38 20 C 42 28, 42 34, 40 42 Z", "#4ea8de") +
            pfad("M 18 80 C 22 56, 42 34, 66 34 C 76 34, 84 38, 88 44 L 97 47 C 92 53, 84 53, 78 53 "
                 "C 62 55, 42 64, 26 82 Z", "#4ea8de") +
            pfad("M 78 53 C 62 55, 42 64, 28 80 C 40 70, 56 62, 70 60 Z", BLAU_H, OHNE) +
            pfad("M 62 56 C 60 64, 54 70, 46 72 C 50 64, 52 60, 52 58 Z", "#4ea8de") +
            auge(80, 43, 3) + pfad("M 86 50 Q 90 51 94 48"))


def ente():
    return (pfad("M 4 84 C 20 78, 34 90, 50 84 C 66 78, 80 90, 96 84", extra=f' stroke="{BLAU_H}" stroke-width="5"') +
            pfad("M 20 56 L 8 42 L 28 50 C 44 46, 70 48, 84 62 C 84 78, 66 86, 48 86 "
                 "C 30 86, 16 76, 20 56 Z", GELB) +
            pfad("M 34 60 Q 50 50 64 62 Q 50 74 34 60 Z", "#ffc300") +
            kreis(68, 36, 17, GELB) +
            pfad("M 82 32 C 90 32, 97 35, 98 38 C 97 42, 90 44, 82 43 Z", ORANGE) +
            auge(71, 31))


def frosch():
    return (ell(30, 86, 14, 7, GRUEN) + ell(70, 86, 14, 7, GRUEN) +
            ell(50, 62, 38, 26, GRUEN) +
            kreis(30, 34, 14, GRUEN) + kreis(70, 34, 14, GRUEN) +
            kreis(30, 34, 8, W, ' stroke-width="2.5"') + kreis(70, 34, 8, W, ' stroke-width="2.5"') +
            kreis(31, 35, 5, O, OHNE) + kreis(69, 35, 5, O, OHNE) +
            ell(50, 70, 22, 10, GRUEN_H, extra=OHNE) +
            kreis(24, 60, 5, ROSA, OHNE) + kreis(76, 60, 5, ROSA, OHNE) +
            pfad("M 30 58 Q 50 76 70 58"))


def hase():
    return (ell(38, 28, 9, 26, GRAU_H, rot=-10) + ell(38, 30, 4, 17, ROSA, rot=-10, extra=OHNE) +
            ell(62, 28, 9, 26, GRAU_H, rot=10) + ell(62, 30, 4, 17, ROSA, rot=10, extra=OHNE) +
            kreis(50, 66, 28, GRAU_H) +
            auge(40, 60) + auge(60, 60) +
            rechteck(46, 74, 8, 8, W, extra=' stroke-width="2.5"') +
            pfad("M 46 68 L 54 68 L 50 72 Z", ROSA) +
            pfad("M 50 72 L 50 74 M 50 74 Q 44 78 40 74 M 50 74 Q 56 78 60 74") +
            pfad("M 30 72 L 14 68 M 30 76 L 14 78 M 70 72 L 86 68 M 70 76 L 86 78",
                 extra=' stroke-width="2"'))


def kamel():
    beine = "".join(rechteck(x, 60, 8, 32, "#d9a95b", r=3) for x in (26, 38, 62, 74))
    return (beine + pfad("M 20 56 L 12 72", extra=' stroke-width="3"') +
            pfad("M 18 62 C 18 48, 26 38, 32 42 C 36 26, 50 26, 52 42 C 56 28, 68 28, 70 44 "
                 "C 74 46, 75 42, 76 36 C 77 28, 80 20, 86 20 C 92 20, 97 25, 97 30 "
                 "C 97 34, 92 35, 88 35 C 84 38, 84 48, 82 56 C 80 62, 76 66, 70 66 "
                 "L 26 66 C 20 66, 18 64, 18 62 Z", "#e9c46a") +
            auge(88, 26, 2.5) + ell(83, 22, 3, 5, "#d9a95b", rot=-20))


def nashorn():
    beine = "".join(rechteck(x, 66, 11, 24, "#9a9aac", r=3) for x in (16, 30, 50, 62))
    return (beine +
            ell(42, 58, 32, 22, "#a8a8ba") +
            pfad("M 10 52 L 4 62", extra=' stroke-width="3"') +
            pfad("M 62 40 L 60 28 L 70 36 Z", "#a8a8ba") +
            pfad("M 60 42 C 76 38, 90 44, 95 60 C 95 70, 86 74, 72 72 C 64 70, 60 60, 60 42 Z", "#a8a8ba") +
            pfad("M 84 50 L 92 28 L 96 54 Z", CREME) +
            pfad("M 76 46 L 79 36 L 83 46 Z", CREME) +
            auge(76, 55, 2.8) + pfad("M 84 66 Q 89 68 93 64"))


def papagei():
    return (linie(14, 86, 86, 86, BRAUN, 8) + linie(14, 86, 86, 86, HOLZ, 4) +
            pfad("M 44 80 L 36 99 L 46 97 L 50 82 Z", BLAU) +
            pfad("M 50 80 L 50 99 L 58 96 L 56 80 Z", GELB) +
            pfad("M 42 36 C 30 52, 32 72, 48 84 C 62 76, 66 56, 62 40 Z", ROT) +
            pfad("M 42 46 C 36 58, 38 72, 48 84 C 52 70, 52 58, 42 46 Z", BLAU) +
            pfad("M 44 50 C 40 58, 41 66, 45 72 C 47 64, 47 58, 44 50 Z", GRUEN, OHNE) +
            kreis(54, 30, 18, ROT) +
            pfad("M 68 24 C 80 24, 84 36, 76 46 C 74 40, 72 37, 67 37 Z", GELB) +
            kreis(58, 27, 6, W) + kreis(59, 27, 3, O, OHNE) +
            pfad("M 44 84 L 42 90 M 52 84 L 54 90", extra=' stroke-width="3"'))


def schmetterling():
    return (ell(30, 36, 22, 17, ROSA, rot=-30) + ell(70, 36, 22, 17, ROSA, rot=30) +
            ell(34, 66, 15, 13, ORANGE, rot=30) + ell(66, 66, 15, 13, ORANGE, rot=-30) +
            kreis(27, 34, 6, GELB) + kreis(73, 34, 6, GELB) +
            kreis(34, 68, 4, GELB) + kreis(66, 68, 4, GELB) +
            ell(50, 52, 6, 26, LILA) +
            pfad("M 47 28 C 44 18, 38 12, 32 10 M 53 28 C 56 18, 62 12, 68 10") +
            kreis(32, 10, 3.5, LILA) + kreis(68, 10, 3.5, LILA) +
            kreis(48, 36, 1.8, O, OHNE) + kreis(52, 36, 1.8, O, OHNE))


def wal():
    return (pfad("M 66 30 C 64 20, 60 14, 54 10 M 66 30 C 68 20, 72 14, 80 10 M 66 30 L 66 14",
                 extra=f' stroke="{BLAU_H}" stroke-width="4"') +
            pfad("M 28 62 C 20 56, 12 48, 4 38 C 10 40, 14 42, 18 44 C 16 38, 16 34, 18 28 "
                 "C 24 40, 30 52, 34 60 Z", "#4361ee") +
            pfad("M 24 62 C 28 44, 46 34, 64 34 C 82 34, 94 48, 94 62 C 94 76, 80 84, 60 84 "
                 "C 44 84, 32 78, 24 66 Z", "#4361ee") +
            pfad("M 36 76 C 50 82, 72 84, 88 74 C 80 70, 60 70, 36 76 Z", BLAU_H, OHNE) +
            ell(58, 70, 10, 5, "#3a56d4", rot=20) +
            auge(78, 56, 3.2) + pfad("M 70 68 Q 80 71 90 64"))


def elefant():
    return (rechteck(18, 66, 12, 24, "#9aa0b4", r=3) + rechteck(48, 66, 12, 24, "#9aa0b4", r=3) +
            pfad("M 12 56 L 6 68", extra=' stroke-width="3"') +
            ell(38, 58, 30, 22, "#aab0c4") +
            rechteck(28, 68, 12, 22, "#aab0c4", r=3) + rechteck(58, 68, 12, 22, "#aab0c4", r=3) +
            pfad("M 80 44 C 96 52, 96 74, 90 90 L 82 88 C 86 74, 84 62, 72 56 Z", "#aab0c4") +
            kreis(72, 44, 19, "#aab0c4") +
            ell(60, 46, 13, 17, "#c6cbdb") +
            auge(78, 38, 2.8) + pfad("M 84 54 L 92 60 L 84 60", CREME))


def igel():
    return (pfad("M 12 76 L 14 60 L 6 54 L 18 48 L 14 36 L 28 38 L 30 24 L 42 32 L 50 20 "
                 "L 56 32 L 68 26 L 68 40 L 76 44 L 74 78 Z", "#8d5524") +
            pfad("M 24 52 L 30 44 M 40 46 L 44 38 M 54 46 L 58 38 M 34 62 L 40 54 M 50 62 L 56 54",
                 extra=' stroke-width="2.5"') +
            pfad("M 70 44 C 82 50, 94 62, 97 70 C 90 77, 80 79, 66 79 C 62 66, 64 54, 70 44 Z", "#f4d3a1") +
            kreis(96, 70, 3.8, O, OHNE) + auge(80, 58, 3) +
            ell(30, 80, 6, 3, "#f4d3a1") + ell(58, 80, 6, 3, "#f4d3a1"))


def vogel():
    return (pfad("M 42 78 L 38 92 M 54 78 L 58 92 M 34 92 L 42 92 M 54 92 L 62 92", extra=f' stroke="{ORANGE}" stroke-width="4"') +
            pfad("M 24 50 L 6 40 L 10 56 L 4 66 L 24 62 Z", "#1d4ed8") +
            kreis(48, 54, 28, "#3a86ff") +
            ell(52, 64, 16, 13, BLAU_H, extra=OHNE) +
            pfad("M 74 46 L 92 52 L 74 60 Z", ORANGE) +
            kreis(62, 44, 7, W) + kreis(64, 44, 3.5, O, OHNE) +
            pfad("M 28 52 C 32 64, 42 70, 52 68 C 46 60, 38 54, 28 52 Z", "#1d4ed8"))


def ameise():
    beine = ("M 52 56 L 42 78 L 34 84 M 56 58 L 56 82 L 52 90 M 60 56 L 70 78 L 78 84 "
             "M 82 40 C 86 28, 90 22, 96 20 M 78 38 C 78 26, 80 18, 84 12")
    return (pfad(beine, extra=' stroke-width="3.5"') +
            ell(28, 56, 20, 15, "#a0412d") + ell(56, 54, 11, 9, "#a0412d") +
            kreis(78, 46, 12, "#a0412d") + auge(82, 43, 3) + pfad("M 80 52 Q 84 54 88 51",
                                                                  extra=' stroke-width="2"'))


def buch():
    return (pfad("M 22 18 L 74 14 L 80 84 L 28 88 Z", ROT) +
            pfad("M 28 88 L 80 84 L 82 90 L 30 94 Z", CREME) +
            pfad("M 74 14 L 80 18 L 86 86 L 80 84 Z", CREME) +
            rechteck(34, 30, 32, 18, GELB, extra=' transform="rotate(-4 50 39)"'))


def cd():
    return (kreis(50, 50, 40, "#d9dde8") +
            pfad("M 50 10 A 40 40 0 0 1 90 50 L 70 50 A 20 20 0 0 0 50 30 Z", "#b8f2e6", OHNE) +
            pfad("M 50 90 A 40 40 0 0 1 10 50 L 30 50 A 20 20 0 0 0 50 70 Z", "#ffc6ff", OHNE) +
            pfad("M 90 50 A 40 40 0 0 1 50 90 L 50 70 A 20 20 0 0 0 70 50 Z", "#fdffb6", OHNE) +
            kreis(50, 50, 40, "none") + kreis(50, 50, 16, GRAU_H) + kreis(50, 50, 7, W))


def dach():
    ziegel = "".join(pfad(f"M {50 - (y - 18) * 1.05:.1f} {y} L {50 + (y - 18) * 1.05:.1f} {y}", extra=' stroke-width="2.5"')
                     for y in (36, 50))
    return (rechteck(22, 60, 56, 34, CREME) + rechteck(44, 72, 14, 22, HOLZ) +
            rechteck(64, 18, 12, 30, "#c0504d") +
            pfad("M 4 66 L 50 14 L 96 66 Z", ROT_D) + ziegel +
            pfad("M 64 20 C 62 10, 72 8, 72 2", extra=f' stroke="{GRAU}" stroke-width="4"'))


def fenster():
    return (rechteck(16, 12, 68, 72, W, r=4) +
            rechteck(24, 20, 23, 27, BLAU_H) + rechteck(53, 20, 23, 27, BLAU_H) +
            rechteck(24, 51, 23, 27, BLAU_H) + rechteck(53, 51, 23, 27, BLAU_H) +
            pfad("M 28 40 L 40 26 M 57 40 L 69 26", extra=' stroke="#ffffff" stroke-width="4"') +
            rechteck(8, 84, 84, 8, HOLZ, r=2) +
            pfad("M 14 10 C 26 30, 22 60, 14 82 L 8 82 L 8 10 Z", ROT) +
            pfad("M 86 10 C 74 30, 78 60, 86 82 L 92 82 L 92 10 Z", ROT))


def gabel():
    kopf = ("M -18 -50 L -11 -50 L -11 -16 L -3.5 -16 L -3.5 -50 L 3.5 -50 L 3.5 -16 L 11 -16 L 11 -50 "
            "L 18 -50 L 18 -14 C 18 0, 6 4, 5 12 L -5 12 C -6 4, -18 0, -18 -14 Z")
    return g(rechteck(-5, 8, 10, 44, GRAU_H, r=5, extra=' stroke-width="3.5"') +
             pfad(kopf, GRAU_H, ' stroke-width="3.5"'), x=50, y=48, rot=18)


def hut():
    return (ell(50, 66, 44, 15, "#f2cc8f") +
            pfad("M 26 64 C 26 30, 74 30, 74 64 Z", "#f2cc8f") +
            pfad("M 27 56 C 40 60, 60 60, 73 56 L 74 64 C 60 68, 40 68, 26 64 Z", ROT) +
            pfad("M 74 60 C 82 58, 88 64, 90 72 C 82 72, 78 68, 74 64 Z", ROT))


def jacke():
    return (pfad("M 36 12 L 20 18 L 8 60 L 20 64 L 26 40 L 26 90 L 74 90 L 74 40 L 80 64 L 92 60 "
                 "L 80 18 L 64 12 C 60 22, 40 22, 36 12 Z", GRUEN) +
            pfad("M 50 22 L 50 90", extra=' stroke-width="3"') +
            rechteck(32, 60, 12, 10, "#3a9d34", r=2) + rechteck(56, 60, 12, 10, "#3a9d34", r=2) +
            pfad("M 36 12 L 44 28 L 50 22 L 56 28 L 64 12", "none"))


def kirschen():
    return (pfad("M 34 64 C 38 44, 48 26, 60 14 M 66 68 C 64 46, 62 28, 60 14", extra=f' stroke="{BRAUN}" stroke-width="4"') +
            pfad("M 60 14 C 70 4, 86 6, 92 16 C 80 22, 68 22, 60 14 Z", GRUEN) +
            kreis(32, 72, 17, ROT_D) + kreis(68, 76, 17, ROT_D) +
            ell(26, 66, 4, 6, W, rot=30, extra=OHNE) + ell(62, 70, 4, 6, W, rot=30, extra=OHNE))


def lampe():
    return (pfad("M 20 10 L 20 4 M 8 22 L 2 18 M 80 10 L 80 4 M 92 22 L 98 18",
                 extra=f' stroke="{ORANGE}" stroke-width="4"') +
            rechteck(46, 50, 8, 34, GRAU) + ell(50, 88, 24, 7, GRAU) +
            pfad("M 30 14 L 70 14 L 86 54 L 14 54 Z", GELB) +
            pfad("M 36 20 L 42 20 L 34 48 L 26 48 Z", GELB_H, OHNE))


def mond():
    return (stern(20, 24, 9, 4, GELB) + stern(84, 78, 7, 3, GELB) + stern(16, 80, 6, 3, GELB) +
            pfad("M 58 8 A 42 42 0 1 0 94 66 A 34 34 0 0 1 58 8 Z", GELB) +
            pfad("M 44 48 Q 48 52 52 48", extra=' stroke-width="3"') +
            pfad("M 42 66 Q 52 74 62 68", extra=' stroke-width="3"') +
            kreis(40, 60, 4, ROSA, OHNE))


def nadel():
    return (pfad("M 56 26 C 90 30, 92 60, 70 70 C 50 80, 30 70, 20 90", extra=f' stroke="{ROT}" stroke-width="4"') +
            g(pfad("M 0 -46 C 5 -46, 6 -40, 6 -34 L 4 36 L 0 48 L -4 36 L -6 -34 C -6 -40, -5 -46, 0 -46 Z", GRAU_H) +
              ell(0, -30, 2, 7, W), x=50, y=50, rot=-40) +
            pfad("M 40 30 C 46 26, 52 24, 56 26", extra=f' stroke="{ROT}" stroke-width="4"'))


def ofen():
    return (rechteck(40, 2, 14, 18, GRAU) +
            rechteck(18, 18, 64, 70, "#5c677d", r=8) +
            rechteck(28, 40, 44, 30, "#2b2d42", r=6) +
            pfad("M 36 68 C 32 58, 40 52, 40 44 C 46 50, 46 56, 50 52 C 50 46, 56 42, 58 38 "
                 "C 62 48, 68 56, 64 68 Z", ORANGE) +
            pfad("M 44 68 C 42 62, 46 58, 48 54 C 52 60, 56 62, 56 68 Z", GELB, OHNE) +
            rechteck(28, 26, 44, 6, GRAU_H, r=3) +
            rechteck(24, 88, 10, 6, O) + rechteck(66, 88, 10, 6, O))


def paket():
    return (pfad("M 14 36 L 50 22 L 86 36 L 50 50 Z", "#e0a96d") +
            pfad("M 14 36 L 50 50 L 50 92 L 14 78 Z", "#c68642") +
            pfad("M 86 36 L 50 50 L 50 92 L 86 78 Z", "#d4955a") +
            pfad("M 32 29 L 68 43 L 68 86 M 68 29 L 32 43 L 32 85", extra=f' stroke="{ROT}" stroke-width="4"') +
            pfad("M 50 26 C 38 12, 30 22, 50 26 C 70 22, 62 12, 50 26 Z", ROT))


def quartett():
    karte = lambda farbe, zahl: (rechteck(-18, -28, 36, 56, W, r=5) + rechteck(-13, -23, 26, 30, farbe, r=3) +
                                 text(0, 22, zahl, 13, O))
    return (g(karte(BLAU, "1A"), x=34, y=56, rot=-24) + g(karte(GRUEN, "2B"), x=46, y=50, rot=-8) +
            g(karte(ORANGE, "3C"), x=58, y=50, rot=8) + g(karte(ROT, "4D"), x=68, y=56, rot=24))


def roller():
    return (pfad("M 22 80 L 78 80", extra=' stroke-width="8"') +
            pfad("M 22 80 L 78 80", extra=f' stroke="{ROT}" stroke-width="4"') +
            pfad("M 72 80 L 64 16", extra=' stroke-width="8"') +
            pfad("M 72 80 L 64 16", extra=f' stroke="{ROT}" stroke-width="4"') +
            pfad("M 52 16 L 76 14", extra=' stroke-width="8"') +
            pfad("M 52 16 L 76 14", extra=f' stroke="{GRAU_H}" stroke-width="4"') +
            kreis(24, 84, 10, GRAU) + kreis(24, 84, 4, W) +
            kreis(76, 84, 10, GRAU) + kreis(76, 84, 4, W))


def sonne():
    strahlen = ""
    for i in range(12):
        a = math.pi * 2 * i / 12
        strahlen += linie(f"{50 + 30 * math.cos(a):.1f}", f"{50 + 30 * math.sin(a):.1f}",
                          f"{50 + 46 * math.cos(a):.1f}", f"{50 + 46 * math.sin(a):.1f}", ORANGE, 6)
    return (strahlen + kreis(50, 50, 27, GELB) +
            auge(41, 45, 3.5) + auge(59, 45, 3.5) + pfad("M 38 58 Q 50 68 62 58") +
            kreis(34, 56, 4, ROSA, OHNE) + kreis(66, 56, 4, ROSA, OHNE))


def tisch():
    return (rechteck(16, 44, 10, 46, BRAUN, r=2) + rechteck(74, 44, 10, 46, BRAUN, r=2) +
            rechteck(26, 58, 48, 6, BRAUN) +
            rechteck(6, 34, 88, 12, HOLZ, r=4) +
            pfad("M 40 34 C 38 26, 40 20, 46 18 L 54 18 C 60 20, 62 26, 60 34 Z", BLAU_H) +
            pfad("M 50 18 L 50 8", extra=' stroke-width="3"') + kreis(50, 6, 6, ROSA) + kreis(50, 6, 2, GELB, OHNE))


def ufo():
    return (pfad("M 36 70 L 26 96 L 74 96 L 64 70 Z", GELB_H, ' stroke="none" opacity="0.8"') +
            pfad("M 28 44 C 28 20, 72 20, 72 44 Z", BLAU_H) +
            ell(50, 56, 46, 14, GRAU) +
            ell(50, 52, 30, 6, GRAU_H, extra=OHNE) +
            kreis(22, 58, 4, GELB) + kreis(40, 62, 4, ROT) + kreis(60, 62, 4, GRUEN) + kreis(78, 58, 4, GELB) +
            kreis(44, 34, 3, O, OHNE) + kreis(56, 34, 3, O, OHNE))


def wolke():
    return (pfad("M 22 74 C 8 74, 6 54, 20 52 C 18 36, 38 28, 46 40 C 52 24, 78 24, 78 44 "
                 "C 94 44, 96 74, 80 74 Z", "#cfe8ff") +
            pfad("M 30 64 Q 40 70 50 64", extra=' stroke-width="2"') +
            kreis(36, 56, 2.5, O, OHNE) + kreis(62, 56, 2.5, O, OHNE) +
            pfad("M 46 64 Q 50 68 54 64", extra=' stroke-width="3"'))


def zahn():
    return (pfad("M 30 16 C 40 10, 46 18, 50 18 C 54 18, 60 10, 70 16 C 86 26, 80 50, 74 60 "
                 "C 70 70, 70 90, 62 90 C 54 90, 56 66, 50 66 C 44 66, 46 90, 38 90 C 30 90, 30 70, 26 60 "
                 "C 20 50, 14 26, 30 16 Z", W) +
            auge(40, 40, 3.2) + auge(60, 40, 3.2) + pfad("M 42 50 Q 50 56 58 50", extra=' stroke-width="3"') +
            stern(84, 16, 8, 3, GELB))


def roboterkopf(mund_farbe, sprechen):
    mund = (ell(50, 76, 12, 8, mund_farbe) if sprechen else
            rechteck(34, 72, 32, 8, mund_farbe, r=4))
    return (linie(50, 22, 50, 8) + kreis(50, 8, 6, GELB) +
            rechteck(4, 42, 10, 22, GRAU, r=4) + rechteck(86, 42, 10, 22, GRAU, r=4) +
            rechteck(12, 22, 76, 70, "#8ecae6", r=14) +
            rechteck(20, 32, 60, 30, "#cdeaf5", r=10, extra=OHNE) +
            kreis(35, 48, 11, W) + kreis(65, 48, 11, W) +
            kreis(36, 49, 5, O, OHNE) + kreis(64, 49, 5, O, OHNE) +
            kreis(38, 47, 1.8, W, OHNE) + kreis(66, 47, 1.8, W, OHNE) + mund +
            kreis(20, 30, 2, O, OHNE) + kreis(80, 30, 2, O, OHNE) + kreis(20, 84, 2, O, OHNE) + kreis(80, 84, 2, O, OHNE))


TIERE = [("affe", "Affe", affe), ("delfin", "Delfin", delfin), ("ente", "Ente", ente),
         ("frosch", "Frosch", frosch), ("hase", "Hase", hase), ("kamel", "Kamel", kamel),
         ("nashorn", "Nashorn", nashorn), ("papagei", "Papagei", papagei),
         ("schmetterling", "Schmetterling", schmetterling), ("wal", "Wal", wal)]

# The memory's picture cards: one thing per letter A to W and Z (no X, no Y).
DINGE = [("A", "Ameise", ameise), ("B", "Buch", buch), ("C", "CD", cd), ("D", "Dach", dach),
         ("E", "Elefant", elefant), ("F", "Fenster", fenster), ("G", "Gabel", gabel), ("H", "Hut", hut),
         ("I", "Igel", igel), ("J", "Jacke", jacke), ("K", "Kirschen", kirschen), ("L", "Lampe", lampe),
         ("M", "Mond", mond), ("N", "Nadel", nadel), ("O", "Ofen", ofen), ("P", "Paket", paket),
         ("Q", "Quartett", quartett), ("R", "Roller", roller), ("S", "Sonne", sonne), ("T", "Tisch", tisch),
         ("U", "UFO", ufo), ("V", "Vogel", vogel), ("W", "Wolke", wolke), ("Z", "Zahn", zahn)]
