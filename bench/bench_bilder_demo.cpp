// Shows every picture of the store with its name, one control array a row; "--kunst" shows the
// rest of the program's artwork instead; "--zoom F" enlarges them; "--png DATEI" saves the view instead of showing it.
#include <QApplication>
#include <QDirIterator>
#include <QGridLayout>
#include <QLabel>
#include <QScreen>
#include <QScrollArea>

#include "core/bilder.h"

namespace {
// Builds one cell: the picture above its name in 8-point type. A null pixmap leaves the picture
// label empty and adds " FEHLT" to the name, so a missing picture still takes its place and stands
// out.
QWidget* zelle(const QString& name, const QPixmap& bild) {
    auto* w = new QWidget;
    auto* l = new QVBoxLayout(w);
    l->setContentsMargins(4, 4, 4, 4);
    auto* b = new QLabel;
    b->setPixmap(bild);
    b->setAlignment(Qt::AlignCenter);
    auto* t = new QLabel(bild.isNull() ? name + QStringLiteral(" FEHLT") : name);
    t->setAlignment(Qt::AlignCenter);
    QFont f = t->font();
    f.setPointSize(8);
    t->setFont(f);
    l->addWidget(b, 1);
    l->addWidget(t);
    return w;
}
}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    const bool kunst = args.contains(QStringLiteral("--kunst"));
    const int png = args.indexOf(QStringLiteral("--png"));

    auto* innen = new QWidget;
    innen->setObjectName(QStringLiteral("innen"));
    innen->setStyleSheet(QStringLiteral("#innen { background: #f4f1e8; }"));
    const int zoomArg = args.indexOf(QStringLiteral("--zoom"));
    // Without "--zoom", or with nothing after it, every picture keeps its own size.
    const double zoom = zoomArg >= 0 && zoomArg + 1 < args.size() ? args[zoomArg + 1].toDouble() : 1.0;
    auto* zeilen = new QVBoxLayout(innen);
    zeilen->setSpacing(2);
    QHBoxLayout* zeile = nullptr;
    int spalte = 0;
    QString gruppe;
    // Starts a new row when there is none yet, when the group changes, or when the row already
    // holds proZeile cells. A finished row gets a stretch so its cells stay packed to the left.
    // For example, fifteen pictures of one group at 13 a row give one row of 13 and one of 2.
    auto hinzu = [&](const QString& name, const QString& neueGruppe, QPixmap bild, int proZeile) {
        if (!zeile || neueGruppe != gruppe || spalte >= proZeile) {
            if (zeile) zeile->addStretch(1);
            zeile = new QHBoxLayout;
            zeilen->addLayout(zeile);
            spalte = 0;
        }
        gruppe = neueGruppe;
        // Nearest-neighbour scaling keeps the pixel edges of the enlarged pictures visible.
        if (zoom != 1.0 && !bild.isNull()) bild = bild.scaled(bild.size() * zoom, Qt::KeepAspectRatio, Qt::FastTransformation);
        // Bottom alignment lets cells of different heights share one line for their names.
        zeile->addWidget(zelle(name, bild), 0, Qt::AlignBottom);
        ++spalte;
    };
    if (kunst) {
        QStringList dateien;
        QDirIterator it(QStringLiteral(":/"), {QStringLiteral("*.svg")}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            // Drops the leading ":/" so the shown name is the path inside the resources; anything
            // under bilder/ is left out.
            const QString d = it.next().mid(2);
            if (!d.startsWith(QStringLiteral("bilder/"))) dateien << d;
        }
        dateien.sort();
        // The group is the first folder of the path, so each resource folder begins its own rows,
        // nine a row.
        for (const QString& d : dateien) hinzu(d, d.section(QLatin1Char('/'), 0, 0), Kunstbild(d), 9);
    } else {
        // The group is the part of the name before its first '(', so members of one control array,
        // such as "img(3)" and "img(12)", share rows.
        for (const QString& name : bilder::namen())
            hinzu(name, name.section(QLatin1Char('('), 0, 0), bilder::bild(name), 13);
    }
    // The last row gets its stretch here, since no later group closes it.
    if (zeile) zeile->addStretch(1);
    if (png >= 0 && png + 1 < args.size()) {
        // The widget takes its layout's size before the grab. The exit code is 1 if the PNG cannot
        // be saved.
        innen->adjustSize();
        return innen->grab().save(args[png + 1]) ? 0 : 1;
    }
    QScrollArea fenster;
    fenster.setWindowTitle(kunst ? QStringLiteral("Kunst") : QStringLiteral("bilder"));
    fenster.setWidget(innen);
    fenster.setWidgetResizable(true);
    fenster.setGeometry(QGuiApplication::primaryScreen()->availableGeometry());  // also without a window manager
    fenster.show();
    return app.exec();
}
