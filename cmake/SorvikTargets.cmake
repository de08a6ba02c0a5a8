# Helpers shared by every folder's CMakeLists.

# Warnings for our own code only; third-party headers come in as system includes.
function(sorvik_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
endfunction()

# sorvik_library(<name> DIRS <dir>... [DEPS <target>...] [EXCLUDE <file name>...])
# A static library made of every .cc/.cpp in the given folders; the folders are
# also its public include path, as the kernel's headers are included flat.
function(sorvik_library name)
  cmake_parse_arguments(ARG "" "" "DIRS;DEPS;EXCLUDE" ${ARGN})
  set(sources)
  set(includes)
  foreach(dir IN LISTS ARG_DIRS)
    get_filename_component(abs "${dir}" ABSOLUTE)
    file(GLOB found CONFIGURE_DEPENDS "${abs}/*.cc" "${abs}/*.cpp" "${abs}/*.hh" "${abs}/*.h" "${abs}/*.qrc")
    foreach(excluded IN LISTS ARG_EXCLUDE)
      list(REMOVE_ITEM found "${abs}/${excluded}")
    endforeach()
    list(APPEND sources ${found})
    list(APPEND includes "${abs}")
  endforeach()
  set(compiled ${sources})
  list(FILTER compiled INCLUDE REGEX "\\.(cc|cpp)$")
  if(NOT compiled)
    # A folder whose classes are still to come: headers only, if any.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${includes})
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
    return()
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${includes})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  set_target_properties(${name} PROPERTIES POSITION_INDEPENDENT_CODE ON)
  sorvik_warnings(${name})
endfunction()

# sorvik_test(<name> DIRS <dir>... DEPS <target>... [QT] [VTK] [LABELS <label>...])
# One GoogleTest executable from every test source in the given folders. QT
# gives it a QApplication (offscreen unless a display is set); VTK registers
# VTK's rendering factories so that its objects can draw, and has the program
# draw through Qt's X platform on the display.
function(sorvik_test name)
  cmake_parse_arguments(ARG "QT;VTK" "" "DIRS;DEPS;LABELS" ${ARGN})
  set(sources)
  foreach(dir IN LISTS ARG_DIRS)
    get_filename_component(abs "${dir}" ABSOLUTE)
    file(GLOB found CONFIGURE_DEPENDS "${abs}/*.cc" "${abs}/*.cpp" "${abs}/*.hh" "${abs}/*.h")
    list(APPEND sources ${found})
  endforeach()
  set(compiled ${sources})
  list(FILTER compiled INCLUDE REGEX "\\.(cc|cpp)$")
  if(NOT compiled)
    return()
  endif()
  add_executable(${name} ${sources})
  if(ARG_QT AND ARG_VTK)
    target_link_libraries(${name} PRIVATE ${ARG_DEPS} sorvik_gl_test_main)
  elseif(ARG_QT)
    target_link_libraries(${name} PRIVATE ${ARG_DEPS} sorvik_qt_test_main)
  else()
    target_link_libraries(${name} PRIVATE ${ARG_DEPS} sorvik_test_main)
  endif()
  if(ARG_VTK)
    vtk_module_autoinit(TARGETS ${name} MODULES ${VTK_LIBRARIES})
  endif()
  target_compile_definitions(${name} PRIVATE SORVIK_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}")
  sorvik_warnings(${name})
  # Discover at test time: test binaries may need a display.
  # Discovered tests take one label, the most specific one given: a list
  # would not survive the trip through the discovery script.
  set(labels "")
  if(ARG_LABELS)
    list(GET ARG_LABELS -1 labels)
  endif()
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
    PROPERTIES LABELS "${labels}" TIMEOUT 900)
endfunction()
