// Makes the windows of the sound-position exercise known by their names: the exercise and its floating
// table (its teacher page is registered with the teacher area's pages).
#pragma once

void PositionFensterRegistrieren();
