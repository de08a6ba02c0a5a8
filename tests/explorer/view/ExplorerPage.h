#pragma once

#include <functional>

class TavoMessageBox;
class SimulationWidget;
class SimulationVTKWidget;

// The page makes one 3-D view per process, and so one kernel: every test of
// this program shares one page, shown in a window of a fixed size.
SimulationWidget& explorerPage();
SimulationVTKWidget& explorerView();

// 6 MeV photons along z into a 20 x 20 x 40 mm water detector with a
// 4 x 4 x 8 dose grid.
void configureWaterPhotons();

// Starts a run from the page as the shell does and waits until the page
// announces its end; false when it never ended. Modal boxes go to the
// handler (by default answered at once) while it runs. Counts the ends.
bool runFromPage(int events, std::function<void(TavoMessageBox&)> boxes = {}, int* ends = nullptr);
