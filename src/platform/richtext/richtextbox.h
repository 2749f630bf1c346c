// The rich text box of the stories and mails: a text edit that reads and writes our RTF and counts
// positions as the windows do (1 per character or picture, 2 per paragraph break: CR LF).
#pragma once

#include <QColor>
#include <QTextEdit>
#include <functional>
#include <memory>
#include <optional>

class QPagedPaintDevice;
class QTextDocument;

class RichTextBox : public QTextEdit {
public:
    explicit RichTextBox(const QString& name, QWidget* parent = nullptr);

    enum Ausrichtung { rtfLeft = 0, rtfRight = 1, rtfCenter = 2 };
    // A style over the selection: off, on, or both within it.
    enum class Dreiwert { Nein, Ja, Gemischt };

    // ---- files and RTF ----
    // Loads a story; false when the file is missing, unreadable or too large (the box is then empty,
    // fehler() says why). Any bytes load: what is not RTF is read as text.
    bool LoadFile(const QString& pfad);
    // The old file is replaced only by a complete new one; false (and fehler()) otherwise.
    bool SaveFile(const QString& pfad);
    QString fehler() const { return fehler_; }
    // A fingerprint of the file as this box last read or wrote it (empty: no file), so that a writer can
    // tell that another workstation stored it in between. fingerabdruck() makes one of a file's bytes.
    const QByteArray& dateiStand() const { return dateiStand_; }
    void setDateiStand(const QByteArray& stand) { dateiStand_ = stand; }
    static QByteArray fingerabdruck(const QByteArray& inhalt);
    QByteArray TextRTF() const;
    void setTextRTF(const QByteArray& rtf);

    // ---- text and selection ----
    QString Text() const;  // plain text: CR LF per break, a space per picture
    void setText(const QString& text);
    int Laenge() const;    // length of Text()
    int SelStart() const;
    void setSelStart(int start);  // puts the cursor there, nothing selected
    int SelLength() const;
    void setSelLength(int laenge);  // selects from SelStart; half a break selects all of it
    QString SelText() const;
    // The selection replaced by text in the typing format; CR LF (or CR, or LF) starts a paragraph.
    void setSelText(const QString& text);
    void AllesMarkieren();
    void ZumEnde();  // cursor after the last character, nothing selected

    // The special keys of the on-screen keyboard: with a selection both delete it; without one,
    // backspace removes what is before the cursor (a whole break at a paragraph start, nothing at
    // the start) and delete what is after it (nothing at the end).
    void Rueckschritt();
    void Entfernen();

    // ---- format of the selection, or of the text typed next when nothing is selected ----
    struct Format {
        Dreiwert fett = Dreiwert::Nein, kursiv = Dreiwert::Nein, unter = Dreiwert::Nein;
        std::optional<qreal> groesse;     // points; none when mixed
        std::optional<QColor> farbe;      // none when mixed; text without a colour counts as black
        std::optional<QString> schrift;   // none when mixed
        std::optional<int> ausrichtung;   // of the paragraphs touched; none when mixed
    };
    Format SelFormat() const;  // everything at once, for the format mirror
    Dreiwert SelBold() const { return SelFormat().fett; }
    Dreiwert SelItalic() const { return SelFormat().kursiv; }
    Dreiwert SelUnderline() const { return SelFormat().unter; }
    std::optional<qreal> SelFontSize() const { return SelFormat().groesse; }
    std::optional<QColor> SelColor() const { return SelFormat().farbe; }
    std::optional<QString> SelFontName() const { return SelFormat().schrift; }
    std::optional<int> SelAlignment() const { return SelFormat().ausrichtung; }
    void setSelBold(bool an);
    void setSelItalic(bool an);
    void setSelUnderline(bool an);
    void setSelFontSize(qreal punkte);
    void setSelColor(const QColor& farbe);
    void setSelFontName(const QString& name);  // sizes, colours and styles stay
    void setSelAlignment(int ausrichtung);     // rtfLeft, rtfRight, rtfCenter

    // ---- pictures ----
    void BildEinfuegen(const QImage& bild);  // in place of the selection, stored as PNG

    // ---- the box ----
    QColor BackColor() const;
    void setBackColor(const QColor& farbe);
    bool Locked() const { return isReadOnly(); }
    void setLocked(bool gesperrt);  // no typing or pasting; selecting still works
    // The base font: its name is given to all text typed or put in (SelText, keys, pastes of text)
    // from now on; the text already there keeps its fonts.
    void setFontName(const QString& name);

    // ---- printing ----
    // The selection, or everything when nothing is selected, with formats and pictures, on the
    // default printer. false for no printer or any failure: the one error the window shows.
    bool SelPrint();
    bool SelPrint(QPagedPaintDevice& drucker);
    std::unique_ptr<QTextDocument> druckDokument() const;

    // Raised for a typed character (letters, digits, signs, space, Enter 13, Backspace 8) before it
    // goes in; setting KeyAscii to 0 drops it.
    std::function<void(int& KeyAscii)> KeyPress;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    bool canInsertFromMimeData(const QMimeData* quelle) const override;
    void insertFromMimeData(const QMimeData* quelle) override;
    QMimeData* createMimeDataFromSelection() const override;

private:
    int ausDok(int dok) const;
    int zuDok(int pos, bool aufrunden) const;
    QTextCharFormat tippFormat() const;
    void ersetzen(const QString& text, bool mitBasis);
    void formatSetzen(const QTextCharFormat& f);

    QString fehler_;
    QByteArray dateiStand_;
    QString basis_;
};
