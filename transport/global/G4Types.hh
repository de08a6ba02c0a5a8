#ifndef G4Types_hh
#define G4Types_hh

#include <complex>
#include <cstdint>

// Fundamental type names of the kernel's API.
using G4double = double;
using G4float = float;
using G4int = int;
using G4bool = bool;
using G4long = long;
using G4short = short;
using G4char = char;
using G4uint = unsigned int;
using G4ulong = unsigned long;
using G4ushort = unsigned short;
using G4uchar = unsigned char;
using G4complex = std::complex<double>;
using G4Pid_t = int;

// The kernel runs sequentially; thread-local storage is never needed.
#define G4ThreadLocal
#define G4ThreadLocalStatic static

#endif
