// The first-start dialog: keep the local data store folder or name a central one before the download.
#pragma once

#include "platform/formular.h"

class QLineEdit;
class QPushButton;

class frmVerPfad : public Formular {
public:
    frmVerPfad();
    void amSchluss();

    // A typed folder as a folder of this system ending in a separator; empty when the entry is no absolute
    // path here (a drive letter or a share name is a Windows form, a relative name would depend on the working folder).
    static QString ordnerAusEingabe(const QString& eingabe);

protected:
    void Form_Load() override;

private:
    void Command2_Click();

    QLineEdit* txtpfadzrbvorschlag = nullptr;
    QLineEdit* txtpfadsoll = nullptr;
    QPushButton* Command2 = nullptr;
};
