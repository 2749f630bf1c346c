/*
 * Passes SVG drawing on to a table of functions from libkh_svg.so. The table is looked up once, on
 * first use, and kept for the process; where the lookup gives no table, each call returns a null
 * image or an invalid size.
 */
#include "platform/svgbild.h"

#include "module/svg.h"
#include "platform/nachladen.h"

namespace {
const SvgTafel* tafel() {
    static const SvgTafel* t = Nachladen::eigene<SvgTafel>("libkh_svg.so", "kh_svg_tafel");
    return t;
}
}  // namespace

QImage SvgZeichnen(const QString& pfad, QSize groesse) {
    const SvgTafel* t = tafel();
    return t ? t->datei(pfad, groesse) : QImage();
}

QImage SvgDatenZeichnen(const QByteArray& svg, QSize groesse) {
    const SvgTafel* t = tafel();
    return t ? t->daten(svg, groesse) : QImage();
}

QSize SvgGroesse(const QString& pfad) {
    const SvgTafel* t = tafel();
    return t ? t->groesse(pfad) : QSize();
}
