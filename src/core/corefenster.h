// Makes the windows of the program core known by their names.
#pragma once

void CoreFensterRegistrieren();
