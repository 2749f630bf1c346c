// A window that carries the writing keyboard as the story workshop and the mailbox do, for the tests and
// the demo while those windows are not built: a rich text box, the story icons or the mailbox's panels.
#pragma once

#include <memory>

#include "keyboard/schreibtastatur.h"
#include "platform/formular.h"

class RichTextBox;
class QLabel;

class Tastaturgast : public Formular {
public:
    enum class Art { Schreiben, Mail };
    explicit Tastaturgast(Art art);
    ~Tastaturgast() override;

    RichTextBox* rtfText = nullptr;
    Steuerfeld<Bild*, 1, 10> imgText;  // story window: the ten story icons
    int offeneGeschichte = 1;
    QLabel* frmLöschen = nullptr;     // mailbox: the delete question and the send panel
    QLabel* frmSend = nullptr;
    std::unique_ptr<Schreibtastatur> pad;

protected:
    void Form_Activate() override;

private:
    void geschichtenbildSetzen();
    Art art_;
};
