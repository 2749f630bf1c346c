// Where a window goes on the screen.
#pragma once

class QWidget;

// The part of the screen a window is centred on.
enum class Schirmteil {
    Ganz,  // the whole screen: the exercise windows cover the backdrop's middle
    Frei,  // what the task bar and docks leave free: the data-store dialogs
};

// Moves a top-level window (by its outer size) to the middle of its screen; without a screen it stays.
void zentrieren(QWidget* fenster, Schirmteil teil = Schirmteil::Ganz);
