// Makes the exercise windows of the word exercises known by their names (their teacher pages are
// registered with the teacher window's pages).
#pragma once

void WoerterFensterRegistrieren();
