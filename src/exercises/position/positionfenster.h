// Makes the windows of the sound-position exercise known by their names: the exercise, its floating
// table and its teacher page.
#pragma once

void PositionFensterRegistrieren();
