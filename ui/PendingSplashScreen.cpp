// Stands in for the splash window until its own source replaces this file: the program starts with the main window.
#include "HushLatticeInterface.h"
#include "MainForm.h"

namespace hushlattice {

void ShowSplashScreen() {
    mainForm()->show();
}

} // namespace hushlattice
