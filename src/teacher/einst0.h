// The teacher window: a frame whose page area holds the accounts page and at most one settings page,
// a toolbar that opens the pages, and a timer that watches the selection of class and child.
#pragma once

#include "platform/formular.h"
#include "teacher/lehrerseite.h"

class QMdiArea;
class QTimer;
class QToolBar;

class einst0 : public Formular, public Seitenrahmen {
public:
    einst0();

    // Unloads every settings page but the teacher code page.
    void unloaden();
    // A page stands beside the accounts page until it places itself.
    void aufnehmen(Formular* seite) override;
    Formular* seiteZeigen(const QString& name) override;

    void Toolbar1_ButtonClick(const QString& key);

protected:
    void Form_Load() override;
    void Form_QueryUnload(bool& cancel, int unloadMode) override;
    void Form_Unload(bool& cancel) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void MDIForm_Resize();
    void Timer1_Timer();
    void zentrieren();

    QToolBar* Toolbar1;
    QMdiArea* Seitenbereich;
    QTimer* Timer1;
    QObject* sichtbarkeit_;
};
