#include "core/bilder.h"

#include <QFile>
#include <QHash>
#include <QImageReader>
#include <QPointer>
#include <QSet>
#include <mutex>

#include "platform/bild.h"
#include "platform/bildvorrat.h"
#include "platform/svgbild.h"

namespace {
// The store's controls; von = -1 marks a single control without index. Files: ":/bilder/<datei>_<index>.svg".
struct Feld {
    const char* name;
    const char* datei;
    int von;
    int bis;
};
constexpr Feld felder[] = {
    {"imgTür", "imgTuer", 0, 1},   {"imgHebel", "imgHebel", 0, 3}, {"roboter", "roboter", 0, 1},
    {"vMeter", "vMeter", 0, 4},    {"Blitz", "Blitz", -1, -1},     {"farbe", "farbe", 1, 6},
    {"farbegew", "farbegew", 1, 6}, {"txt1", "txt1", 1, 10},      {"txt2", "txt2", 1, 10},
    {"Image2", "Image2", 1, 49},   {"pad", "pad", -1, -1},         {"wo", "wo", -1, -1},
    {"lesebot", "lesebot", 0, 1},  {"ImgSeitenhafen", "ImgSeitenhafen", 1, 2},
};

QString dateiVon(const Feld& feld, int index) {
    const QString datei = QString::fromUtf8(feld.datei);
    return feld.von < 0 ? QStringLiteral("bilder/%1.svg").arg(datei) : QStringLiteral("bilder/%1_%2.svg").arg(datei).arg(index);
}

// The file of a store picture by its control's name ("bilder/roboter_1.svg").
QString speicherDatei(const char* name, int index) {
    for (const Feld& feld : felder)
        if (qstrcmp(feld.name, name) == 0) return dateiVon(feld, index);
    return QString();
}

template <typename F>
void jedesBild(F&& f) {
    for (const Feld& feld : felder) {
        const QString name = QString::fromUtf8(feld.name);
        if (feld.von < 0) {
            f(name, -1, dateiVon(feld, -1));
            continue;
        }
        for (int i = feld.von; i <= feld.bis; ++i) f(name, i, dateiVon(feld, i));
    }
}

QPointer<bilder>& store() {
    static QPointer<bilder> s;
    return s;
}

int g_gezeichnet = 0;

// The picture drawn at build time: ":/vorgezeichnet/haupt/kind@360x360.png", its own size without "@".
QString vorgezeichnet(const QString& datei, QSize groesse) {
    QString name = datei.endsWith(QLatin1String(".svg")) ? datei.chopped(4) : datei;
    if (!groesse.isEmpty()) name += QStringLiteral("@%1x%2").arg(groesse.width()).arg(groesse.height());
    return QStringLiteral(":/vorgezeichnet/") + name + QStringLiteral(".png");
}

QSize pngGroesse(const QString& datei) {
    QImageReader leser(datei);
    nurFormat(leser, "png");
    return leser.size();
}

// The PNG drawn at build time for the picture at that size (its own size drawn without "@"); empty
// when there is none. A reader asked for a missing file loads every image plugin: only files that exist.
QString vorgezeichnetePng(const QString& datei, QSize groesse, QSize* eigene = nullptr) {
    const QString genau = vorgezeichnet(datei, groesse);
    if (QFile::exists(genau)) return genau;
    if (groesse.isEmpty()) return QString();
    const QString ohne = vorgezeichnet(datei, QSize());
    if (!QFile::exists(ohne)) return QString();
    const QSize s = pngGroesse(ohne);
    if (eigene) *eigene = s;
    return s == groesse ? ohne : QString();
}

QString schluesselVon(const QString& datei, QSize groesse) {
    return QStringLiteral("%1@%2x%3").arg(datei).arg(groesse.width()).arg(groesse.height());
}

// A picture of the supply: its PNG drawn at build time, in the form a pixmap keeps, so that making one
// takes the pixels as they are. Null when there is no such PNG.
QImage vorgezeichnetLesen(const QString& datei, QSize groesse) {
    const QString png = vorgezeichnetePng(datei, groesse);
    if (png.isEmpty()) return QImage();
    QImageReader leser(png);
    nurFormat(leser, "png");
    QImage bild = leser.read();
    if (!bild.isNull()) bild.convertTo(bild.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    return bild;
}

// Start-up artwork decoded on a thread of its own while the start window shows, and the pictures the
// exercise windows show first, decoded while the menu shows its tiles; Kunstbild takes them from here,
// waiting for one the thread is at.
Bildvorrat& startVorrat() {
    static Bildvorrat v;
    return v;
}
Bildvorrat& fensterVorrat() {
    static Bildvorrat v;
    return v;
}

// What the start's list promised, for KunstbilderUngenommen() and KunstbilderVerfehlt().
struct Startliste {
    std::mutex sperre;
    QSet<QString> ungenommen;  // listed, not yet asked for
    QSet<QString> dateien;     // the files listed, at any size
    QStringList verfehlt;      // asked for at a size not listed, of a listed file
};
Startliste& startliste() {
    static Startliste s;
    return s;
}

// The pictures Kunstbild has made, by key (on the window thread alone).
QHash<QString, QPixmap>& gemacht() {
    static QHash<QString, QPixmap> h;
    return h;
}

QImage vorratNehmen(const QString& datei, const QString& schluessel) {
    {
        Startliste& s = startliste();
        std::lock_guard l(s.sperre);
        if (!s.ungenommen.remove(schluessel) && s.dateien.contains(datei) && !s.verfehlt.contains(schluessel)) s.verfehlt << schluessel;
    }
    const QImage bild = startVorrat().nehmen(schluessel);
    return bild.isNull() ? fensterVorrat().nehmen(schluessel) : bild;
}

// The artwork the exercise windows' libraries named for their opening.
QList<QPair<QString, QSize>>& vorgemerkt() {
    static QList<QPair<QString, QSize>> l;
    return l;
}
}  // namespace

void KunstbilderVorladen(const QList<QPair<QString, QSize>>& liste, std::function<void()> zuerst) {
    static bool einmal = false;
    if (einmal) return;
    einmal = true;
    QList<QPair<QString, Bildvorrat::Macher>> auftraege;
    {
        Startliste& s = startliste();
        std::lock_guard l(s.sperre);
        for (const auto& [datei, groesse] : liste) {
            const QString schluessel = schluesselVon(datei, groesse);
            s.ungenommen.insert(schluessel);
            s.dateien.insert(datei);
            // The first also does what must come before the pictures.
            auftraege << qMakePair(schluessel, Bildvorrat::Macher([datei, groesse, vorher = auftraege.isEmpty() ? zuerst : nullptr] {
                                       if (vorher) vorher();
                                       return vorgezeichnetLesen(datei, groesse);
                                   }));
        }
    }
    startVorrat().anlegen(auftraege);
}

void KunstbilderVormerken(const QList<QPair<QString, QSize>>& liste) { vorgemerkt() << liste; }

void SpeicherbilderNachladen() {
    static bool einmal = false;
    if (einmal) return;
    einmal = true;
    QList<QPair<QString, QSize>> liste;
    for (const char* name : {"txt1", "txt2"})
        for (int i = 1; i <= 10; ++i) liste << qMakePair(speicherDatei(name, i), QSize());
    // The store's controls the windows show as they open: lever, meter, door, reading robot, colours.
    const QList<QPair<const char*, int>> steuer = {{"imgHebel", 0}, {"imgHebel", 1}, {"imgHebel", 2}, {"imgHebel", 3},
                                                   {"vMeter", 0},   {"Blitz", -1},   {"lesebot", 0},  {"lesebot", 1},
                                                   {"imgTür", 1},   {"pad", -1},     {"farbe", 1},    {"farbe", 2},
                                                   {"farbe", 3},    {"farbe", 4},    {"farbe", 5},    {"farbe", 6}};
    for (const auto& [name, index] : steuer) liste << qMakePair(speicherDatei(name, index), QSize());
    liste << vorgemerkt();
    // Not counted among the start's pictures: a window that is never opened leaves them untaken.
    QList<QPair<QString, Bildvorrat::Macher>> auftraege;
    for (const auto& [datei, groesse] : liste) {
        const QString schluessel = schluesselVon(datei, groesse);
        if (gemacht().contains(schluessel) || startVorrat().vorgesehen(schluessel)) continue;
        auftraege << qMakePair(schluessel, Bildvorrat::Macher([datei, groesse] { return vorgezeichnetLesen(datei, groesse); }));
    }
    fensterVorrat().anlegen(auftraege);
}

void StartbilderVorladen() {
    const auto kunst = [](const Kunst& k) { return qMakePair(QString::fromUtf8(k.datei), k.groesse); };
    const auto geliehen = [](const char* name, int index) { return qMakePair(speicherDatei(name, index), QSize()); };
    // In the order the start window, the menu and the backdrop ask for them; the window icon and the
    // pointing hand before them.
    KunstbilderVorladen({kunst(Startbild::Titel), geliehen("roboter", 1), geliehen("roboter", 0), geliehen("ImgSeitenhafen", 1),
                         geliehen("imgTür", 0), kunst(Startbild::RandLinks), kunst(Startbild::RandUnten),
                         kunst(Startbild::Namenschild), kunst(Startbild::Lehrkraft), kunst(Startbild::Roboter),
                         kunst(Startbild::Kinder)},
                        [] { Formular::symboleVorbereiten(); });
}

QStringList KunstbilderUngenommen() {
    std::lock_guard l(startliste().sperre);
    QStringList liste = startliste().ungenommen.values();
    liste.sort();
    return liste;
}

QStringList KunstbilderVerfehlt() {
    std::lock_guard l(startliste().sperre);
    return startliste().verfehlt;
}

QPixmap Kunstbild(const QString& datei, QSize groesse) {
    QHash<QString, QPixmap>& schon = gemacht();
    const QString schluessel = schluesselVon(datei, groesse);
    if (auto it = schon.constFind(schluessel); it != schon.constEnd()) return it.value();
    QPixmap ergebnis;
    if (QImage vorgeladen = vorratNehmen(datei, schluessel); !vorgeladen.isNull()) {
        ergebnis = QPixmap::fromImage(std::move(vorgeladen));
    } else if (const QString png = vorgezeichnetePng(datei, groesse); !png.isEmpty()) {
        QImageReader leser(png);
        nurFormat(leser, "png");
        ergebnis = QPixmap::fromImageReader(&leser);
    }
    if (ergebnis.isNull()) {
        const QImage bild = SvgZeichnen(QStringLiteral(":/") + datei, groesse);
        if (!bild.isNull()) {
            ergebnis = QPixmap::fromImage(bild);
            ++g_gezeichnet;
        }
    }
    schon.insert(schluessel, ergebnis);
    return ergebnis;
}

QSize KunstbildGroesse(const QString& datei, QSize groesse) {
    QSize eigene;
    if (const QString png = vorgezeichnetePng(datei, groesse, &eigene); !png.isEmpty()) {
        return groesse.isEmpty() ? pngGroesse(png) : groesse;
    }
    if (!groesse.isEmpty()) {
        // Every picture was drawn at its own size: that PNG says the picture is there, without parsing SVG.
        if (eigene.isValid()) return groesse;
        return SvgGroesse(QStringLiteral(":/") + datei).isValid() ? groesse : QSize();
    }
    return SvgGroesse(QStringLiteral(":/") + datei);
}

void KunstbildSetzen(Bild* steuer, const QString& datei, QSize groesse) {
    steuer->setPicture([datei, groesse] { return Kunstbild(datei, groesse); }, KunstbildGroesse(datei, groesse));
}

int KunstbilderGezeichnet() { return g_gezeichnet; }

bilder::bilder() : Formular(QStringLiteral("bilder")) {}

bilder& bilder::instanz() {
    QPointer<bilder>& s = store();
    if (!s || !s->istGeladen()) {
        s = new bilder();
        s->Load();
    }
    return *s;
}

void bilder::Form_Load() {
    jedesBild([this](const QString& name, int index, const QString& datei) {
        // Decoded when a window first borrows it: a window shows a few of the store's pictures. The store
        // is never shown, so its controls need not know their sizes (reading them took a file each).
        auto* b = new Bild(index < 0 ? name : feldName(name, index), this);
        b->setPicture([datei] { return Kunstbild(datei); }, QSize());
    });
    for (int i = 0; i <= 1; ++i) imgTür[i] = steuer(QStringLiteral("imgTür"), i);
    for (int i = 0; i <= 3; ++i) imgHebel[i] = steuer(QStringLiteral("imgHebel"), i);
    for (int i = 0; i <= 1; ++i) roboter[i] = steuer(QStringLiteral("roboter"), i);
    for (int i = 0; i <= 4; ++i) vMeter[i] = steuer(QStringLiteral("vMeter"), i);
    Blitz = steuer(QStringLiteral("Blitz"), -1);
    for (int i = 1; i <= 6; ++i) farbe[i] = steuer(QStringLiteral("farbe"), i);
    for (int i = 1; i <= 6; ++i) farbegew[i] = steuer(QStringLiteral("farbegew"), i);
    for (int i = 1; i <= 10; ++i) txt1[i] = steuer(QStringLiteral("txt1"), i);
    for (int i = 1; i <= 10; ++i) txt2[i] = steuer(QStringLiteral("txt2"), i);
    for (int i = 1; i <= 49; ++i) Image2[i] = steuer(QStringLiteral("Image2"), i);
    pad = steuer(QStringLiteral("pad"), -1);
    wo = steuer(QStringLiteral("wo"), -1);
    for (int i = 0; i <= 1; ++i) lesebot[i] = steuer(QStringLiteral("lesebot"), i);
    for (int i = 1; i <= 2; ++i) ImgSeitenhafen[i] = steuer(QStringLiteral("ImgSeitenhafen"), i);
}

Bild* bilder::steuer(const QString& name, int index) const {
    return findChild<Bild*>(index < 0 ? name : feldName(name, index), Qt::FindDirectChildrenOnly);
}

QPixmap bilder::bild(const QString& name) {
    if (name.isEmpty()) return QPixmap();  // findChild would take any control
    if (const Bild* b = instanz().findChild<Bild*>(name, Qt::FindDirectChildrenOnly)) return b->Picture();
    return QPixmap();
}

QPixmap bilder::bild(const QString& name, int index) { return bild(feldName(name, index)); }

QStringList bilder::namen() {
    QStringList l;
    jedesBild([&l](const QString& name, int index, const QString&) { l << (index < 0 ? name : feldName(name, index)); });
    return l;
}
