// Build step: draws every SVG of our artwork into PNG, at its own size and at the sizes of groessen.txt,
// and writes the resource file that compiles them into the program.
//   kh_vorzeichnen RESOURCES_DIR OUT_DIR   (writes OUT_DIR/vorgezeichnet.qrc and the PNGs beside it)
#include <QBuffer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QGuiApplication>
#include <QRegularExpression>
#include <cstdio>

#include "module/svg.h"

namespace {
// Writes only what changed, so that an unchanged picture does not rebuild the program.
bool schreiben(const QString& pfad, const QByteArray& inhalt) {
    // A missing or unreadable old file falls through to writing; identical bytes return success
    // without touching the file or its modification time.
    QFile alt(pfad);
    if (alt.open(QIODevice::ReadOnly) && alt.readAll() == inhalt) return true;
    alt.close();
    // The PNG name keeps the SVG's subfolder below RESOURCES_DIR, so that subfolder must exist
    // under OUT_DIR first.
    QDir().mkpath(QFileInfo(pfad).path());
    QFile f(pfad);
    // A short write counts as failure, as does a file that cannot be opened.
    return f.open(QIODevice::WriteOnly) && f.write(inhalt) == inhalt.size();
}

// Encodes into memory rather than to disk, so schreiben can compare the bytes with the existing
// file.
QByteArray alsPng(const QImage& bild) {
    QByteArray daten;
    QBuffer puffer(&daten);
    puffer.open(QIODevice::WriteOnly);
    bild.save(&puffer, "PNG");
    return daten;
}
}  // namespace

int main(int argc, char** argv) {
    // Set before QGuiApplication is built, so the build step draws without any display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: kh_vorzeichnen RESOURCES_DIR OUT_DIR\n");
        return 2;
    }
    const QDir quelle(QString::fromLocal8Bit(argv[1]));
    const QDir ziel(QString::fromLocal8Bit(argv[2]));

    QList<QPair<QString, QSize>> auftraege;  // (file below resources/, size; empty = its own)
    QDirIterator it(quelle.path(), {QStringLiteral("*.svg")}, QDir::Files, QDirIterator::Subdirectories);
    QStringList svgs;
    while (it.hasNext()) svgs << quelle.relativeFilePath(it.next());
    // Sorting gives the same order on every run, so an unchanged set of pictures yields
    // byte-identical qrc text that schreiben leaves alone.
    svgs.sort();
    for (const QString& s : svgs) auftraege.append({s, QSize()});

    QFile tabelle(quelle.filePath(QStringLiteral("groessen.txt")));
    if (!tabelle.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "kh_vorzeichnen: groessen.txt missing\n");
        return 1;
    }
    static const QRegularExpression zeileMuster(QStringLiteral("^(\\S+)\\s+(\\d+)x(\\d+)$"));
    int nummer = 0;
    for (const QByteArray& roh : tabelle.readAll().split('\n')) {
        // Counts blank and '#' lines too, so the number in an error message matches the line in
        // groessen.txt.
        ++nummer;
        const QString z = QString::fromUtf8(roh).trimmed();
        if (z.isEmpty() || z.startsWith(QLatin1Char('#'))) continue;
        const auto m = zeileMuster.match(z);
        // The name must match a relative path from the SVG scan exactly, e.g. "a/b.svg 64x48".
        if (!m.hasMatch() || !svgs.contains(m.captured(1))) {
            std::fprintf(stderr, "groessen.txt:%d: not \"FILE.svg WxH\" of an existing picture: %s\n", nummer, qPrintable(z));
            return 1;
        }
        auftraege.append({m.captured(1), QSize(m.captured(2).toInt(), m.captured(3).toInt())});
    }

    QByteArray qrc = "<!DOCTYPE RCC>\n<RCC version=\"1.0\">\n<qresource prefix=\"/vorgezeichnet\">\n";
    for (const auto& [datei, groesse] : auftraege) {
        const QImage bild = kh_svg_tafel()->datei(quelle.filePath(datei), groesse);
        if (bild.isNull()) {
            std::fprintf(stderr, "kh_vorzeichnen: cannot draw %s\n", qPrintable(datei));
            return 1;
        }
        QString name = datei.chopped(4);
        if (!groesse.isEmpty()) name += QStringLiteral("@%1x%2").arg(groesse.width()).arg(groesse.height());
        name += QStringLiteral(".png");
        if (!schreiben(ziel.filePath(name), alsPng(bild))) {
            std::fprintf(stderr, "kh_vorzeichnen: cannot write %s\n", qPrintable(ziel.filePath(name)));
            return 1;
        }
        qrc += "    <file>" + name.toUtf8() + "</file>\n";
    }
    qrc += "</qresource>\n</RCC>\n";
    // Reached only when every picture was drawn and written, so the resource file never names a
    // PNG that failed.
    return schreiben(ziel.filePath(QStringLiteral("vorgezeichnet.qrc")), qrc) ? 0 : 1;
}
