// The mailbox on a copy of the small store, to look at.
//   bench_mail_demo [STORE] [empfangen|dialog|senden|voll|offen]
//   empfangen (default): Lea reads the second mail she received; dialog: the send dialog with Mia of class
//   2b chosen; senden: Lea's own mail sent to Mia, with the dialog's message; voll: the same to Paul, whose
//   mailbox is full; offen: Lea's own mail with the keyboard shown.
#include <QListWidget>
#include <QTemporaryDir>

#include "demoablage.h"

#include "core/corefenster.h"
#include "core/global.h"
#include "keyboard/schreibtastatur.h"
#include "platform/anwendung.h"
#include "platform/bild.h"
#include "platform/richtext/richtextbox.h"
#include "writing/mail.h"

int main(int argc, char** argv) {
    Anwendung app(argc, argv);
    const QStringList args = app.arguments();
    QTemporaryDir tmp;
    QString quelle = QStringLiteral(KH_DEMO_TESTSTORE);
    for (const QString& a : args.mid(1))
        if (a.contains(QLatin1Char('/'))) quelle = a;
    Demo::ablageKopieren(quelle, tmp);
    AktuelleKlasse = QStringLiteral("1a");
    AktuellesKind = QStringLiteral("Lea");
    CoreFensterRegistrieren();
    auto* w = new Mail;
    w->Show();
    w->cmdSendEnde->MouseDown();
    const bool senden = args.contains(QStringLiteral("senden")), voll = args.contains(QStringLiteral("voll"));
    const bool dialog = args.contains(QStringLiteral("dialog"));
    if (senden || voll || dialog || args.contains(QStringLiteral("offen"))) {
        w->imgText[0]->Click();
        w->rtfText->setSelText(QStringLiteral("Hallo Mia, kommst du heute zu mir?"));
        if (args.contains(QStringLiteral("offen"))) w->pad->PadKnopf_MouseDown();
    } else {
        w->imgText[2]->Click();
    }
    if (senden || voll || dialog) {
        w->cmdSend->MouseDown();
        w->List1->setCurrentItem(w->List1->findItems(QStringLiteral("2b"), Qt::MatchExactly).value(0));
        w->List2->setCurrentItem(w->List2->findItems(voll ? QStringLiteral("Paul") : QStringLiteral("Mia"), Qt::MatchExactly).value(0));
        if (!dialog) w->cmdSend2->MouseDown();
    }
    return app.exec();
}
