#!/usr/bin/env python3
"""Writes transport/materials/G4NistMaterialDataTable.cc, the NIST compounds.

Run by hand when the compound data are to change; the generated file is kept
in the source tree and compiled in, so the kernel never asks xraylib for these
names at run time. Reads xraylib's NIST compound list (libxrl, through ctypes)
for the compositions and densities, and adds here what xraylib lacks: the
kernel's material names, the states, the full precision of the gas densities
and the mean excitation energies.

Sources:
- compositions (mass fractions) and densities: the NIST compound table of the
  ESTAR/PSTAR/XCOM programs, as shipped by xraylib;
- gas densities at 20 degrees C and 1 atm: the same NIST table at full
  precision;
- mean excitation energies: ICRU Report 37 (1984) and ICRU Report 49 (1993),
  water at 78 eV after ICRU Report 90 (2016).
"""

import ctypes
import os
import sys

# xraylib name -> (kernel name, mean excitation energy in eV)
NAMES = {
    "A-150 Tissue-Equivalent Plastic": ("G4_A-150_TISSUE", 65.1),
    "Acetone": ("G4_ACETONE", 64.2),
    "Acetylene": ("G4_ACETYLENE", 58.2),
    "Adenine": ("G4_ADENINE", 71.4),
    "Adipose Tissue (ICRP)": ("G4_ADIPOSE_TISSUE_ICRP", 63.2),
    "Air, Dry (near sea level)": ("G4_AIR", 85.7),
    "Alanine": ("G4_ALANINE", 71.9),
    "Aluminum Oxide": ("G4_ALUMINUM_OXIDE", 145.2),
    "Amber": ("G4_AMBER", 63.2),
    "Ammonia": ("G4_AMMONIA", 53.7),
    "Aniline": ("G4_ANILINE", 66.2),
    "Anthracene": ("G4_ANTHRACENE", 69.5),
    "B-100 Bone-Equivalent Plastic": ("G4_B-100_BONE", 85.9),
    "Bakelite": ("G4_BAKELITE", 72.4),
    "Barium Fluoride": ("G4_BARIUM_FLUORIDE", 375.9),
    "Barium Sulfate": ("G4_BARIUM_SULFATE", 285.7),
    "Benzene": ("G4_BENZENE", 63.4),
    "Beryllium oxide": ("G4_BERYLLIUM_OXIDE", 93.2),
    "Bismuth Germanium oxide": ("G4_BGO", 534.1),
    "Blood (ICRP)": ("G4_BLOOD_ICRP", 75.2),
    "Bone, Compact (ICRU)": ("G4_BONE_COMPACT_ICRU", 91.9),
    "Bone, Cortical (ICRP)": ("G4_BONE_CORTICAL_ICRP", 106.4),
    "Boron Carbide": ("G4_BORON_CARBIDE", 84.7),
    "Boron Oxide": ("G4_BORON_OXIDE", 99.6),
    "Brain (ICRP)": ("G4_BRAIN_ICRP", 73.3),
    "Butane": ("G4_BUTANE", 48.3),
    "N-Butyl Alcohol": ("G4_N-BUTYL_ALCOHOL", 59.9),
    "C-552 Air-Equivalent Plastic": ("G4_C-552", 86.8),
    "Cadmium Telluride": ("G4_CADMIUM_TELLURIDE", 539.3),
    "Cadmium Tungstate": ("G4_CADMIUM_TUNGSTATE", 468.3),
    "Calcium Carbonate": ("G4_CALCIUM_CARBONATE", 136.4),
    "Calcium Fluoride": ("G4_CALCIUM_FLUORIDE", 166.0),
    "Calcium Oxide": ("G4_CALCIUM_OXIDE", 176.1),
    "Calcium Sulfate": ("G4_CALCIUM_SULFATE", 152.3),
    "Calcium Tungstate": ("G4_CALCIUM_TUNGSTATE", 395.0),
    "Carbon Dioxide": ("G4_CARBON_DIOXIDE", 85.0),
    "Carbon Tetrachloride": ("G4_CARBON_TETRACHLORIDE", 166.3),
    "Cellulose Acetate, Cellophane": ("G4_CELLULOSE_CELLOPHANE", 77.6),
    "Cellulose Acetate Butyrate": ("G4_CELLULOSE_BUTYRATE", 74.6),
    "Cellulose Nitrate": ("G4_CELLULOSE_NITRATE", 87.0),
    "Ceric Sulfate Dosimeter Solution": ("G4_CERIC_SULFATE", 76.7),
    "Cesium Fluoride": ("G4_CESIUM_FLUORIDE", 440.7),
    "Cesium Iodide": ("G4_CESIUM_IODIDE", 553.1),
    "Chlorobenzene": ("G4_CHLOROBENZENE", 89.1),
    "Chloroform": ("G4_CHLOROFORM", 156.0),
    "Concrete, Portland": ("G4_CONCRETE", 135.2),
    "Cyclohexane": ("G4_CYCLOHEXANE", 56.4),
    "1,2-Ddihlorobenzene": ("G4_1,2-DICHLOROBENZENE", 106.5),
    "Dichlorodiethyl Ether": ("G4_DICHLORODIETHYL_ETHER", 103.3),
    "1,2-Dichloroethane": ("G4_1,2-DICHLOROETHANE", 111.9),
    "Diethyl Ether": ("G4_DIETHYL_ETHER", 60.0),
    "N,N-Dimethyl Formamide": ("G4_N,N-DIMETHYL_FORMAMIDE", 66.6),
    "Dimethyl Sulfoxide": ("G4_DIMETHYL_SULFOXIDE", 98.6),
    "Ethane": ("G4_ETHANE", 45.4),
    "Ethyl Alcohol": ("G4_ETHYL_ALCOHOL", 62.9),
    "Ethyl Cellulose": ("G4_ETHYL_CELLULOSE", 69.3),
    "Ethylene": ("G4_ETHYLENE", 50.7),
    "Eye Lens (ICRP)": ("G4_EYE_LENS_ICRP", 73.3),
    "Ferric Oxide": ("G4_FERRIC_OXIDE", 227.3),
    "Ferroboride": ("G4_FERROBORIDE", 261.0),
    "Ferrous Oxide": ("G4_FERROUS_OXIDE", 248.6),
    "Ferrous Sulfate Dosimeter Solution": ("G4_FERROUS_SULFATE", 76.4),
    "Freon-12": ("G4_FREON-12", 143.0),
    "Freon-12B2": ("G4_FREON-12B2", 284.9),
    "Freon-13": ("G4_FREON-13", 126.6),
    "Freon-13B1": ("G4_FREON-13B1", 210.5),
    "Freon-13I1": ("G4_FREON-13I1", 293.5),
    "Gadolinium Oxysulfide": ("G4_GADOLINIUM_OXYSULFIDE", 493.3),
    "Gallium Arsenide": ("G4_GALLIUM_ARSENIDE", 384.9),
    "Gel in Photographic Emulsion": ("G4_GEL_PHOTO_EMULSION", 74.8),
    "Glass, Pyrex": ("G4_Pyrex_Glass", 134.0),
    "Glass, Lead": ("G4_GLASS_LEAD", 526.4),
    "Glass, Plate": ("G4_GLASS_PLATE", 145.4),
    "Glucose": ("G4_GLUCOSE", 77.2),
    "Glutamine": ("G4_GLUTAMINE", 73.3),
    "Glycerol": ("G4_GLYCEROL", 72.6),
    "Guanine": ("G4_GUANINE", 75.0),
    "Gypsum, Plaster of Paris": ("G4_GYPSUM", 129.7),
    "N-Heptane": ("G4_N-HEPTANE", 54.4),
    "N-Hexane": ("G4_N-HEXANE", 54.0),
    "Kapton Polyimide Film": ("G4_KAPTON", 79.6),
    "Lanthanum Oxybromide": ("G4_LANTHANUM_OXYBROMIDE", 439.7),
    "Lanthanum Oxysulfide": ("G4_LANTHANUM_OXYSULFIDE", 421.2),
    "Lead Oxide": ("G4_LEAD_OXIDE", 766.7),
    "Lithium Amide": ("G4_LITHIUM_AMIDE", 55.5),
    "Lithium Carbonate": ("G4_LITHIUM_CARBONATE", 87.9),
    "Lithium Fluoride": ("G4_LITHIUM_FLUORIDE", 94.0),
    "Lithium Hydride": ("G4_LITHIUM_HYDRIDE", 36.5),
    "Lithium Iodide": ("G4_LITHIUM_IODIDE", 485.1),
    "Lithium Oxide": ("G4_LITHIUM_OXIDE", 73.6),
    "Lithium Tetraborate": ("G4_LITHIUM_TETRABORATE", 94.6),
    "Lung (ICRP)": ("G4_LUNG_ICRP", 75.3),
    "M3 Wax": ("G4_M3_WAX", 67.9),
    "Magnesium Carbonate": ("G4_MAGNESIUM_CARBONATE", 118.0),
    "Magnesium Fluoride": ("G4_MAGNESIUM_FLUORIDE", 134.3),
    "Magnesium Oxide": ("G4_MAGNESIUM_OXIDE", 143.8),
    "Magnesium Tetraborate": ("G4_MAGNESIUM_TETRABORATE", 108.3),
    "Mercuric Iodide": ("G4_MERCURIC_IODIDE", 684.5),
    "Methane": ("G4_METHANE", 41.7),
    "Methanol": ("G4_METHANOL", 67.6),
    "Mix D Wax": ("G4_MIX_D_WAX", 60.9),
    "MS20 Tissue Substitute": ("G4_MS20_TISSUE", 75.1),
    "Muscle, Skeletal": ("G4_MUSCLE_SKELETAL_ICRP", 75.3),
    "Muscle, Striated": ("G4_MUSCLE_STRIATED_ICRU", 74.7),
    "Muscle-Equivalent Liquid, with Sucrose": ("G4_MUSCLE_WITH_SUCROSE", 74.3),
    "Muscle-Equivalent Liquid, without Sucrose": ("G4_MUSCLE_WITHOUT_SUCROSE", 74.2),
    "Naphthalene": ("G4_NAPHTHALENE", 68.4),
    "Nitrobenzene": ("G4_NITROBENZENE", 75.8),
    "Nitrous Oxide": ("G4_NITROUS_OXIDE", 84.9),
    "Nylon, Du Pont ELVAmide 8062": ("G4_NYLON-8062", 64.3),
    "Nylon, type 6 and type 6/6": ("G4_NYLON-6-6", 63.9),
    "Nylon, type 6/10": ("G4_NYLON-6-10", 63.2),
    "Nylon, type 11 (Rilsan)": ("G4_NYLON-11_RILSAN", 61.6),
    "Octane, Liquid": ("G4_OCTANE", 54.7),
    "Paraffin Wax": ("G4_PARAFFIN", 55.9),
    "N-Pentane": ("G4_N-PENTANE", 53.6),
    "Photographic Emulsion": ("G4_PHOTO_EMULSION", 331.0),
    "Plastic Scintillator (Vinyltoluene based)": ("G4_PLASTIC_SC_VINYLTOLUENE", 64.7),
    "Plutonium Dioxide": ("G4_PLUTONIUM_DIOXIDE", 746.5),
    "Polyacrylonitrile": ("G4_POLYACRYLONITRILE", 69.6),
    "Polycarbonate (Makrolon, Lexan)": ("G4_POLYCARBONATE", 73.1),
    "Polychlorostyrene": ("G4_POLYCHLOROSTYRENE", 81.7),
    "Polyethylene": ("G4_POLYETHYLENE", 57.4),
    "Polyethylene Terephthalate (Mylar)": ("G4_MYLAR", 78.7),
    "Polymethyl Methacralate (Lucite, Perspex)": ("G4_PLEXIGLASS", 74.0),
    "Polyoxymethylene": ("G4_POLYOXYMETHYLENE", 77.4),
    "Polypropylene": ("G4_POLYPROPYLENE", 56.5),
    "Polystyrene": ("G4_POLYSTYRENE", 68.7),
    "Polytetrafluoroethylene (Teflon)": ("G4_TEFLON", 99.1),
    "Polytrifluorochloroethylene": ("G4_POLYTRIFLUOROCHLOROETHYLENE", 120.7),
    "Polyvinyl Acetate": ("G4_POLYVINYL_ACETATE", 73.7),
    "Polyvinyl Alcohol": ("G4_POLYVINYL_ALCOHOL", 69.7),
    "Polyvinyl Butyral": ("G4_POLYVINYL_BUTYRAL", 67.2),
    "Polyvinyl Chloride": ("G4_POLYVINYL_CHLORIDE", 108.2),
    "Polyvinylidene Chloride, Saran": ("G4_POLYVINYLIDENE_CHLORIDE", 134.3),
    "Polyvinylidene Fluoride": ("G4_POLYVINYLIDENE_FLUORIDE", 88.8),
    "Polyvinyl Pyrrolidone": ("G4_POLYVINYL_PYRROLIDONE", 67.7),
    "Potassium Iodide": ("G4_POTASSIUM_IODIDE", 431.9),
    "Potassium Oxide": ("G4_POTASSIUM_OXIDE", 189.9),
    "Propane": ("G4_PROPANE", 47.1),
    "Propane, Liquid": ("G4_lPROPANE", 52.0),
    "N-Propyl Alcohol": ("G4_N-PROPYL_ALCOHOL", 61.1),
    "Pyridine": ("G4_PYRIDINE", 66.2),
    "Rubber, Butyl": ("G4_RUBBER_BUTYL", 56.5),
    "Rubber, Natural": ("G4_RUBBER_NATURAL", 59.8),
    "Rubber, Neoprene": ("G4_RUBBER_NEOPRENE", 93.0),
    "Silicon Dioxide": ("G4_SILICON_DIOXIDE", 139.2),
    "Silver Bromide": ("G4_SILVER_BROMIDE", 486.6),
    "Silver Chloride": ("G4_SILVER_CHLORIDE", 398.4),
    "Silver Halides in Photographic Emulsion": ("G4_SILVER_HALIDES", 487.1),
    "Silver Iodide": ("G4_SILVER_IODIDE", 543.5),
    "Skin (ICRP)": ("G4_SKIN_ICRP", 72.7),
    "Sodium Carbonate": ("G4_SODIUM_CARBONATE", 125.0),
    "Sodium Iodide": ("G4_SODIUM_IODIDE", 452.0),
    "Sodium Monoxide": ("G4_SODIUM_MONOXIDE", 148.8),
    "Sodium Nitrate": ("G4_SODIUM_NITRATE", 114.6),
    "Stilbene": ("G4_STILBENE", 67.7),
    "Sucrose": ("G4_SUCROSE", 77.5),
    "Terphenyl": ("G4_TERPHENYL", 71.7),
    "Testes (ICRP)": ("G4_TESTIS_ICRP", 75.0),
    "Tetrachloroethylene": ("G4_TETRACHLOROETHYLENE", 159.2),
    "Thallium Chloride": ("G4_THALLIUM_CHLORIDE", 690.3),
    "Tissue, Soft (ICRP)": ("G4_TISSUE_SOFT_ICRP", 72.3),
    "Tissue, Soft (ICRU four-component)": ("G4_TISSUE_SOFT_ICRU-4", 74.9),
    "Tissue-Equivalent GAS (Methane based)": ("G4_TISSUE-METHANE", 61.2),
    "Tissue-Equivalent GAS (Propane based)": ("G4_TISSUE-PROPANE", 59.5),
    "Titanium Dioxide": ("G4_TITANIUM_DIOXIDE", 179.5),
    "Toluene": ("G4_TOLUENE", 62.5),
    "Trichloroethylene": ("G4_TRICHLOROETHYLENE", 148.1),
    "Triethyl Phosphate": ("G4_TRIETHYL_PHOSPHATE", 81.2),
    "Tungsten Hexafluoride": ("G4_TUNGSTEN_HEXAFLUORIDE", 354.4),
    "Uranium Dicarbide": ("G4_URANIUM_DICARBIDE", 752.0),
    "Uranium Monocarbide": ("G4_URANIUM_MONOCARBIDE", 862.0),
    "Uranium Oxide": ("G4_URANIUM_OXIDE", 720.6),
    "Urea": ("G4_UREA", 72.8),
    "Valine": ("G4_VALINE", 67.7),
    "Viton Fluoroelastomer": ("G4_VITON", 98.6),
    "Water, Liquid": ("G4_WATER", 78.0),
    "Water Vapor": ("G4_WATER_VAPOR", 71.6),
    "Xylene": ("G4_XYLENE", 61.8),
}

# Gases at 20 degrees C and 1 atm, in g/cm3 (xraylib rounds these).
GAS_DENSITY = {
    "G4_ACETYLENE": 1.0967e-03,
    "G4_AIR": 1.20479e-03,
    "G4_AMMONIA": 8.26019e-04,
    "G4_BUTANE": 2.49343e-03,
    "G4_CARBON_DIOXIDE": 1.84212e-03,
    "G4_ETHANE": 1.25324e-03,
    "G4_ETHYLENE": 1.17497e-03,
    "G4_METHANE": 6.67151e-04,
    "G4_NITROUS_OXIDE": 1.83094e-03,
    "G4_PROPANE": 1.87939e-03,
    "G4_TISSUE-METHANE": 1.06409e-03,
    "G4_TISSUE-PROPANE": 1.82628e-03,
    "G4_WATER_VAPOR": 7.56182e-04,
}

LIQUIDS = {
    "G4_ACETONE", "G4_ANILINE", "G4_BENZENE", "G4_N-BUTYL_ALCOHOL", "G4_CARBON_TETRACHLORIDE",
    "G4_CERIC_SULFATE", "G4_CHLOROBENZENE", "G4_CHLOROFORM", "G4_CYCLOHEXANE",
    "G4_1,2-DICHLOROBENZENE", "G4_DICHLORODIETHYL_ETHER", "G4_1,2-DICHLOROETHANE",
    "G4_DIETHYL_ETHER", "G4_N,N-DIMETHYL_FORMAMIDE", "G4_DIMETHYL_SULFOXIDE",
    "G4_ETHYL_ALCOHOL", "G4_FERROUS_SULFATE", "G4_FREON-12", "G4_FREON-12B2", "G4_FREON-13",
    "G4_FREON-13B1", "G4_FREON-13I1", "G4_GLYCEROL", "G4_N-HEPTANE", "G4_N-HEXANE",
    "G4_METHANOL", "G4_MUSCLE_WITH_SUCROSE", "G4_MUSCLE_WITHOUT_SUCROSE", "G4_NITROBENZENE",
    "G4_OCTANE", "G4_N-PENTANE", "G4_lPROPANE", "G4_N-PROPYL_ALCOHOL", "G4_PYRIDINE",
    "G4_TETRACHLOROETHYLENE", "G4_TOLUENE", "G4_TRICHLOROETHYLENE", "G4_TRIETHYL_PHOSPHATE",
    "G4_WATER", "G4_XYLENE",
}

SYMBOLS = [
    "H", "He", "Li", "Be", "B", "C", "N", "O", "F", "Ne", "Na", "Mg", "Al", "Si", "P", "S", "Cl",
    "Ar", "K", "Ca", "Sc", "Ti", "V", "Cr", "Mn", "Fe", "Co", "Ni", "Cu", "Zn", "Ga", "Ge", "As",
    "Se", "Br", "Kr", "Rb", "Sr", "Y", "Zr", "Nb", "Mo", "Tc", "Ru", "Rh", "Pd", "Ag", "Cd", "In",
    "Sn", "Sb", "Te", "I", "Xe", "Cs", "Ba", "La", "Ce", "Pr", "Nd", "Pm", "Sm", "Eu", "Gd", "Tb",
    "Dy", "Ho", "Er", "Tm", "Yb", "Lu", "Hf", "Ta", "W", "Re", "Os", "Ir", "Pt", "Au", "Hg", "Tl",
    "Pb", "Bi", "Po", "At", "Rn", "Fr", "Ra", "Ac", "Th", "Pa", "U", "Np", "Pu", "Am", "Cm", "Bk",
    "Cf",
]


class CompoundDataNIST(ctypes.Structure):
    _fields_ = [
        ("name", ctypes.c_char_p),
        ("nElements", ctypes.c_int),
        ("Elements", ctypes.POINTER(ctypes.c_int)),
        ("massFractions", ctypes.POINTER(ctypes.c_double)),
        ("density", ctypes.c_double),
    ]


def read_xraylib():
    lib = ctypes.CDLL("libxrl.so")
    lib.GetCompoundDataNISTList.restype = ctypes.POINTER(ctypes.c_char_p)
    lib.GetCompoundDataNISTByName.restype = ctypes.POINTER(CompoundDataNIST)
    lib.FreeCompoundDataNIST.argtypes = [ctypes.POINTER(CompoundDataNIST)]
    count = ctypes.c_int(0)
    names = lib.GetCompoundDataNISTList(ctypes.byref(count), None)
    compounds = []
    for i in range(count.value):
        name = names[i]
        data = lib.GetCompoundDataNISTByName(name, None)
        c = data.contents
        parts = [(c.Elements[j], c.massFractions[j]) for j in range(c.nElements)]
        compounds.append((name.decode(), c.density, parts))
        lib.FreeCompoundDataNIST(data)
    return compounds


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    out_path = os.path.join(root, "transport", "materials", "G4NistMaterialDataTable.cc")
    compounds = read_xraylib()
    unknown = [name for (name, _, _) in compounds if name not in NAMES]
    if unknown:
        sys.exit("no kernel name for: " + ", ".join(unknown))

    rows = []
    for (xname, density, parts) in compounds:
        name, mee = NAMES[xname]
        if name in GAS_DENSITY:
            density = GAS_DENSITY[name]
            state = "kStateGas"
        elif name in LIQUIDS:
            state = "kStateLiquid"
        else:
            state = "kStateSolid"
        pairs = [f"{SYMBOLS[z - 1]} {w:.6g}" for (z, w) in parts]
        # Long compositions continue as adjacent literals, six pairs a line.
        chunks = [" ".join(pairs[i:i + 6]) for i in range(0, len(pairs), 6)]
        composition = "\n   ".join(f'"{c}{" " if i + 1 < len(chunks) else ""}"'
                                   for i, c in enumerate(chunks))
        rows.append(f'  {{"{name}", G4NistMaterialGroup::Compound, {density!r}, {mee!r}, {state},\n'
                    f'   {composition}}},')

    lines = [
        "// Generated by scripts/gen_nist_materials.py; edit the script, not this file.",
        "//",
        "// The NIST compounds. Compositions (mass fractions) and densities: the NIST",
        "// compound table of ESTAR/PSTAR/XCOM as shipped by xraylib; gas densities at",
        "// 20 C and 1 atm at the table's full precision. Mean excitation energies:",
        "// ICRU Reports 37 and 49, water at 78 eV after ICRU Report 90.",
        "",
        '#include "G4NistMaterialData.hh"',
        "",
        "// name, group, density (g/cm3), I (eV), state, composition (symbol, mass fraction)",
        "const G4NistMaterialRecord G4NistMaterialData::fCompounds[] = {",
        *rows,
        "};",
        "",
        "const G4int G4NistMaterialData::fNumberOfCompounds =",
        "  static_cast<G4int>(sizeof(fCompounds) / sizeof(fCompounds[0]));",
    ]
    with open(out_path, "w") as f:
        f.write("\n".join(lines) + "\n")
    print(f"wrote {out_path}: {len(rows)} compounds", file=sys.stderr)


if __name__ == "__main__":
    main()
