// The floor of bench_start: a program that shows one empty Qt window and reports, as the program's
// probes do, when it has painted and when its event loop is free again.
#include <QApplication>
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
}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    Boden w;
    w.setWindowTitle(QStringLiteral("Boden"));
    w.resize(800, 600);
    w.show();
    return app.exec();
}
