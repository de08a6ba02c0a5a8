#pragma once

// Two of the reference lists read data sets that ship in the directory "data"
// beside the executable's directory. These point the kernel at them through
// its environment variables; they must run before any kernel object exists.

// For QGSP_BIC_AllHP: G4NEUTRONHPDATA and G4PARTICLEHPDATA.
void setHighPrecisionDataPaths();

// For ShieldingLEND: G4LENDDATA, G4NEUTRONHPDATA, G4LEDATA and G4PARTICLEHPDATA.
void setLendDataPaths();
