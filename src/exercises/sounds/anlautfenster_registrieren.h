// Makes the initial-sound exercise windows and their teacher pages known by their names.
#pragma once

void AnlautfensterRegistrieren();
