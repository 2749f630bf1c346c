/*
 * Runs the accounts page of the teacher window: the class folders under the data store's Klassen
 * folder in List1 and, for the chosen class, its child accounts in FileKind, each a marker file
 * named after the child with the ending "._". Choosing a class sets AktuelleKlasse and points
 * FileKind at its folder; choosing a child sets AktuellesKind and reloads every open settings page
 * for that child. Buttons create and delete classes and accounts, checking names first and
 * reporting partial failures. The flags listeAusCode_, listeGewechselt_ and klickOhneWechsel_ make
 * each choice by code, key or mouse run List1_Click once, and imAnlegen_ keeps creation from
 * running twice.
 */
#include "teacher/einstkonten.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <cerrno>
#include <memory>
#include <sys/stat.h>

#include "core/global.h"
#include "core/listensteuerung.h"
#include "core/mdlsystem.h"
#include "konto/kinderkonto.h"
#include "platform/ablagerechte.h"
#include "platform/laufzeitfehler.h"
#include "platform/meldung.h"
#include "platform/pfade.h"
#include "platform/speichern.h"
#include "platform/steuerelemente.h"
#include "platform/warten.h"
#include "teacher/kontoentfernen.h"
#include "teacher/lehrerbilder.h"
#include "teacher/lehrerseite.h"
#include "teacher/seitenknoepfe.h"

namespace {
const QString kKeineKlasse = QStringLiteral("keine Klasse ausgewählt...");
const QString kKeinKind = QStringLiteral("kein Kind ausgewählt...");

// A status line in bold white on dark red; setAutoFillBackground is needed for the palette's
// Window colour to be painted at all.
QLabel* statusLabel(QWidget* eltern, const QString& name, const QString& text) {
    QLabel* l = neuesLabel(eltern, name, text, schrift(QString(), 9, true), Qt::white, Qt::AlignCenter);
    QPalette p = l->palette();
    p.setColor(QPalette::Window, QColor(128, 0, 0));
    l->setPalette(p);
    l->setAutoFillBackground(true);
    return l;
}

// The class's folder in "Klassen" (a folder there already, in any letter case, is that class); false and
// the reason when it cannot be made.
bool klassenordnerAnlegen(const QString& klasse, QString* grund) {
    const QString echt = QDir::cleanPath(Pfad::aufloesen(KlassenOrdner(klasse)));
    if (QFileInfo(echt).isDir()) return true;
    if (Ablagerechte::ordnerAnlegen(echt)) return true;
    // errno is taken at once, before any other call can overwrite it, so the message names the
    // cause of the failed creation.
    const int fehler = errno;
    *grund = QStringLiteral("Der Ordner „%1“ kann nicht angelegt werden: %2").arg(Pfad::anzeigen(echt), Speichern::fehlertext(fehler));
    return false;
}

// A bordered panel that groups one part of the page.
Rahmen* teil(QWidget* eltern, const QString& name, const QRect& g) {
    auto* r = new Rahmen(eltern, name);
    r->setFrameShape(QFrame::StyledPanel);
    r->setGeometry(g);
    return r;
}
}  // namespace

einstKonten::einstKonten() : Formular(QStringLiteral("einstKonten")) {
    setWindowTitle(QStringLiteral("Konten der Kinder"));
    resize(272, 556);
    const QFont ueberschrift = schrift(QString(), 11, true);

    klassenAnlegen(ueberschrift);

    // lblKind sits between the two panels, outside Frame1, so it stays visible while Frame1 is
    // hidden before a class is chosen.
    lblKind = statusLabel(this, QStringLiteral("lblKind"), kKeinKind);
    lblKind->setGeometry(12, 276, 248, 22);

    kinderAnlegen(ueberschrift);

    // A click on a class, also on the one already chosen, chooses it; so do the arrow keys and
    // selecting from code. The row the list makes current when it gets the focus chooses nothing.
    connect(List1, &QListWidget::itemSelectionChanged, this, [this] {
        // listeAusCode_ silences the signals that clearing and programmatic selection send; a
        // selection that was removed gives an empty gewaehlteKlasse and chooses nothing.
        if (listeAusCode_ || gewaehlteKlasse().isEmpty()) return;
        // This marks that the press changed the selection, so the itemPressed and itemClicked
        // handlers below do not run List1_Click a second time.
        listeGewechselt_ = true;
        List1_Click();
    });
    // The viewport's press first sets listeGewechselt_ to false in eventFilter; the view then
    // changes the selection and only afterwards emits itemPressed. Example: a press on a new row
    // runs List1_Click through the selection signal and leaves klickOhneWechsel_ false, while a
    // press on the row already chosen changes nothing, so klickOhneWechsel_ becomes true and the
    // click runs List1_Click.
    connect(List1, &QListWidget::itemPressed, this, [this](QListWidgetItem*) { klickOhneWechsel_ = !listeGewechselt_; });
    connect(List1, &QListWidget::itemClicked, this, [this](QListWidgetItem*) {
        if (klickOhneWechsel_) List1_Click();
        klickOhneWechsel_ = false;
    });
    // The viewport, not the list itself, receives the mouse presses, so the filter is installed
    // there.
    List1->viewport()->installEventFilter(this);
    connect(FileKind, &File::Click, this, [this] { FileKind_Click(); });
    connect(cmdNeueKlasse, &QPushButton::clicked, this, [this] { cmdNeueKlasse_Click(); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdKlasseLöschen, &QPushButton::clicked, this, [this] { cmdKlasseLöschen_Click(); });
    connect(cmdNeuesKind, &QPushButton::clicked, this, [this] { cmdNeuesKind_Click(); });
    connect(cmdKindLöschen, &QPushButton::clicked, this, [this] { cmdKindLöschen_Click(); });
    // Only the keyboard clicks this button: the mouse acts at the press (below), so one press is one run.
    connect(cmdOkKind, &QPushButton::clicked, this, [this] { cmdOkKind_Click(); });
    // txtKlasse and txtKind get their Enter and typing rules, and cmdOkKind its mouse press, from
    // eventFilter.
    txtKlasse->installEventFilter(this);
    txtKind->installEventFilter(this);
    cmdOkKind->installEventFilter(this);
}

// The classes: list, new class, deletion.
void einstKonten::klassenAnlegen(const QFont& ueberschrift) {
    Frame2 = teil(this, QStringLiteral("Frame2"), QRect(4, 4, 264, 268));
    Image5[0] = new Bild(feldName(QStringLiteral("Image5"), 0), Frame2);
    Image5[0]->setStretch(true);
    Image5[0]->setGeometry(8, 6, 36, 36);
    Image5[0]->setPicture(EmojiBild(QStringLiteral("🏫"), 72));
    Label2 = neuesLabel(Frame2, QStringLiteral("Label2"), QStringLiteral("Klassen oder"), ueberschrift);
    Label2->setGeometry(52, 4, 200, 20);
    Label3 = neuesLabel(Frame2, QStringLiteral("Label3"), QStringLiteral("Gruppen"), ueberschrift);
    Label3->setGeometry(52, 22, 200, 20);
    List1 = new QListWidget(Frame2);
    List1->setObjectName(QStringLiteral("List1"));
    List1->setSortingEnabled(false);
    List1->setSelectionMode(QAbstractItemView::SingleSelection);
    List1->setGeometry(8, 46, 248, 80);
    List1->viewport()->setCursor(Formular::zeigeHand());
    lblKlasse = statusLabel(Frame2, QStringLiteral("lblKlasse"), kKeineKlasse);
    lblKlasse->setGeometry(8, 130, 248, 22);
    cmdNeueKlasse = neuerKnopf(Frame2, QStringLiteral("cmdNeueKlasse"), QStringLiteral("Neue Klasse anlegen"), QRect(8, 156, 248, 26));
    cmdKlasseLöschen = neuerKnopf(Frame2, QStringLiteral("cmdKlasseLöschen"), QStringLiteral("Markierte Klasse löschen"),
                              QRect(8, 184, 248, 26));
    frmNeueKlasse = new QGroupBox(QStringLiteral("Neue Klasse anlegen"), Frame2);
    frmNeueKlasse->setObjectName(QStringLiteral("frmNeueKlasse"));
    frmNeueKlasse->setGeometry(8, 212, 248, 50);
    txtKlasse = new QLineEdit(frmNeueKlasse);
    txtKlasse->setObjectName(QStringLiteral("txtKlasse"));
    // The box limits a class name to KlassennameLaenge characters; KlassennameErlaubt checks the
    // rest in cmdOK_Click.
    txtKlasse->setMaxLength(KlassennameLaenge);
    txtKlasse->setGeometry(8, 18, 164, 26);
    cmdOK = neuerKnopf(frmNeueKlasse, QStringLiteral("cmdOK"), QStringLiteral("Ok"), QRect(178, 18, 62, 26));
    frmNeueKlasse->hide();
    // Dir1 is never shown: it only reads the class folders that Aktualisieren copies into List1.
    Dir1 = new Dir(this);
    Dir1->setObjectName(QStringLiteral("Dir1"));
    Dir1->hide();
}

// The children of the chosen class: list, new account, deletion.
void einstKonten::kinderAnlegen(const QFont& ueberschrift) {
    Frame1 = teil(this, QStringLiteral("Frame1"), QRect(4, 302, 264, 250));
    Image5[1] = new Bild(feldName(QStringLiteral("Image5"), 1), Frame1);
    Image5[1]->setStretch(true);
    Image5[1]->setGeometry(8, 6, 36, 36);
    Image5[1]->setPicture(EmojiBild(QStringLiteral("🧒"), 72));
    Label1 = neuesLabel(Frame1, QStringLiteral("Label1"), QStringLiteral("Kinderkonten"), ueberschrift);
    Label1->setGeometry(52, 12, 200, 22);
    FileKind = new File(Frame1);
    FileKind->setObjectName(QStringLiteral("FileKind"));
    FileKind->setGeometry(8, 46, 248, 92);
    // Each child account is found by its marker file "name._"; the list hides that ending, but
    // FileName still returns it, which is why the handlers cut two characters.
    FileKind->setPattern(QStringLiteral("*._"));
    FileKind->setAuswahl(KindmarkeZeigen);
    FileKind->setZeigeEndung(false);
    cmdNeuesKind = neuerKnopf(Frame1, QStringLiteral("cmdNeuesKind"), QStringLiteral("Neues Kinderkonto anlegen"), QRect(8, 142, 248, 26));
    cmdKindLöschen = neuerKnopf(Frame1, QStringLiteral("cmdKindLöschen"), QStringLiteral("Markiertes Kinderkonto löschen"),
                            QRect(8, 170, 248, 26));
    frmKind = new QGroupBox(QStringLiteral("Neues Konto anlegen"), Frame1);
    frmKind->setObjectName(QStringLiteral("frmKind"));
    frmKind->setGeometry(8, 198, 248, 50);
    txtKind = new QLineEdit(frmKind);
    txtKind->setObjectName(QStringLiteral("txtKind"));
    txtKind->setGeometry(8, 18, 164, 26);
    cmdOkKind = neuerKnopf(frmKind, QStringLiteral("cmdOkKind"), QStringLiteral("Ok"), QRect(178, 18, 62, 26));
    frmKind->hide();
    // The children panel stays hidden until List1_Click shows it for a chosen class.
    Frame1->hide();
}

void einstKonten::Form_Load() {
    // A half-typed name from an earlier opening of the page is dropped.
    txtKind->clear();
    setTwipsPos(-50, -390);
    // Aktualisieren refills the class list and chooses AktuelleKlasse again if its folder still
    // exists.
    Aktualisieren();
}

bool einstKonten::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        if (o == txtKlasse && enter) {
            cmdOK_Click();
            return true;
        }
        // txtKind_KeyPress answers whether the key may reach the box, so its result is inverted
        // into the filter's answer of whether the event is consumed.
        if (o == txtKind) return !txtKind_KeyPress(k);
    }
    // The event is not consumed: the press goes on to the list after the flag has been reset for
    // the selection logic in the constructor.
    if (o == List1->viewport() && e->type() == QEvent::MouseButtonPress) listeGewechselt_ = false;
    // Because the press is taken away, the button never becomes pressed and the mouse never makes
    // it emit clicked; the double click is swallowed for the same reason.
    if (o == cmdOkKind && e->type() == QEvent::MouseButtonPress) {
        cmdOkKind_MouseDown();
        return true;
    }
    if (o == cmdOkKind && e->type() == QEvent::MouseButtonDblClick) return true;
    return Formular::eventFilter(o, e);
}

QString einstKonten::gewaehlteKlasse() const {
    QListWidgetItem* it = List1->currentItem();
    // The list can have a current row with nothing selected, and that counts as no chosen class.
    return it && it->isSelected() ? it->text() : QString();
}

void einstKonten::klasseWaehlen(int zeile) {
    // The guard keeps itemSelectionChanged from calling List1_Click; the direct call afterwards
    // runs it exactly once, even when the row was already selected.
    listeAusCode_ = true;
    List1->setCurrentRow(zeile, QItemSelectionModel::ClearAndSelect);
    listeAusCode_ = false;
    listeGewechselt_ = false;
    List1_Click();
}

bool einstKonten::IsFormLoaded(const QString& name) const {
    // A page counts as loaded when any Formular in Formular::alle has that object name.
    for (Formular* f : Formular::alle())
        if (f->objectName() == name) return true;
    return false;
}

void einstKonten::Aktualisieren() {
    // clear() itself changes the selection; the guard keeps that change from reaching List1_Click.
    listeAusCode_ = true;
    List1->clear();
    listeAusCode_ = false;
    const QString pfad = DatenablagePfad + QStringLiteral("Klassen");
    // Path() is compared with a backslash appended, as Dir1 reports it; for the same folder a
    // refresh suffices, otherwise setPath reads the new one.
    if (Dir1->Path() == pfad + QLatin1Char('\\')) Dir1->Refresh();
    else Dir1->setPath(pfad);
    // Each entry is a full path; cutting the length of Dir1->Path() leaves the folder name, e.g. a
    // Path() ending in "Klassen\" and the entry "...Klassen\3a" give "3a".
    for (int i = 0; i < Dir1->ListCount(); ++i) List1->addItem(Dir1->List(i).mid(Dir1->Path().size()));
    List1->update();
    nichtAnzeigbareMelden(pfad, false);
    if (AktuelleKlasse.isEmpty()) return;
    // The class typed in another letter case than its folder is still that class.
    int treffer = -1;
    // An exact match wins; only when none exists does the second pass accept a name that
    // Pfad::gleicherName takes as the same one.
    for (int i = 0; i < List1->count() && treffer < 0; ++i)
        if (List1->item(i)->text() == AktuelleKlasse) treffer = i;
    for (int i = 0; i < List1->count() && treffer < 0; ++i)
        if (Pfad::gleicherName(List1->item(i)->text(), AktuelleKlasse)) treffer = i;
    // klasseWaehlen runs List1_Click, which also clears AktuellesKind.
    if (treffer >= 0) klasseWaehlen(treffer);
}

void einstKonten::List1_Click() {
    const QString klasse = gewaehlteKlasse();
    // With no selected class the page keeps its current state.
    if (klasse.isEmpty()) return;
    frmKind->hide();
    AktuelleKlasse = klasse;
    lblKlasse->setText(QStringLiteral("Klasse: ") + klasse);
    lblKind->setText(kKeinKind);
    // A newly chosen class has no chosen child until one is clicked in FileKind.
    AktuellesKind.clear();
    Frame1->show();
    frmNeueKlasse->hide();
    const QString pfad = KlassenOrdner(klasse);
    // For the same folder a refresh shows accounts added meanwhile; for another folder setPath
    // loads it.
    if (FileKind->Path() == pfad) FileKind->Refresh();
    else FileKind->setPath(pfad);
    nichtAnzeigbareMelden(pfad, true);
}

// Classes or children whose folder names are no UTF-8 cannot be listed: the teacher hears which folders
// and how they show again, once each while the page is open.
void einstKonten::nichtAnzeigbareMelden(const QString& ordner, bool kinder) {
    const QString echt = QDir::cleanPath(Pfad::aufloesen(ordner));
    QStringList neu;
    for (const Pfad::NichtUtf8& e : Pfad::nichtUtf8(echt)) {
        // In the children's folder a marker "x._" is reported under the account name x; a child's
        // folder of the same name gives the same path, and gemeldet_ reports it once. Other files
        // are skipped, and folders are reported in both lists.
        QString name = e.name;
        if (kinder && !e.ordner && name.endsWith(QLatin1String("._"))) name.chop(2);  // the child's marker
        else if (!e.ordner) continue;
        const QString pfad = Pfad::anzeigen(echt + QLatin1Char('/') + name);
        if (gemeldet_.contains(pfad)) continue;
        gemeldet_.insert(pfad);
        neu << pfad;
    }
    if (neu.isEmpty()) return;
    // The second command converts the whole shown folder recursively, and the path is
    // shell-quoted, so spaces or quotes in it cannot split the command.
    MsgBox((kinder ? QStringLiteral("Diese Kinderkonten können nicht angezeigt werden:")
                   : QStringLiteral("Diese Klassen können nicht angezeigt werden:")) +
               QStringLiteral("\n\n%1\n\nDer Name des Ordners ist kein gültiges UTF-8; er wurde wohl auf einem System mit anderer "
                              "Zeichenkodierung angelegt. Nach dem Umbenennen in UTF-8 erscheint %2 wieder in der Liste, zum "
                              "Beispiel mit dem Programm convmv, das ein Administrator als root mit dem ersten dieser Befehle "
                              "installiert:\n\n")
                   .arg(neu.join(QLatin1Char('\n')), kinder ? QStringLiteral("das Kinderkonto") : QStringLiteral("die Klasse")) +
               Meldung::befehlszeile(QStringLiteral("apt install convmv")) + QLatin1Char('\n') +
               Meldung::befehlszeile(QStringLiteral("convmv -r -f latin1 -t utf8 --notest ") + Meldung::shellWort(Pfad::anzeigen(echt))),
           vbExclamation, QStringLiteral("Konten der Kinder"));
}

void einstKonten::FileKind_Click() {
    // datei is the marker's file name, e.g. "Anna._", and cutting two characters gives the account
    // name "Anna"; names shorter than that ending are skipped.
    const QString datei = FileKind->FileName();
    // A marker such as ".._" names no account: the pages must not reach the folder above.
    if (datei.size() < 2 || !EinfacherName(datei.left(datei.size() - 2))) return;
    // Deleted meanwhile (at another workstation, or a deletion cut off): not chosen, and gone from the list.
    if (!KindVorhanden(AktuelleKlasse, datei.left(datei.size() - 2))) {
        // The refresh drops the stale marker; AktuellesKind keeps its value.
        FileKind->Refresh();
        return;
    }
    frmNeueKlasse->hide();
    AktuellesKind = datei.left(datei.size() - 2);
    lblKind->setText(QStringLiteral("Kind: ") + AktuellesKind);
    // The page may sit in an MDI subwindow of the teacher window; then the subwindow is raised,
    // otherwise the page itself.
    if (auto* rahmen = qobject_cast<QMdiSubWindow*>(parentWidget())) rahmen->raise();
    else raise();
    seitenNeuLaden();
}

void einstKonten::seitenNeuLaden() {
    // repaint draws the waiting page at once, since the reloads below keep the event loop from
    // painting it.
    if (Formular* warten = LehrerSeiteZeigen(QStringLiteral("einstWarten"))) warten->repaint();
    // The settings pages of the toolbar that are open (the toolbar keeps one open at a time).
    for (const QString& name : SeitenNamen()) {
        // Only pages already open are reloaded: unloading one and showing it again runs its
        // Form_Load, which reads the new child's files.
        if (!IsFormLoaded(name)) continue;
        Formular::finden(name)->Unload();
        LehrerSeiteZeigen(name);
    }
    // The waiting page goes once every open page is loaded again.
    if (Formular* warten = Formular::finden(QStringLiteral("einstWarten"))) warten->Unload();
    // Focus goes back to the child list only while this page is still loaded.
    if (istGeladen()) FileKind->List1->setFocus();
}

void einstKonten::cmdNeueKlasse_Click() {
    frmNeueKlasse->show();
    txtKlasse->clear();
    txtKlasse->setFocus();
    // A new class starts without a chosen child.
    AktuellesKind.clear();
}

void einstKonten::cmdOK_Click() {
    frmNeueKlasse->hide();
    const QString name = txtKlasse->text();
    // An empty box is a cancel: nothing is checked or created.
    if (name.isEmpty()) return;
    QString grund;
    if (!KlassennameErlaubt(name, &grund)) {
        MsgBox(QStringLiteral("Der Name '%1' kann nicht als Name einer Klasse verwendet werden.\n\n%2").arg(name, grund),
               vbExclamation, QStringLiteral("Klasse anlegen"));
        return;
    }
    // This is set before the folder is made, so that Aktualisieren selects the new class, or an
    // existing folder whose name Pfad::gleicherName takes as the same.
    AktuelleKlasse = name;
    if (!klassenordnerAnlegen(name, &grund))
        MsgBox(QStringLiteral("Die Klasse '%1' kann nicht angelegt werden.\n\n%2").arg(name, grund), vbExclamation,
               QStringLiteral("Klasse anlegen"));
    // This also runs when creation failed; then no folder matches AktuelleKlasse and nothing is
    // selected.
    Aktualisieren();
}

void einstKonten::cmdKlasseLöschen_Click() {
    const QString klasse = gewaehlteKlasse();
    // The name must pass EinfacherName before it is used in a path that is deleted.
    if (klasse.isEmpty() || !EinfacherName(klasse)) return;
    frmKind->hide();
    // Read the class afresh: a child added meanwhile at another workstation must keep its class.
    try {
        // A failed refresh is ignored, and the count below then uses the list as it was.
        FileKind->Refresh();
    } catch (const LaufzeitFehler&) {
    }
    if (FileKind->ListCount() > 0) {
        MsgBox(QStringLiteral("In der Klasse, die Sie entfernen möchten, befinden sich noch Kinderkonten. Löschen Sie "
                              "zuerst alle Kinderkonten innerhalb der Klasse, um die Klasse entfernen zu können."),
               vbCritical, QStringLiteral("Klasse löschen"));
        return;
    }
    // Only Yes goes on; No and Cancel both keep the class.
    if (MsgBox(QStringLiteral("Soll die Klasse '%1' wirklich gelöscht werden?").arg(klasse), vbYesNoCancel,
               QStringLiteral("Klasse löschen?")) != vbYes)
        return;
    lblKind->setText(kKeinKind);
    lblKlasse->setText(kKeineKlasse);
    Frame1->hide();
    // Each step goes on when the one before failed; the teacher hears of what is left.
    bool vollstaendig = DateienImOrdnerLöschen(KlassenOrdner(klasse));
    OrdnerPfad = KlassenOrdner(klasse);
    try {
        OrdnerLöschen();
    } catch (const LaufzeitFehler&) {
        vollstaendig = false;
    }
    try {
        // AktuelleKlasse still holds the deleted name, so if its folder survived, Aktualisieren
        // chooses it again; otherwise nothing is selected.
        Aktualisieren();
    } catch (const LaufzeitFehler&) {
    }
    AktuellesKind.clear();
    if (!vollstaendig)
        MsgBox(QStringLiteral("Die Klasse '%1' konnte nicht vollständig gelöscht werden. Bitte prüfen Sie die "
                              "Schreibrechte im Ordner der Klasse.").arg(klasse),
               vbExclamation, QStringLiteral("Klasse löschen"));
}

void einstKonten::cmdNeuesKind_Click() {
    frmKind->show();
    txtKind->clear();
    txtKind->setFocus();
}

bool einstKonten::txtKind_KeyPress(QKeyEvent* k) {
    frmNeueKlasse->hide();
    // Enter creates the account, and the false result keeps the key from the box.
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
        cmdOkKind_Click();
        return false;
    }
    // Keys that type no character (cursor keys, Delete) are not this filter's business.
    if (k->key() == Qt::Key_Backspace || k->key() == Qt::Key_Delete || k->text().isEmpty()) return true;
    // One character not allowed in a child's name swallows the whole key; KinderKontoAnlegen
    // checks the full name again with KindernameErlaubt.
    for (QChar c : k->text())
        if (!KindernameZeichen(c)) return false;
    return true;
}

void einstKonten::cmdOkKind_Click() {
    frmNeueKlasse->hide();
    KinderKontoAnlegen();
}

void einstKonten::cmdOkKind_MouseDown() {
    // After a mouse press the box closes, while Enter or a keyboard click leave it open for the
    // next name.
    cmdOkKind_Click();
    frmKind->hide();
}

void einstKonten::KinderKontoAnlegen() {
    // Creation processes events while it writes, so a second Enter or click can arrive meanwhile;
    // this guard drops it.
    if (imAnlegen_) return;
    const QString name = txtKind->text();
    if (name.isEmpty()) {
        // An empty name creates nothing and leaves no child chosen.
        AktuellesKind.clear();
        return;
    }
    QString grund;
    if (!KindernameErlaubt(name, &grund)) {
        MsgBox(QStringLiteral("Der Name '%1' kann nicht als Name eines Kindes verwendet werden.\n\n%2").arg(name, grund),
               vbExclamation, QStringLiteral("Kinderkonto anlegen"));
        return;
    }
    // The account goes into the class selected in List1, not into AktuelleKlasse, so a class must
    // be selected.
    const QString klasse = gewaehlteKlasse();
    if (klasse.isEmpty()) {
        MsgBox(QStringLiteral("Bitte wählen Sie zuerst die Klasse aus, in der das Kinderkonto angelegt werden soll."),
               vbExclamation, QStringLiteral("Kinderkonto anlegen"));
        return;
    }
    // vorher brings the chosen child back if creation fails.
    const QString vorher = AktuellesKind;
    AktuellesKind = name;
    // Selects the account's marker in FileKind, matched by Pfad::gleicherName; false when the list
    // does not show it.
    auto waehleKind = [this](const QString& kind) {
        for (int i = 0; i < FileKind->ListCount(); ++i) {
            if (Pfad::gleicherName(FileKind->List(i), kind + QStringLiteral("._"))) {
                FileKind->Selection(i);
                return true;
            }
        }
        return false;
    };
    // An account that exists and is also listed is not made again; one that KindVorhanden finds
    // but the list lacks falls through to creation.
    if (KindVorhanden(klasse, name) && waehleKind(name)) {
        // Listed, but perhaps half made by an earlier crash: it gets what it lacks before it is chosen.
        QString fehler;
        // A false result with an empty fehler is taken as nothing to report.
        if (!KontoErgaenzen(klasse, name, &fehler) && !fehler.isEmpty())
            MsgBox(QStringLiteral("Das Kinderkonto von '%1' ist unvollständig und konnte nicht ergänzt werden.\n\n%2").arg(name, fehler),
                   vbExclamation, QStringLiteral("Kinderkonto anlegen"));
        txtKind->clear();
        return;
    }

    // The page takes no clicks while it writes; the teacher window's timer goes on.
    imAnlegen_ = true;
    setEnabled(false);
    KontoAnlageSchritte schritte;
    // The callbacks let ::KinderKontoAnlegen process events between its steps; nachGeschichten
    // refreshes the list and empties the box at the point where it is called.
    schritte.ereignisse = [] { Warten::ereignisseVerarbeiten(); };
    schritte.markeOffen = [] { WartenMitEreignissen(1); };
    schritte.nachGeschichten = [this] {
        FileKind->Refresh();
        txtKind->clear();
    };
    QString fehler;
    // The leading :: calls the free function of that name, not this method.
    const KontoErgebnis ergebnis = ::KinderKontoAnlegen(klasse, name, &fehler, schritte);
    // The guard and the page are released before the checks below, on success and on failure
    // alike.
    imAnlegen_ = false;
    setEnabled(true);
    if (!istGeladen()) return;  // the teacher window was closed meanwhile

    if (ergebnis == KontoErgebnis::Fehler) {
        // The refresh shows the list as it is after the failed creation.
        FileKind->Refresh();
        AktuellesKind = vorher;
        MsgBox(QStringLiteral("Das Kinderkonto von '%1' konnte nicht angelegt werden.\n\n%2\n\nWas schon geschrieben "
                              "war, wurde wieder entfernt.").arg(name, fehler),
               vbCritical, QStringLiteral("Kinderkonto anlegen"));
        return;
    }
    FileKind->Refresh();  // the marker is written last, and may have been listed elsewhere meanwhile
    txtKind->clear();
    // The new account is selected in the list.
    waehleKind(name);
    if (frmKind->isVisible()) txtKind->setFocus();
}

void einstKonten::cmdKindLöschen_Click() {
    frmNeueKlasse->hide();
    const QString datei = FileKind->FileName();
    if (datei.isEmpty()) return;
    // E.g. "Anna._" gives "Anna"; a bare "._" gives an empty name, which the branches below
    // handle.
    const QString name = datei.left(datei.size() - 2);
    if (MsgBox(QStringLiteral("Soll das Konto von '%1' wirklich gelöscht werden?").arg(name), vbYesNoCancel,
               QStringLiteral("Kinderkonto löschen?")) != vbYes)
        return;
    QString klasse = gewaehlteKlasse();
    // Without a selected class the remembered AktuelleKlasse is used.
    if (klasse.isEmpty()) klasse = AktuelleKlasse;
    // The class folder's lock first, so that the teacher hears why when another workstation holds it.
    std::unique_ptr<Speichern::Sperre> sperre;
    if (EinfacherName(klasse)) {
        // The lock is taken on the class folder's resolved path and held through the removal; the
        // unique_ptr lets it exist only for a simple class name.
        sperre = std::make_unique<Speichern::Sperre>(QDir::cleanPath(Pfad::aufloesen(KlassenOrdner(klasse))));
        if (!sperre->erhalten()) {
            MsgBox(sperre->grund(), vbExclamation, QStringLiteral("Kinderkonto löschen"));
            return;
        }
    }
    // Every settings page is unloaded, since each may show the child about to be removed.
    for (const QString& s : SeitenNamen())
        if (Formular* f = Formular::finden(s)) f->Unload();
    lblKind->setText(kKeinKind);
    Entfernt entfernt = Entfernt::Ganz;
    QString grund;
    if (EinfacherName(name) && EinfacherName(klasse)) {
        entfernt = KinderKontoEntfernen(klasse, name, &grund);
    } else if (EinfacherName(klasse)) {
        // A marker whose name names no account folder ("._"): only the marker goes.
        const QString marke = Pfad::aufloesen(KlassenOrdner(klasse) + datei);
        // A marker that is already gone counts as removed; only one that remains after a failed
        // remove is reported.
        if (!QFile::remove(marke) && QFileInfo::exists(marke)) {
            entfernt = Entfernt::Nichts;
            grund = QStringLiteral("Die Datei „%1“ kann nicht entfernt werden.").arg(Pfad::anzeigen(marke));
        }
    }
    // The lock is released before events are processed and the list is refreshed.
    sperre.reset();
    Warten::ereignisseVerarbeiten();
    FileKind->Refresh();
    AktuellesKind.clear();
    // Ganz gives no message; Nichts and Teilweise name the reason.
    if (entfernt == Entfernt::Nichts)
        MsgBox(QStringLiteral("Das Konto von '%1' wurde nicht gelöscht.\n\n%2").arg(name, grund), vbExclamation,
               QStringLiteral("Kinderkonto löschen"));
    else if (entfernt == Entfernt::Teilweise)
        MsgBox(QStringLiteral("Das Konto von '%1' konnte nicht vollständig gelöscht werden.\n\n%2").arg(name, grund), vbExclamation,
               QStringLiteral("Kinderkonto löschen"));
}
