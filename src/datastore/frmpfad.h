// The data store page of the teacher area: show the folder in use, pick another complete store, take it over.
#pragma once

#include <functional>

#include "platform/formular.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWindow;

class frmPfad : public Formular {
public:
    frmPfad();
    void OrdnerÜbernehmen();

    // The folder browser; tests put a script in its place. Returns the folder chosen, empty when cancelled.
    static void setOrdnerWahl(std::function<QString(QWidget*)> wahl);

protected:
    void Form_Load() override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void aktuellenOrdnerAnlegen();
    QGroupBox* neuenOrdnerAnlegen();
    void lokalenWegAnlegen(QGroupBox* f2);
    void netzwerkWegAnlegen(QGroupBox* f2);
    void registryHinweis();
    void cmdExplorer_Click();
    void cmdApiPfad_Click();
    void cmdBrowse_Click();
    void cmdNeuerPfad_Click();
    void Form_Deactivate(QWindow* neu);

    QLabel* lblPfadAktuell = nullptr;
    QLabel* lblRegistry = nullptr;
    QLineEdit* txtPfadNeu = nullptr;
    QPushButton* cmdExplorer = nullptr;
    QPushButton* cmdNeuerPfad = nullptr;
    QPushButton* cmdApiPfad = nullptr;
    QPushButton* cmdBrowse = nullptr;
    QString bisherigerPfad_;
};
