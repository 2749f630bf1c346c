// Makes the windows of the initial-sound keyboard known by their names.
#pragma once

void TastaturFensterRegistrieren();
