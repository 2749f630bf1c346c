// What the window demos and benchmarks share: a copy of a sample store, so a demo never changes the store,
// and a child's click on a control.
#pragma once

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QWidget>

#include "core/global.h"

namespace Demo {

inline void kopieren(const QString& von, const QString& nach) {
    QDir().mkpath(nach);
    for (const QFileInfo& f : QDir(von).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)) {
        if (f.isDir()) kopieren(f.filePath(), nach + QLatin1Char('/') + f.fileName());
        else QFile::copy(f.filePath(), nach + QLatin1Char('/') + f.fileName());
    }
}

// Copies the store into the temporary folder and makes the copy the data store in use.
inline void ablageKopieren(const QString& quelle, const QTemporaryDir& tmp) {
    kopieren(quelle, tmp.path() + QStringLiteral("/ablage"));
    DatenablagePfad = tmp.path() + QStringLiteral("/ablage/");
}

// A click in the middle of the control, as the window system delivers it: no release when the press hid it.
inline void klick(QWidget* w) {
    if (!w) return;
    const QPointF mitte = QRectF(w->rect()).center();
    QMouseEvent druck(QEvent::MouseButtonPress, mitte, w->mapToGlobal(mitte), Qt::LeftButton, Qt::LeftButton, {});
    QApplication::sendEvent(w, &druck);
    if (!w->isVisible()) return;
    QMouseEvent los(QEvent::MouseButtonRelease, mitte, w->mapToGlobal(mitte), Qt::LeftButton, {}, {});
    QApplication::sendEvent(w, &los);
}

}  // namespace Demo
