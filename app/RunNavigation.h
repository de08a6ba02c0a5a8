#pragma once

// Which page a finished run opens, from the two navigation switches of the
// settings file. The end of a run and the settings dialog both decide with
// this one rule, so the dialog always shows what the program will do:
// "AutoNavToResults" is tested first, then "AutoNavToSim"; an absent switch
// counts as on.
enum class RunNavigation { ResultsPage, SimulationPage, Stay };

RunNavigation runNavigationSetting();
