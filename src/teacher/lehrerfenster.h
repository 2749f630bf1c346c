// Makes the teacher area's windows known by their names.
#pragma once

// Registers the teacher window "einst0", the accounts page, the waiting window, every settings page that
// is built and, for each toolbar page that is not, a stand-in page with the page's caption.
void LehrerFensterRegistrieren();
