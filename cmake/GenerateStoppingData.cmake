# Writes the published stopping-power data of transport/processes/em/data
# into a C++ source, so that the kernel carries them without a data path.
#   cmake -DDATA_DIR=<folder> -DOUTPUT=<file.cc> -P GenerateStoppingData.cmake
# The numbers are copied as they are written in the files.
cmake_policy(VERSION 3.22)

# The rows of a file after its header. Notes may hold semicolons, which
# would split a CMake list: they become spaces first.
function(read_rows file out)
  file(READ "${DATA_DIR}/${file}" content)
  string(REPLACE ";" " " content "${content}")
  string(REPLACE "\r" "" content "${content}")
  string(REPLACE "\n" ";" lines "${content}")
  list(REMOVE_AT lines 0)
  set(${out} "${lines}" PARENT_SCOPE)
endfunction()

if(NOT DATA_DIR OR NOT OUTPUT)
  message(FATAL_ERROR "GenerateStoppingData: DATA_DIR and OUTPUT are required")
endif()

set(points "")
set(tables "")
set(point_count 0)

# Appends the tables of one file. Columns: an optional particle, the material,
# the energy and the stopping power; consecutive rows of one material (and
# particle) make one table. particle_sets maps a particle column to a set.
function(read_tables file first_column particle_sets)
  read_rows(${file} lines)
  set(key "")
  set(start ${point_count})
  set(count 0)
  foreach(line IN LISTS lines)
    if(line STREQUAL "")
      continue()
    endif()
    string(REPLACE "," ";" fields "${line}")
    list(LENGTH fields n)
    math(EXPR expected "${first_column} + 3")
    if(NOT n EQUAL expected)
      message(FATAL_ERROR "${file}: cannot read the row '${line}'")
    endif()
    if(first_column EQUAL 1)
      list(GET fields 0 particle)
      list(FIND particle_sets "${particle}" at)
      if(at LESS 0)
        message(FATAL_ERROR "${file}: unknown particle '${particle}'")
      endif()
      math(EXPR at "${at} + 1")
      list(GET particle_sets ${at} set)
    else()
      set(set "${particle_sets}")
    endif()
    list(GET fields ${first_column} material)
    math(EXPR e_column "${first_column} + 1")
    math(EXPR s_column "${first_column} + 2")
    list(GET fields ${e_column} energy)
    list(GET fields ${s_column} value)
    if(NOT "${set}:${material}" STREQUAL key)
      if(count GREATER 0)
        string(APPEND tables "  {G4EmStoppingData::Set::${key_set}, \"${key_material}\", ${start}, ${count}},\n")
      endif()
      set(key "${set}:${material}")
      set(key_set "${set}")
      set(key_material "${material}")
      set(start ${point_count})
      set(count 0)
    endif()
    string(APPEND points "  {${energy}, ${value}},\n")
    math(EXPR point_count "${point_count} + 1")
    math(EXPR count "${count} + 1")
  endforeach()
  if(count GREATER 0)
    string(APPEND tables "  {G4EmStoppingData::Set::${key_set}, \"${key_material}\", ${start}, ${count}},\n")
  endif()
  set(points "${points}" PARENT_SCOPE)
  set(tables "${tables}" PARENT_SCOPE)
  set(point_count ${point_count} PARENT_SCOPE)
endfunction()

# The five coefficients of Z = 1, 2, ... in order.
function(read_fits file out)
  read_rows(${file} lines)
  set(text "")
  set(z 0)
  foreach(line IN LISTS lines)
    if(line STREQUAL "")
      continue()
    endif()
    math(EXPR z "${z} + 1")
    string(REPLACE "," ";" fields "${line}")
    list(GET fields 0 row_z)
    if(NOT row_z EQUAL z)
      message(FATAL_ERROR "${file}: expected Z = ${z}, found '${line}'")
    endif()
    list(SUBLIST fields 2 5 a)
    list(JOIN a ", " a)
    string(APPEND text "  {${a}},\n")
  endforeach()
  if(NOT z EQUAL 92)
    message(FATAL_ERROR "${file}: ${z} elements instead of 92")
  endif()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

read_tables(pstar_electronic.csv 0 pstar)
read_tables(astar_electronic.csv 0 astar)
read_tables(icru90_water_air_graphite.csv 1 "proton;icru90Proton;alpha;icru90Alpha")
read_fits(icru49_proton_coefficients.csv proton_fits)
read_fits(icru49_helium_coefficients.csv helium_fits)

set(content "// Written by cmake/GenerateStoppingData.cmake from the files in
// transport/processes/em/data (see the README there); do not edit.
#include \"G4EmStoppingData.hh\"

const G4EmStoppingData::Point G4EmStoppingData::kPoints[] = {
${points}};

const G4EmStoppingData::Table G4EmStoppingData::kTables[] = {
${tables}};
const std::size_t G4EmStoppingData::kNumberOfTables =
  sizeof(G4EmStoppingData::kTables) / sizeof(G4EmStoppingData::kTables[0]);

const G4double G4EmStoppingData::kProtonFits[92][5] = {
${proton_fits}};

const G4double G4EmStoppingData::kHeliumFits[92][5] = {
${helium_fits}};
")

# Rewritten only when it changes, so that a reconfigure compiles nothing anew.
file(WRITE "${OUTPUT}.tmp" "${content}")
file(COPY_FILE "${OUTPUT}.tmp" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.tmp")
