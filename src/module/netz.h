// Qt Network in a library of its own (kh_netz), opened at the first download:
// datastore/herunterladen.h is the front the program calls.
#pragma once

#include <QtGlobal>

class QIODevice;
class QString;
class QUrl;

struct NetzTafel {
    // Writes what the URL answers into aus, running an event loop meanwhile. true only for a complete
    // answer 200 of at most maxBytes; zeitlimitSekunden: the longest time without data. Otherwise fehler
    // (when given) says what went wrong, in German, for the log of failed requests.
    bool (*holen)(const QUrl& url, QIODevice& aus, long long maxBytes, int zeitlimitSekunden, QString* fehler);
};

extern "C" Q_DECL_EXPORT const NetzTafel* kh_netz_tafel();
