// Driving the teacher window as a teacher does: the accounts page's lists and the toolbar keys.
#pragma once

#include <QAction>
#include <QListWidget>
#include <QTemporaryDir>
#include <QtTest>

#include "core/global.h"
#include "core/listensteuerung.h"
#include "platform/formular.h"
#include "testumgebung.h"

namespace Lehrerbedienung {

// The test world with a data store that has an empty class folder, in force as DatenablagePfad.
inline QString leereAblage(const QTemporaryDir& tmp) {
    Testumgebung::einrichten(tmp);
    DatenablagePfad = tmp.path() + QStringLiteral("/ablage/");
    QDir().mkpath(DatenablagePfad + QStringLiteral("klassen"));
    return DatenablagePfad;
}

inline Formular* konten() { return Formular::finden(QStringLiteral("einstKonten")); }

inline void klicke(QListWidget* l, const QString& text) {
    const auto items = l->findItems(text, Qt::MatchExactly);
    QVERIFY2(!items.isEmpty(), qPrintable(text));
    QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(items.first()).center());
}
inline void waehleKlasse(const QString& k) { klicke(konten()->findChild<QListWidget*>(QStringLiteral("List1")), k); }
inline void waehleKind(const QString& k) { klicke(konten()->findChild<File*>(QStringLiteral("FileKind"))->List1, k); }

// Typed key by key, umlauts and other letters too (a letter's key code is its capital's code).
inline void tippen(QWidget* w, const QString& text) {
    for (QChar c : text) QTest::sendKeyEvent(QTest::Click, w, Qt::Key(c.toUpper().unicode()), QString(c), Qt::NoModifier);
}

// A toolbar key of the loaded teacher window, pressed.
inline void taste(const char* key) {
    Formular* lehrer = Formular::finden(QStringLiteral("einst0"));
    QVERIFY(lehrer);
    QAction* a = lehrer->findChild<QAction*>(QLatin1String(key));
    QVERIFY(a);
    a->trigger();
}

// A settings page loaded afresh through its toolbar key, as after another page.
inline void seiteNeu(const char* key, const QString& name) {
    if (Formular* alt = Formular::finden(name)) alt->Unload();
    taste(key);
    QVERIFY(Formular::finden(name) && Formular::finden(name)->isVisible());
}

}  // namespace Lehrerbedienung
