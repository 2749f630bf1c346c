// Globals of the data store download and its registration.
#pragma once

#include <QString>

extern QString ZielOrdner;      // where the download fetches, unpacks and sorts in; ends in a separator
extern QString AlternativPfad;  // the central folder named at first start, empty when none
extern QString DownloadUrl;     // the address about to be fetched

void DatenablageFensterRegistrieren();
