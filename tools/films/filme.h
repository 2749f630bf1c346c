// The writing films of the sample store.
#pragma once

#include <QString>

// Writes every film below <ablage>/swf; the small mode writes fewer.
void filmeSchreiben(const QString& ablage, bool klein);

// The acknowledgement the licence of the Hershey fonts asks for, for the store's licence notes.
QString filmeLizenzhinweis();

// Small films for the player's tests, one or two tags of the subset each, written into <ordner>:
// "form.swf" and "form_cws.swf" (the same film, FWS and CWS), "maske.swf", "farbe.swf",
// "platz1.swf", "sprite.swf", "stopp.swf", "unbekannt.swf".
void testfilmeSchreiben(const QString& ordner);
