# Third-party packages, all from Debian 12.
find_package(PkgConfig REQUIRED)

find_package(Qt5 5.15 REQUIRED COMPONENTS Core Gui Widgets Network PrintSupport Concurrent OpenGL Test)
set(CMAKE_AUTOMOC ON)
set(CMAKE_AUTORCC ON)

find_package(VTK 9 REQUIRED COMPONENTS
  CommonCore CommonDataModel CommonColor CommonTransforms CommonExecutionModel
  FiltersCore FiltersGeneral FiltersSources FiltersModeling FiltersPoints FiltersGeometry
  ImagingCore IOImage IOXML IOLegacy
  RenderingCore RenderingOpenGL2 RenderingVolume RenderingVolumeOpenGL2
  RenderingAnnotation RenderingFreeType
  InteractionStyle InteractionWidgets GUISupportQt)

find_package(OpenCV 4 REQUIRED COMPONENTS core imgproc imgcodecs videoio)
find_package(DCMTK REQUIRED CONFIG)

pkg_check_modules(XRL REQUIRED IMPORTED_TARGET libxrl)

# CLHEP 2.1 ships neither a CMake package nor a .pc file.
find_path(CLHEP_INCLUDE_DIR CLHEP/Vector/ThreeVector.h REQUIRED)
find_library(CLHEP_LIBRARY NAMES CLHEP REQUIRED)
if(NOT TARGET CLHEP::CLHEP)
  add_library(CLHEP::CLHEP UNKNOWN IMPORTED)
  # System include: its headers still use `register` and `auto_ptr`.
  set_target_properties(CLHEP::CLHEP PROPERTIES
    IMPORTED_LOCATION "${CLHEP_LIBRARY}"
    INTERFACE_SYSTEM_INCLUDE_DIRECTORIES "${CLHEP_INCLUDE_DIR}"
    INTERFACE_INCLUDE_DIRECTORIES "${CLHEP_INCLUDE_DIR}")
endif()
