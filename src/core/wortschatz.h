// The built-in word lists of the data store ("data\wortschatz.dg1", "wortschatz.dg2", "anlautwörter.dg1").
// Nothing in the program calls these writers; they define what the store's lists hold.
#pragma once

// Each writes its file below DatenablagePfad & "data\", one length-prefixed string per record, and
// overwrites record by record without shortening; a missing "data" folder ends in a run-time error.
void WortschatzErstellen1();   // 170 words in 17 stages of 10, then "*" up to record 200
void WortschatzErstellen2();   // the same words in capitals
void AnlautwörterErstellen();  // 35 picture words in capitals, one per sound number

// Word r (1 to 170) of "wortschatz.dg1" as the writer puts it there; empty outside that range.
class QString;
QString WortschatzWort(int satz);
