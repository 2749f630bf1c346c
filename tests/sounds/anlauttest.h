// What the tests of the initial-sound windows share: the exercise harness (store, child Ben of class 1a, the
// real menu), windows opened from their tiles with scripted draws, clicks by control name.
#pragma once

#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "core/global.h"
#include "exercises/sounds/anlautfenster.h"
#include "exercises/sounds/laute.h"
#include "platform/klang.h"
#include "testumgebung.h"
#include "uebungstest.h"

namespace Anlauttest {

// A copy of the small store, Ben of 1a chosen on the real menu; "" when the store is missing or he cannot be chosen.
inline QString einrichten(const QTemporaryDir& tmp) {
    const QString ablage = Uebungstest::einrichten(tmp);
    return !ablage.isEmpty() && Uebungstest::anmelden() ? ablage : QString();
}

// Sounds played since the log was cleared, as store paths.
inline QStringList gespielt() {
    QStringList l;
    for (const auto& e : Klang::protokoll()) l << e.datei.mid(DatenablagePfad.size());
    return l;
}


// Where a sound stands in the group table, {group, position}; {0, 0} for a sound no task draws.
inline std::pair<int, int> platz(int laut) {
    const Laute::Gruppentabelle t = Laute::Lautgruppen();
    for (int g = 1; g <= Laute::Gruppen; ++g)
        for (int p = 1; p <= Laute::Positionen; ++p)
            if (t[size_t(g)][size_t(p)] == laut) return {g, p};
    return {0, 0};
}

// The four groups of a task whose first slot holds group g.
inline std::array<int, 4> gruppenMit(int g) {
    std::array<int, 4> a{g, 0, 0, 0};
    for (int i = 1, k = 1; i < 4; ++k)
        if (k != g) a[size_t(i++)] = k;
    return a;
}

// The bounding box of an image's dark pixels: the letters' ink on the cyan card.
inline QRect dunkel(const QImage& bild) {
    QRect r;
    for (int y = 0; y < bild.height(); ++y)
        for (int x = 0; x < bild.width(); ++x)
            if (qGray(bild.pixel(x, y)) < 160) r |= QRect(x, y, 1, 1);
    return r;
}

// The letters' ink in an area of the window, in window coordinates.
inline QRect tinte(QWidget* fenster, const QRect& bereich) {
    return dunkel(fenster->grab(bereich).toImage()).translated(bereich.topLeft());
}

// The size of a text's ink drawn alone in a font, with room all round.
inline QSize tinteFrei(const QString& text, const QFont& f) {
    QImage bild(600, 300, QImage::Format_RGB32);
    bild.fill(QColor(192, 255, 255));
    QPainter p(&bild);
    p.setFont(f);
    p.setPen(QColor(64, 64, 64));
    p.drawText(100, 200, text);
    p.end();
    return dunkel(bild).size();
}

// The card as drawn: the capital whole inside its label, the small letter whole inside its own and clear of
// the capital, and big enough to read. Each is measured with the other's text taken away. What is not so,
// "" when the card reads well.
[[nodiscard]] inline QString karteUnlesbar(Anlautfenster* w) {
    auto* gross = w->findChild<QLabel*>(QStringLiteral("LblAnlautGroß"));
    auto* klein = w->findChild<QLabel*>(QStringLiteral("LblAnlautKlein"));
    const QString g = gross->text(), k = klein->text();
    const QRect karte = gross->geometry() | klein->geometry();
    klein->setText(QString());
    const QRect g1 = tinte(w, karte);
    klein->setText(k);
    gross->setText(QString());
    const QRect k1 = tinte(w, karte);
    gross->setText(g);
    const auto ganz = [](QSize a, QSize b) { return qAbs(a.width() - b.width()) <= 1 && qAbs(a.height() - b.height()) <= 1; };
    const QString was = QStringLiteral("%1 %2: capital at %3,%4 %5x%6, small letter at %7,%8 %9x%10")
                            .arg(g, k).arg(g1.x()).arg(g1.y()).arg(g1.width()).arg(g1.height())
                            .arg(k1.x()).arg(k1.y()).arg(k1.width()).arg(k1.height());
    if (!gross->geometry().contains(g1) || !ganz(g1.size(), tinteFrei(g, gross->font()))) return QStringLiteral("capital cut: ") + was;
    if (!klein->isVisibleTo(w)) return QString();
    if (!klein->geometry().contains(k1) || !ganz(k1.size(), tinteFrei(k, klein->font()))) return QStringLiteral("small letter cut: ") + was;
    if (g1.intersects(k1)) return QStringLiteral("letters overlap: ") + was;
    if (QFontInfo(klein->font()).pixelSize() < 18) return QStringLiteral("small letter too small: ") + was;
    return QString();
}

// A window under test, opened from its tile with scripted draws, its controls found by name. Helpers here
// return what failed and the test checks it, so that a failure ends the test where it happens.
template <class W>
struct Fensterprobe {
    QPointer<W> w;

    template <typename T = QWidget>
    T* ctl(const QString& name) {
        T* c = w->template findChild<T*>(name);
        if (!c) qFatal("control %s missing", qPrintable(name));
        return c;
    }
    void klick(const QString& name) {
        QWidget* c = ctl(name);
        QTest::mouseClick(c, Qt::LeftButton, {}, c->rect().center());
    }
    void schliessen() {
        if (w) Uebungstest::schliessen(w);
    }
    // False when the window did not open from its tile: the caller's QVERIFY ends the test there.
    [[nodiscard]] bool oeffnen(const QString& name, const QList<double>& zahlen) {
        schliessen();
        Uebungstest::zufallVorgeben(zahlen);
        w = Uebungstest::öffnen<W>(name);
        Klang::protokollLeeren();
        return w;
    }
};

}  // namespace Anlauttest
