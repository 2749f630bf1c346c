// The story gallery: a child reads the published stories of its classmates, with the read-aloud robot.
#pragma once

#include <memory>

#include "platform/formular.h"

class Bild;
class File;
class Lesebot;
class QLabel;
class QListWidget;
class RichTextBox;

class Lesen : public Formular {
public:
    Lesen();
    ~Lesen() override;

    RichTextBox* rtfText = nullptr;
    Steuerfeld<Bild*, 1, 10> imgText;
    Bild* imgKreis = nullptr;
    QListWidget* List1 = nullptr;
    File* FileKind = nullptr;
    QLabel* lblKind = nullptr;
    Bild* imgende = nullptr;
    std::unique_ptr<Lesebot> lesebot;

    QString EigenesKind;

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_QueryUnload(bool& cancel, int unloadMode) override;
    void paintEvent(QPaintEvent* e) override;

private:
    void List1_Click();
    void FileKind_Click();
    void imgText_Click(int index);
    void imgende_MouseDown();
    void kindWählen(const QString& name);

    QPixmap hintergrund_;
    bool geöffnet_ = false;
    bool türLäuft_ = false;
};

void LesenRegistrieren();
