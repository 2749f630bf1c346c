// The folder list `Dir` and the file list `File`: folder readers that hosts place like any control.
#pragma once

#include <QFont>
#include <QWidget>
#include <functional>

class QListWidget;
namespace Pfad {
class Inhalt;
}

// Shared by both lists: the inner list, the stored path and the click/change events.
class Listensteuerung : public QWidget {
    Q_OBJECT
public:
    explicit Listensteuerung(QWidget* parent = nullptr);

    QString Path() const { return path_; }
    void setPath(const QString& pfad);
    int ListCount() const;
    int ListIndex() const;
    void setListIndex(int index);
    virtual void Refresh() = 0;

    QListWidget* List1 = nullptr;

signals:
    void Click();
    void Change();

protected:
    void resizeEvent(QResizeEvent* e) override;
    void waehlen(int index);  // selection from code: raises Click before it returns

    QString path_;

private:
    bool ausCode_ = false;
    bool geradeGewechselt_ = false;
    bool klickOhneWechsel_ = false;
};

class Dir : public Listensteuerung {
    Q_OBJECT
public:
    explicit Dir(QWidget* parent = nullptr);
    QString List(int index) const;  // Path followed by the name
    void Refresh() override;

private:
    void UnterordnerEinlesen(const QString& pfad);
    void List1_DblClick();
};

class File : public Listensteuerung {
    Q_OBJECT
public:
    explicit File(QWidget* parent = nullptr);

    QString Pattern() const { return pattern_; }
    void setPattern(const QString& muster);
    void setZeigeEndung(bool an);
    // Of the files that match the pattern, only those lists it says yes to (folder path, file name).
    // It is given the folder's one listing, which also tells its subfolders.
    void setAuswahl(std::function<bool(const Pfad::Inhalt& ordner, const QString& name)> auswahl);
    QString List(int index) const;  // the file name with extension
    QString FileName() const;
    bool Selected(int index) const;
    void Selection(int index);
    QFont& Font() { return schrift_; }
    void setFont(const QFont& f);
    void Refresh() override;

    // The case-sensitive wildcard test: * ? # [a-z] [!a-z]
    static bool passt(const QString& text, const QString& muster);

private:
    void DateienEinlesen(const QString& pfad);

    QString pattern_ = QStringLiteral("*.*");
    bool zeigeEndung_ = true;
    std::function<bool(const Pfad::Inhalt&, const QString&)> auswahl_;
    QStringList List2;
    QFont schrift_;
};
