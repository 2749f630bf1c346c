// The floor of bench_start: a program that shows one empty Qt window and reports, as the program's
// probes do, when it has painted and when its event loop is free again.
// `bench_boden klick` is the floor of bench_sicht: a small window whose place is reported as the
// program's probes report a tile's; a mouse press on it makes and shows an empty 800x600 window.
#include <QApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <time.h>
#include <unistd.h>

namespace {
void melden(const char* art) {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    const QByteArray zeile =
        QByteArray("KH-MESSPUNKT ") + art + " Boden " + QByteArray::number(qint64(t.tv_sec) * 1000000000 + t.tv_nsec) + '\n';
    [[maybe_unused]] const ssize_t n = ::write(2, zeile.constData(), size_t(zeile.size()));
}

class Boden : public QWidget {
protected:
    bool event(QEvent* e) override {
        if (e->type() == QEvent::Paint && !gemalt_) {
            gemalt_ = true;
            QTimer::singleShot(0, this, [this] {
                melden("gemalt");
                QTimer::singleShot(0, this, [] { melden("antwortet"); });
            });
        }
        return QWidget::event(e);
    }

private:
    bool gemalt_ = false;
};

class Knopf : public QWidget {
protected:
    void showEvent(QShowEvent* e) override {
        QWidget::showEvent(e);
        QTimer::singleShot(0, this, [this] {
            const QPoint o = mapToGlobal(QPoint(0, 0));
            const QByteArray zeilen = QStringLiteral("KH-ORT Boden Knopf %1 %2 %3 %4\nKH-ORT-ENDE\n")
                                          .arg(o.x()).arg(o.y()).arg(width()).arg(height()).toUtf8();
            [[maybe_unused]] const ssize_t n = ::write(2, zeilen.constData(), size_t(zeilen.size()));
        });
    }
    // Made inside the measured time, as a tile makes its window; centred as the program centres its windows.
    void mousePressEvent(QMouseEvent*) override {
        auto* w = new QWidget;
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->setWindowTitle(QStringLiteral("Leer"));
        w->resize(800, 600);
        if (QScreen* s = screen()) w->move(s->geometry().center() - w->rect().center());
        w->show();
        w->raise();
        w->activateWindow();
    }
};
}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc > 1 && QByteArray(argv[1]) == "klick") {
        Knopf k;
        k.setWindowTitle(QStringLiteral("Boden"));
        k.setGeometry(40, 40, 200, 120);
        k.show();
        return app.exec();
    }
    Boden w;
    w.setWindowTitle(QStringLiteral("Boden"));
    w.resize(800, 600);
    w.show();
    return app.exec();
}
