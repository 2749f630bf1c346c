/*
 * Implements the two list controls: a shared base wraps a QListWidget, keeps a folder path that
 * always ends in a backslash, and turns the list's selection and mouse signals into one Click
 * signal. Dir fills the list with subfolder names and descends on a double click; File fills it
 * with file names that pass a wildcard pattern and an optional choice function. Changing the path,
 * pattern, font, extension display or choice calls Refresh, which rereads the folder and raises
 * Change. File keeps the full names in List2, row for row with the displayed entries.
 */
#include "core/listensteuerung.h"

#include <QDir>
#include <QFileInfo>
#include <QListWidget>

#include "platform/formular.h"
#include "platform/pfade.h"
#include "platform/warten.h"

Listensteuerung::Listensteuerung(QWidget* parent) : QWidget(parent) {
    List1 = new QListWidget(this);
    List1->setObjectName(QStringLiteral("List1"));
    List1->setSelectionMode(QAbstractItemView::SingleSelection);
    List1->setSortingEnabled(false);
    List1->viewport()->setCursor(Formular::zeigeHand());
    // A click on an entry or a move by the arrow keys is one Click, raised once the entry is selected
    // (the view makes a row current before it selects it); a click on the entry already selected counts too.
    connect(List1, &QListWidget::itemSelectionChanged, this, [this] {
        // ausCode_ mutes this while waehlen selects, because waehlen raises its own Click
        // afterwards; a cleared selection raises nothing.
        if (ausCode_ || List1->selectedItems().isEmpty()) return;
        geradeGewechselt_ = true;
        emit Click();
    });
    connect(List1, &QListWidget::itemPressed, this, [this](QListWidgetItem*) {
        // When a press changes the selection, the handler above has just set geradeGewechselt_, so
        // this press has had its Click; otherwise the press hit the entry already selected, and
        // the release must raise it.
        klickOhneWechsel_ = !geradeGewechselt_;
        geradeGewechselt_ = false;
    });
    connect(List1, &QListWidget::itemClicked, this, [this](QListWidgetItem*) {
        // The release that ends such a press raises the one Click the selection change did not
        // give.
        if (klickOhneWechsel_) emit Click();
        klickOhneWechsel_ = false;
    });
}

void Listensteuerung::setPath(const QString& pfad) {
    // The comparison comes before the backslash is added, so setting "C:\k" while the path is
    // "C:\k\" still rereads the folder.
    if (pfad == path_) return;  // exact: another letter case is a new text
    path_ = pfad;
    // Dir::List and the folder readers join path and name by plain concatenation, so the separator
    // must already be there.
    if (!path_.endsWith(QLatin1Char('\\'))) path_ += QLatin1Char('\\');
    Refresh();
}

int Listensteuerung::ListCount() const { return List1->count(); }
int Listensteuerung::ListIndex() const {
    // The selected entry: a row the view only made current (focus) is no choice.
    const QList<QListWidgetItem*> gewaehlt = List1->selectedItems();
    return gewaehlt.isEmpty() ? -1 : List1->row(gewaehlt.first());
}

void Listensteuerung::setListIndex(int index) {
    // -1 means no selection; any other out-of-range index is dropped with no Click.
    if (index >= ListCount() || index < -1) return;
    waehlen(index);
}

void Listensteuerung::waehlen(int index) {
    ausCode_ = true;
    if (index < 0) {
        List1->setCurrentRow(-1);
        List1->clearSelection();
    } else {
        List1->setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
    }
    ausCode_ = false;
    geradeGewechselt_ = false;
    // Click comes even when the index was already selected, so hosts see every choice made from
    // code.
    emit Click();
}

void Listensteuerung::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    List1->setGeometry(0, 0, width(), height());
}

Dir::Dir(QWidget* parent) : Listensteuerung(parent) {
    setObjectName(QStringLiteral("Dir"));
    connect(List1, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem*) { List1_DblClick(); });
}

QString Dir::List(int index) const {
    if (index < 0 || index >= ListCount()) return QString();
    return path_ + List1->item(index)->text();
}

void Dir::Refresh() {
    // With no path set the old entries stay, but Change is still raised.
    if (!path_.isEmpty()) UnterordnerEinlesen(path_);
    emit Change();
}

void Dir::UnterordnerEinlesen(const QString& pfad) {
    List1->clear();
    const QStringList namen = Pfad::unterordner(pfad);
    for (const QString& n : namen) {
        Warten::ereignisseVerarbeiten();
        List1->addItem(n);
    }
}

void Dir::List1_DblClick() {
    const int i = ListIndex();
    if (i < 0) return;
    // Descends into the chosen folder by appending its name.
    path_ = path_ + List1->item(i)->text() + QLatin1Char('\\');
    Refresh();
    emit Change();
}

File::File(QWidget* parent) : Listensteuerung(parent) {
    setObjectName(QStringLiteral("File"));
    // The font is kept here and applied to the inner list on every Refresh.
    schrift_ = font();
}

void File::setPattern(const QString& muster) {
    if (muster == pattern_) return;
    // An empty pattern is stored as "*.*", which matches any name containing a dot.
    pattern_ = muster.isEmpty() ? QStringLiteral("*.*") : muster;
    Refresh();
}

void File::setZeigeEndung(bool an) {
    zeigeEndung_ = an;
    Refresh();
}

void File::setAuswahl(std::function<bool(const Pfad::Inhalt&, const QString&)> auswahl) {
    auswahl_ = std::move(auswahl);
    Refresh();
}

// Reads List2, so the name keeps its extension even when the display hides it.
QString File::List(int index) const { return index >= 0 && index < List2.size() ? List2[index] : QString(); }

QString File::FileName() const {
    const QList<QListWidgetItem*> gewaehlt = List1->selectedItems();
    if (gewaehlt.isEmpty()) return QString();
    const int i = List1->row(gewaehlt.first());
    return i >= 0 && i < List2.size() ? List2[i] : QString();
}

bool File::Selected(int index) const {
    return index >= 0 && index < ListCount() && List1->item(index)->isSelected();
}

void File::Selection(int index) {
    if (index < -1 || index >= ListCount()) return;  // the inner list refuses it
    waehlen(index);
}

void File::setFont(const QFont& f) {
    schrift_ = f;
    Refresh();
}

void File::Refresh() {
    List1->setFont(schrift_);
    List1->setGeometry(0, 0, width(), height());
    if (!path_.isEmpty()) DateienEinlesen(path_);
    emit Change();
}

void File::DateienEinlesen(const QString& pfad) {
    List1->clear();
    List2.clear();
    // One listing for the files and for what the choice asks of the folder: a class of a thousand children is
    // one look at its folder, not one per child.
    const Pfad::Inhalt inhalt(pfad);
    for (const QString& n : inhalt.dateien()) {
        Warten::ereignisseVerarbeiten();
        // The pattern is tested against the whole path: "*.txt" matches "C:\k\a.txt" because the
        // star spans the folder, while "a*" fails there.
        if (!passt(pfad + n, pattern_) || (auswahl_ && !auswahl_(inhalt, n))) continue;
        QString anzeige = n;
        if (!zeigeEndung_) {
            // Only the last dot ends the shown name: "Anna.Maier.txt" shows "Anna.Maier"; a name
            // without a dot is shown whole.
            const int punkt = n.lastIndexOf(QLatin1Char('.'));
            if (punkt >= 0) anzeige = n.left(punkt);
        }
        List1->addItem(anzeige);
        List2.append(n);
    }
}

namespace {
// Matches text from position ti against pattern from mi, recursing only at stars.
bool passtAb(const QString& t, int ti, const QString& m, int mi) {
    while (mi < m.size()) {
        const QChar c = m[mi];
        if (c == QLatin1Char('*')) {
            while (mi < m.size() && m[mi] == QLatin1Char('*')) ++mi;
            if (mi == m.size()) return true;
            for (int k = ti; k <= t.size(); ++k)
                if (passtAb(t, k, m, mi)) return true;
            return false;
        }
        // A pattern character left over when the text has run out fails, stars aside.
        if (ti >= t.size()) return false;
        if (c == QLatin1Char('?')) {
            ++ti;
            ++mi;
        } else if (c == QLatin1Char('#')) {
            if (!t[ti].isDigit()) return false;
            ++ti;
            ++mi;
        } else if (c == QLatin1Char('[')) {
            const int ende = m.indexOf(QLatin1Char(']'), mi + 1);
            if (ende < 0) return false;  // an open bracket matches nothing
            QString liste = m.mid(mi + 1, ende - mi - 1);
            bool nicht = liste.startsWith(QLatin1Char('!'));
            if (nicht) liste.remove(0, 1);
            bool drin = false;
            for (int k = 0; k < liste.size(); ++k) {
                // Two characters joined by a dash form a range, so [a-c] takes 'b'; a dash at the
                // end is literal.
                if (k + 2 < liste.size() && liste[k + 1] == QLatin1Char('-')) {
                    if (t[ti] >= liste[k] && t[ti] <= liste[k + 2]) drin = true;
                    k += 2;
                } else if (t[ti] == liste[k]) {
                    drin = true;
                }
            }
            // Fails when the character is outside a plain list or inside a negated one.
            if (drin == nicht) return false;
            ++ti;
            mi = ende + 1;
        } else {
            if (t[ti] != c) return false;
            ++ti;
            ++mi;
        }
    }
    // The text must be used up as well: "a?" does not match "abc".
    return ti == t.size();
}
}  // namespace

bool File::passt(const QString& text, const QString& muster) { return passtAb(text, 0, muster, 0); }
