"""The symbols of the exercises and of the teacher pages, each in a 100 x 100 box."""
from kunst_basis import *
import kunst_figuren as F


def blatt(x, y, w, h, fill=W):
    k = 14
    return (pfad(f"M {x} {y} L {x + w - k} {y} L {x + w} {y + k} L {x + w} {y + h} L {x} {y + h} Z", fill) +
            pfad(f"M {x + w - k} {y} L {x + w - k} {y + k} L {x + w} {y + k}", GRAU_H))


def klotz(x, y, gr, farbe, buchstabe):
    return (rechteck(x, y, gr, gr, farbe, r=5) +
            text(x + gr / 2, y + gr * 0.78, buchstabe, gr * 0.8, W, rand=O, randbreite=2))


def texte():
    zeilen = "".join(linie(26, y, 60, y, BLAU, 4) for y in (30, 42, 54, 66))
    return blatt(14, 10, 60, 82) + zeilen + stift(50, 86, 35, 60, 16)


def unterscheiden():
    return (text(28, 72, "b", 60, BLAU, rand=O, randbreite=3) +
            kreis(66, 48, 24, "#e0f4ff", ' opacity="0.9"') +
            text(66, 66, "d", 46, ROT, rand=O, randbreite=3) +
            kreis(66, 48, 24, "none", ' stroke-width="7"') +
            linie(83, 65, 95, 80, BRAUN, 11) + linie(83, 65, 95, 80))


def nachspuren():
    return (pfad("M 20 90 L 48 12 L 76 90 M 32 62 L 64 62",
                 extra=' stroke="#7d8597" stroke-width="10" stroke-dasharray="1 14"') +
            pfad("M 20 90 L 40 44", extra=f' stroke="{GRUEN}" stroke-width="10"') +
            stift(40, 44, 30, 30, 15))


def woerter():
    return klotz(4, 28, 29, ROT, "O") + klotz(35.5, 28, 29, ORANGE, "M") + klotz(67, 28, 29, BLAU, "A") + \
        stift(86, 80, 270, 70, 14)


def memory():
    karte = lambda inhalt, farbe: rechteck(-24, -32, 48, 64, W, r=7, extra=f' stroke="{farbe}" stroke-width="5"') + inhalt
    sonne = g(F.sonne(), x=-20, y=-20, s=0.4, sw=5)
    s = text(0, 17, "S", 44, ROT, rand=O, randbreite=2.5)
    return (g(karte(sonne, GELB), x=34, y=52, rot=-12) + g(karte(s, ROT), x=68, y=50, rot=10))


def lernen():
    return (rechteck(8, 14, 84, 72, GELB_H, r=12) +
            text(48, 74, "Aa", 58, LILA, rand=O, randbreite=3) +
            stern(84, 18, 14, 6, GELB))


def verwandeln():
    return (klotz(4, 38, 34, ROT, "M") + klotz(62, 38, 34, BLAU, "H") +
            pfad("M 22 32 C 30 12, 64 12, 74 30", extra=' stroke-width="5"') +
            pfad("M 68 28 L 76 34 L 80 24 Z", O) +
            pfad("M 78 78 C 70 96, 36 96, 26 80", extra=' stroke-width="5"') +
            pfad("M 32 82 L 24 76 L 20 86 Z", O))


def lesen():
    return (pfad("M 50 26 C 38 14, 14 12, 1 18 L 1 88 C 16 82, 38 84, 50 94 C 62 84, 84 82, 99 88 "
                 "L 99 18 C 86 12, 62 14, 50 26 Z", "#06a77d") +
            pfad("M 50 30 C 40 20, 22 18, 12 22 L 12 76 C 24 72, 40 74, 50 82 Z", W) +
            pfad("M 50 30 C 60 20, 78 18, 88 22 L 88 76 C 76 72, 60 74, 50 82 Z", W) +
            "".join(pfad(f"M 20 {y} C 28 {y - 3}, 36 {y - 2}, 44 {y + 2}", extra=f' stroke="{BLAU}" stroke-width="3.5"')
                    for y in (36, 48, 60)) +
            "".join(pfad(f"M 56 {y + 2} C 64 {y - 2}, 72 {y - 3}, 80 {y}", extra=f' stroke="{BLAU}" stroke-width="3.5"')
                    for y in (36, 48, 60)))


def anlautvgl():
    return (kreis(24, 54, 22, W) + g(F.sonne(), x=6, y=36, s=0.36, sw=6) +
            kreis(76, 54, 22, W) + g(F.mond(), x=58, y=36, s=0.36, sw=6) +
            text(50, 36, "?", 34, LILA, rand=O, randbreite=2) +
            rechteck(42, 48, 16, 5, O, extra=OHNE) + rechteck(42, 58, 16, 5, O, extra=OHNE))


def kette():
    glied = lambda x, y, farbe, rot: ell(x, y, 17, 10, "none", rot=rot, extra=f' stroke-width="13"') + \
        ell(x, y, 17, 10, "none", rot=rot, extra=f' stroke="{farbe}" stroke-width="7"')
    return (glied(22, 62, ROT, -30) + glied(50, 48, GELB, 30) + glied(78, 34, BLAU, -30))


def mail():
    return (rechteck(8, 24, 84, 56, W, r=5) +
            pfad("M 8 28 L 50 58 L 92 28") + pfad("M 8 78 L 38 50 M 92 78 L 62 50") +
            rechteck(68, 30, 18, 20, ROT, r=2, extra=' stroke-width="3"') +
            text(77, 46, "@", 16, W, rand=None))


def blitzlesen():
    return (rechteck(2, 42, 64, 38, W, r=6) + text(28, 69, "Oma", 21, BLAU) +
            pfad("M 64 4 L 44 46 L 60 46 L 46 96 L 92 36 L 72 36 L 86 4 Z", GELB))


def ohr():
    return (pfad("M 26 16 C 6 16, 4 40, 10 52 C 16 62, 12 72, 20 82 C 26 90, 38 88, 38 76 "
                "C 38 68, 46 62, 46 40 C 46 24, 38 16, 26 16 Z", HAUT) +
            pfad("M 18 40 C 18 30, 34 28, 34 40 C 34 48, 26 50, 26 58", extra=' stroke-width="4"'))


def wohoerst():
    kaesten = "".join(rechteck(52 + i * 16, 46, 14, 22, farbe, r=3) for i, farbe in enumerate((GRUEN, W, W)))
    return (ohr() + kaesten +
            pfad("M 52 36 C 56 30, 56 24, 52 18 M 60 40 C 66 30, 66 20, 60 12", extra=' stroke-width="4"'))


def code():
    return (kreis(30, 42, 20, GELB) + kreis(30, 42, 8, W) +
            rechteck(46, 36, 46, 12, GELB, r=3) + rechteck(70, 46, 8, 14, GELB) + rechteck(84, 46, 8, 18, GELB) +
            "".join(stern(20 + i * 20, 82, 8, 3.5, BLAU) for i in range(4)))


def allgemein():
    return (zahnrad(50, 50, 44, 34, 10, GRAU) + kreis(50, 50, 14, W) +
            zahnrad(50, 50, 44, 34, 10, "none") + kreis(50, 50, 24, "none", ' stroke-width="3"'))


def pad():
    farben = [ROT, GELB, GRUEN, BLAU, ORANGE, LILA, ROSA, TUERKIS]
    tasten = ""
    for reihe in range(3):
        for spalte in range(5):
            x = 12 + spalte * 16 + (reihe % 2) * 4
            tasten += rechteck(x, 30 + reihe * 17, 13, 13, farben[(reihe * 5 + spalte) % 8], r=2,
                               extra=' stroke-width="2.5"')
    return rechteck(4, 20, 92, 62, GRAU_H, r=8) + tasten


UEBUNGEN = {
    1: ("texte", texte), 2: ("unterscheiden", unterscheiden), 3: ("nachspuren", nachspuren),
    4: ("woerter", woerter), 5: ("memory", memory), 6: ("lernen", lernen), 7: ("verwandeln", verwandeln),
    8: ("lesen", lesen), 9: ("anlautvgl", anlautvgl), 10: ("kette", kette), 11: ("mail", mail),
    12: ("blitzlesen", blitzlesen), 13: ("wohoerst", wohoerst),
}

# Teacher toolbar: key, tooltip, symbol.
WERKZEUGLEISTE = [
    ("Code", "Lehrkraft-Code, Datenablage und Sprachausgabe", code),
    ("Allgemein", "Allgemeine Einstellungen", allgemein),
    ("Pad", "Anlaut-Tastatur", pad),
    ("Memory", "Anlaut-Memo", memory),
    ("Raduzuz", "Buchstaben lernen", lernen),
    ("Nachspuren", "Buchstaben nachspuren", nachspuren),
    ("Unterscheiden", "Buchstaben unterscheiden", unterscheiden),
    ("AnlautVgl", "Anlaute vergleichen", anlautvgl),
    ("Wohoerstdu", "Wo hörst du den Laut?", wohoerst),
    ("Durchgliedern", "Wörter schreiben", woerter),
    ("Verwandeln1", "Wörter verwandeln 1", verwandeln),
    ("Verwandeln2", "Wörter verwandeln 2", kette),
    ("Blitzlesen", "Blitzlesen", blitzlesen),
    ("Mails", "E-Mails", mail),
    ("Texte", "Geschichten schreiben", texte),
    ("Lesen", "Geschichten lesen", lesen),
]
