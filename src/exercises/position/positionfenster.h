// Makes the windows of the sound-position exercise known by their names: the exercise and its floating
// table, and its teacher page.
#pragma once

void PositionFensterRegistrieren();
