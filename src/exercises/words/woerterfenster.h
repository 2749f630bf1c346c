// Makes the exercise windows of the word exercises and their teacher pages known by their names.
#pragma once

void WoerterFensterRegistrieren();
