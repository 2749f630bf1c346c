// Makes the windows of the initial-sound keyboard and its teacher page known by their names.
#pragma once

void TastaturFensterRegistrieren();
