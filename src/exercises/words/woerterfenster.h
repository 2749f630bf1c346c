// Makes the windows and teacher pages of the word exercises known by their names.
#pragma once

void WoerterFensterRegistrieren();
