/*
 * Turns quantities into the kernel's internal numbers and back: multiply by a unit going in,
 * divide by it coming out, so 2.5 * cm is 25 and 25 / cm is 2.5. Base units are set to one and the
 * others are computed from them at compile time, so changing an early line shifts everything
 * derived from it. All are plain doubles, so the compiler does not notice a length used as an
 * energy.
 */
#ifndef G4UnitDefinitions_hh
#define G4UnitDefinitions_hh

// The kernel's units and physical constants, CODATA 2018.
//
// Debian's CLHEP 2.1 carries CODATA 2006 values in namespace CLHEP, and its
// rotation headers pull them in. We claim its include guards first so that the
// only CLHEP::MeV, CLHEP::gram, ... in the program are these. Internal units:
// millimetre, nanosecond, MeV, positron charge, kelvin, mole, candela.
#if defined(HEP_SYSTEM_OF_UNITS_H) && !defined(SORVIK_UNITS_CLAIMED)
#error "CLHEP's own units were included before the kernel's G4SystemOfUnits.hh"
#endif
#define SORVIK_UNITS_CLAIMED
#define HEP_SYSTEM_OF_UNITS_H
#define HEP_PHYSICAL_CONSTANTS_H

namespace CLHEP
{
// Angles
constexpr double pi = 3.14159265358979323846;
constexpr double twopi = 2 * pi;
constexpr double halfpi = pi / 2;
// Pi squared, about 9.87, not twice pi.
constexpr double pi2 = pi * pi;

constexpr double radian = 1.;
constexpr double milliradian = 1.e-3 * radian;
// With radian at 1, angles go straight into std::sin and the like; 180 * degree is pi.
constexpr double degree = (pi / 180.0) * radian;
constexpr double steradian = 1.;
constexpr double rad = radian;
constexpr double mrad = milliradian;
constexpr double sr = steradian;
constexpr double deg = degree;

// Length, area, volume
constexpr double millimeter = 1.;
constexpr double millimeter2 = millimeter * millimeter;
constexpr double millimeter3 = millimeter * millimeter * millimeter;
constexpr double centimeter = 10. * millimeter;
constexpr double centimeter2 = centimeter * centimeter;
// Cubing the length gives 1000, since a cubic millimetre is 1.
constexpr double centimeter3 = centimeter * centimeter * centimeter;
constexpr double meter = 1000. * millimeter;
constexpr double meter2 = meter * meter;
constexpr double meter3 = meter * meter * meter;
constexpr double kilometer = 1000. * meter;
constexpr double kilometer2 = kilometer * kilometer;
constexpr double kilometer3 = kilometer * kilometer * kilometer;
constexpr double parsec = 3.0856775807e+16 * meter;
constexpr double micrometer = 1.e-6 * meter;
constexpr double nanometer = 1.e-9 * meter;
constexpr double angstrom = 1.e-10 * meter;
constexpr double fermi = 1.e-15 * meter;
// One square metre is 1e6 internally, so a barn is 1e-22 square millimetres.
constexpr double barn = 1.e-28 * meter2;
constexpr double millibarn = 1.e-3 * barn;
constexpr double microbarn = 1.e-6 * barn;
constexpr double nanobarn = 1.e-9 * barn;
constexpr double picobarn = 1.e-12 * barn;
constexpr double nm = nanometer;
constexpr double um = micrometer;
constexpr double mm = millimeter;
constexpr double mm2 = millimeter2;
constexpr double mm3 = millimeter3;
constexpr double cm = centimeter;
constexpr double cm2 = centimeter2;
constexpr double cm3 = centimeter3;
// A litre is 1000 cubic centimetres, or 1e6 internally.
constexpr double liter = 1.e+3 * cm3;
constexpr double L = liter;
constexpr double dL = 1.e-1 * liter;
constexpr double cL = 1.e-2 * liter;
constexpr double mL = 1.e-3 * liter;
constexpr double m = meter;
constexpr double m2 = meter2;
constexpr double m3 = meter3;
constexpr double km = kilometer;
constexpr double km2 = kilometer2;
constexpr double km3 = kilometer3;
constexpr double pc = parsec;

// Time
constexpr double nanosecond = 1.;
constexpr double second = 1.e+9 * nanosecond;
constexpr double millisecond = 1.e-3 * second;
constexpr double microsecond = 1.e-6 * second;
constexpr double picosecond = 1.e-12 * second;
constexpr double minute = 60 * second;
constexpr double hour = 60 * minute;
constexpr double day = 24 * hour;
// Exactly 365 days, with no leap days: 3.1536e7 seconds.
constexpr double year = 365 * day;
// Frequencies are per nanosecond, so a hertz is 1e-9.
constexpr double hertz = 1. / second;
constexpr double kilohertz = 1.e+3 * hertz;
constexpr double megahertz = 1.e+6 * hertz;
constexpr double ns = nanosecond;
constexpr double s = second;
constexpr double ms = millisecond;
constexpr double us = microsecond;
constexpr double ps = picosecond;
constexpr double Hz = hertz;
constexpr double kHz = kilohertz;
constexpr double MHz = megahertz;

// Electric charge: the SI value of the positron charge fixes every unit below.
constexpr double eplus = 1.;
// A bare number of coulombs, not an internal charge; the positron charge in internal units is
// eplus.
constexpr double e_SI = 1.602176634e-19;
// About 6.24e18 positron charges.
constexpr double coulomb = eplus / e_SI;

// Energy
constexpr double megaelectronvolt = 1.;
constexpr double electronvolt = 1.e-6 * megaelectronvolt;
constexpr double kiloelectronvolt = 1.e-3 * megaelectronvolt;
constexpr double gigaelectronvolt = 1.e+3 * megaelectronvolt;
constexpr double teraelectronvolt = 1.e+6 * megaelectronvolt;
constexpr double petaelectronvolt = 1.e+9 * megaelectronvolt;
constexpr double millielectronvolt = 1.e-9 * megaelectronvolt;
// An electronvolt is e_SI joules, so a joule is 1e-6 / 1.602e-19, about 6.24e12 MeV.
constexpr double joule = electronvolt / e_SI;
constexpr double MeV = megaelectronvolt;
constexpr double eV = electronvolt;
constexpr double keV = kiloelectronvolt;
constexpr double GeV = gigaelectronvolt;
constexpr double TeV = teraelectronvolt;
constexpr double PeV = petaelectronvolt;
// Differs from MeV only by the case of its first letter, and by a factor of 1e9.
constexpr double meV = millielectronvolt;

// Mass
constexpr double kilogram = joule * second * second / (meter * meter);
// Mass is derived from energy, length and time. A kilogram is 6.24e12 * 1e18 / 1e6, about 6.24e24,
// so a gram is about 6.24e21.
constexpr double gram = 1.e-3 * kilogram;
constexpr double milligram = 1.e-3 * gram;
constexpr double kg = kilogram;
constexpr double g = gram;
constexpr double mg = milligram;

// Power, force, pressure
constexpr double watt = joule / second;
constexpr double newton = joule / meter;
// A newton is about 6.24e9 MeV per millimetre; dividing by 1e6 for the square metre leaves about
// 6.24e3.
constexpr double hep_pascal = newton / m2;
constexpr double pascal = hep_pascal;
constexpr double bar = 100000 * pascal;
constexpr double atmosphere = 101325 * pascal;

// Electric current, potential, resistance, capacitance, magnetism
constexpr double ampere = coulomb / second;
constexpr double milliampere = 1.e-3 * ampere;
constexpr double microampere = 1.e-6 * ampere;
constexpr double nanoampere = 1.e-9 * ampere;
// One unit of charge crossing one megavolt gains one MeV, so megavolt is 1 and volt 1e-6.
constexpr double megavolt = megaelectronvolt / eplus;
constexpr double kilovolt = 1.e-3 * megavolt;
constexpr double volt = 1.e-6 * megavolt;
constexpr double ohm = volt / ampere;
constexpr double farad = coulomb / volt;
constexpr double millifarad = 1.e-3 * farad;
constexpr double microfarad = 1.e-6 * farad;
constexpr double picofarad = 1.e-12 * farad;
constexpr double weber = volt * second;
// Works out as 1e-6 * 1e9 / 1e6 = 0.001, so fields in tesla are small numbers internally.
constexpr double tesla = volt * second / meter2;
constexpr double gauss = 1.e-4 * tesla;
constexpr double kilogauss = 1.e-1 * tesla;
constexpr double henry = weber / ampere;

// Temperature, amount of substance
constexpr double kelvin = 1.;
constexpr double mole = 1.;

// Activity, dose
constexpr double becquerel = 1. / second;
// Comes to 37 decays per nanosecond.
constexpr double curie = 3.7e+10 * becquerel;
constexpr double kilobecquerel = 1.e+3 * becquerel;
constexpr double megabecquerel = 1.e+6 * becquerel;
constexpr double gigabecquerel = 1.e+9 * becquerel;
constexpr double millicurie = 1.e-3 * curie;
constexpr double microcurie = 1.e-6 * curie;
constexpr double Bq = becquerel;
constexpr double kBq = kilobecquerel;
constexpr double MBq = megabecquerel;
constexpr double GBq = gigabecquerel;
constexpr double Ci = curie;
constexpr double mCi = millicurie;
constexpr double uCi = microcurie;
// The joule factor cancels against the one inside kilogram, leaving 1e6 / 1e18 = 1e-12.
constexpr double gray = joule / kilogram;
constexpr double kilogray = 1.e+3 * gray;
constexpr double milligray = 1.e-3 * gray;
constexpr double microgray = 1.e-6 * gray;
constexpr double Gy = gray;
constexpr double kGy = kilogray;
constexpr double mGy = milligray;
constexpr double uGy = microgray;
// Numerically equal to gray, so any radiation weighting has to be applied by the user of the unit.
constexpr double sievert = joule / kilogram;

// Luminous intensity
constexpr double candela = 1.;
constexpr double lumen = candela * steradian;
constexpr double lux = lumen / meter2;

// Ratios
constexpr double perCent = 0.01;
constexpr double perThousand = 0.001;
constexpr double perMillion = 0.000001;

// Physical constants
constexpr double Avogadro = 6.02214076e+23 / mole;
// Comes to 299.792458 millimetres per nanosecond.
constexpr double c_light = 2.99792458e+8 * m / s;
constexpr double c_squared = c_light * c_light;
constexpr double h_Planck = 6.62607015e-34 * joule * s;
constexpr double hbar_Planck = h_Planck / twopi;
// About 1.973e-10 MeV mm, the familiar 197.3 MeV fm.
constexpr double hbarc = hbar_Planck * c_light;
constexpr double hbarc_squared = hbarc * hbarc;
constexpr double electron_charge = -eplus;
constexpr double e_squared = eplus * eplus;
// The _c2 masses are rest energies in MeV; divide by c_squared for a mass, as amu does below.
constexpr double electron_mass_c2 = 0.510998950 * MeV;
constexpr double proton_mass_c2 = 938.272088 * MeV;
constexpr double neutron_mass_c2 = 939.56542052 * MeV;
constexpr double amu_c2 = 931.494102 * MeV;
constexpr double amu = amu_c2 / c_squared;
constexpr double mu0 = 4 * pi * 1.e-7 * henry / m;
// Derived from mu0 so that epsilon0 * mu0 * c_squared stays 1; the electromagnetic constants below
// depend on it.
constexpr double epsilon0 = 1. / (c_squared * mu0);
constexpr double elm_coupling = e_squared / (4 * pi * epsilon0);
// About 1.44e-12 / 1.973e-10 = 0.0073, or 1/137.
constexpr double fine_structure_const = elm_coupling / hbarc;
constexpr double classic_electr_radius = elm_coupling / electron_mass_c2;
// Built from hbarc, so this is the reduced wavelength, about 3.86e-10 mm; the full one is twopi
// times larger.
constexpr double electron_Compton_length = hbarc / electron_mass_c2;
// About 5.29e-8 mm, or 0.529 angstrom.
constexpr double Bohr_radius = electron_Compton_length / fine_structure_const;
constexpr double alpha_rcl2 = fine_structure_const * classic_electr_radius * classic_electr_radius;
// The constant factor of the Bethe energy-loss formula; multiplied by an electron density it gives
// energy per length.
constexpr double twopi_mc2_rcl2 = twopi * electron_mass_c2 * classic_electr_radius * classic_electr_radius;
// The additional c_light is needed because the denominator holds a rest energy rather than a mass.
// The result is about 5.79e-11 MeV per tesla.
constexpr double Bohr_magneton = (eplus * hbarc * c_light) / (2 * electron_mass_c2);
constexpr double nuclear_magneton = (eplus * hbarc * c_light) / (2 * proton_mass_c2);
// At 293.15 kelvin the product is about 2.53e-8 MeV, or 0.025 eV.
constexpr double k_Boltzmann = 8.617333e-11 * MeV / kelvin;
constexpr double STP_Temperature = 273.15 * kelvin;
constexpr double STP_Pressure = 1. * atmosphere;
// Equal to 0.01 g/cm3: air at about 1.2 mg/cm3 lies below it, water at 1000 mg/cm3 far above.
constexpr double kGasThreshold = 10. * mg / cm3;
constexpr double universe_mean_density = 1.e-25 * g / cm3;
}  // namespace CLHEP

#endif
