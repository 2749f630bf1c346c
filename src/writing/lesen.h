// The story gallery: a child reads the published stories of its classmates, with the read-aloud robot.
#pragma once

#include <memory>

#include "writing/schreibfenster.h"

class Bild;
class File;
class Lesebot;
class QLabel;
class QListWidget;
class RichTextBox;

class Lesen : public Schreibfenster {
public:
    Lesen();
    ~Lesen() override;

    RichTextBox* rtfText = nullptr;
    // The ten story icons, indexed 1 to 10 to match the story numbers.
    Steuerfeld<Bild*, 1, 10> imgText;
    Bild* imgKreis = nullptr;
    QListWidget* List1 = nullptr;
    File* FileKind = nullptr;
    QLabel* lblKind = nullptr;
    std::unique_ptr<Lesebot> lesebot;

    // The child that was current at the first activation; restored when the gallery is left or
    // closed.
    QString EigenesKind;

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_QueryUnload(bool& cancel, int unloadMode) override;
    bool nachDerTür() override;

private:
    void List1_Click();
    void FileKind_Click();
    void imgText_Click(int index);
    void kindWählen(const QString& name);

    // Set at the first Form_Activate, so later activations keep the chosen classmate.
    bool geöffnet_ = false;
};

void LesenRegistrieren();
