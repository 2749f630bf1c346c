// What the mailbox reads from the sample store: its background, its spoken sounds and children with mail:
// one with three received mails, one whose mailbox is full, one with a mail not yet announced.
#pragma once

#include "datagen/tabelle_schreiben.h"

namespace Maildaten {

using Datei = Schreibdaten::Datei;

// ablage: the store's folder; a child's mailbox is filled only while it holds no received mail, so that
// mails children have sent meanwhile are never replaced.
QList<Datei> dateien(const QString& ablage);

// The sample children, all with accounts in the sample classes.
constexpr const char* kDreiMails = "Lea";   // class 1a: mails 1-3, one sender line with umlauts
constexpr const char* kVoll = "Paul";       // class 2b: all ten slots filled
constexpr const char* kNeueMail = "Finn";   // class 2b: mail 1 with the new-mail flag "ja"
constexpr const char* kLeereKlasse = "3c";  // a class without children

}  // namespace Maildaten
