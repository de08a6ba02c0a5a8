/*
 * Gathers the basic kernel headers and adds truth macros, a finite "infinity" and a squaring
 * helper.
 */
#ifndef globals_hh
#define globals_hh

// The header most kernel code starts from.
#include <algorithm>
#include <cmath>
#include <vector>

#include "G4Exception.hh"
#include "G4String.hh"
#include "G4Types.hh"
#include "G4ios.hh"

#ifndef FALSE
#define FALSE 0
#endif
#ifndef TRUE
#define TRUE 1
#endif

// Finite, so subtracting it from itself gives 0, not NaN; its square, 8.1e199, still fits a
// double.
constexpr G4double kInfinity = 9.0E99;

template <class T>
inline T sqr(const T& x) { return x * x; }

#endif
