// Makes the teacher area's windows known by their names.
#pragma once

// Registers the teacher window "einst0", the accounts page, the waiting window and the teacher area's own
// settings pages. An exercise's page registers with its exercise's windows.
void LehrerFensterRegistrieren();
