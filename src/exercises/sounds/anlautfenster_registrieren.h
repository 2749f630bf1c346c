// Makes the initial-sound exercise windows known by their names, before the stand-ins of their tiles.
#pragma once

void AnlautfensterRegistrieren();
