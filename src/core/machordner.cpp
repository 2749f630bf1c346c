#include "core/machordner.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include "platform/pfade.h"
#include "platform/warten.h"

bool MachOrdner(const QString& pfad) {
    const QString ordner = Pfad::aufloesen(pfad);
    QDir().mkdir(ordner);  // one level; the outcome is judged by the write test
    Warten::ereignisseVerarbeiten();
    const QString test = ordner + QStringLiteral("/texxxst.txt");
    {
        QFile f(test);
        if (!QFileInfo(ordner).isDir() || !f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
        if (f.write("tst\r\n") != 5) {
            f.close();
            QFile::remove(test);
            return false;
        }
        if (!f.flush()) return false;
    }
    Warten::ereignisseVerarbeiten();
    QFile::remove(test);
    Warten::ereignisseVerarbeiten();
    return true;
}
