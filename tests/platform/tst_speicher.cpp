// Memory made ready for the first window images: written off the window's thread, then reused.
#include <QImage>
#include <QtTest>
#include <sys/resource.h>

#include "platform/speicher.h"

namespace {
long seitenfehler() {
    rusage r{};
    getrusage(RUSAGE_THREAD, &r);
    return r.ru_minflt;
}

long residentKB() {
    QFile f(QStringLiteral("/proc/self/statm"));
    if (!f.open(QIODevice::ReadOnly)) return -1;
    const QList<QByteArray> t = f.readAll().split(' ');
    return t.size() > 1 ? t[1].toLong() * (sysconf(_SC_PAGESIZE) / 1024) : -1;
}
}  // namespace

class TstSpeicher : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
#ifdef KH_SANITIZER
        QSKIP("built with the " KH_SANITIZER " sanitizer: its allocator serves malloc, the page faults and "
              "resident memory measured here are its own");
#endif
    }

    // The menu's image (800 x 600) is written into memory the helper thread touched already: the window's
    // thread takes almost no page faults for it (a fresh image takes one for every 4 KB, about 470).
    void menueBildOhneSeitenfehler() {
        Speicher::freigeben();
        Speicher::abwarten();
        const long vorher = seitenfehler();
        QImage bild(800, 600, QImage::Format_RGB32);
        QVERIFY(!bild.isNull());
        bild.fill(Qt::red);
        QVERIFY2(seitenfehler() - vorher < 60, qPrintable(QString::number(seitenfehler() - vorher)));
    }

    // A screen-wide image larger than that keeps a mapping of its own: memory only where it is written,
    // given back when the image goes.
    void grossesBildNurWoGeschrieben() {
        const long vorher = residentKB();
        {
            QImage bild(1024, 768, QImage::Format_RGB32);
            QVERIFY(!bild.isNull());
            memset(bild.scanLine(0), 0, size_t(bild.bytesPerLine()) * 100);  // 100 of 768 rows
            QVERIFY2(residentKB() - vorher < 1024, qPrintable(QString::number(residentKB() - vorher)));
        }
        QVERIFY(residentKB() - vorher < 256);
    }
};

int main(int argc, char** argv) {
    // As the program does, before anything else.
    Speicher::vorwaermen(1u << 20, 2u << 20);
    TstSpeicher t;
    return QTest::qExec(&t, argc, argv);
}
#include "tst_speicher.moc"
