# Shared build settings of every quarrow library and program.

# One precompiled header of the Qt and standard headers that nearly every file includes;
# the first library builds it and the others reuse it.
set(QUARROW_PCH_HEADERS
  <QtCore/QString> <QtCore/QStringList> <QtCore/QVariant> <QtCore/QList> <QtCore/QMap>
  <QtCore/QHash> <QtCore/QDate> <QtCore/QDateTime> <QtCore/QDir> <QtCore/QFile> <QtCore/QObject>
  <QtWidgets/QWidget> <QtWidgets/QDialog> <QtWidgets/QLabel> <QtWidgets/QLineEdit>
  <QtWidgets/QPushButton> <QtWidgets/QComboBox> <QtWidgets/QTableView>
  <functional> <memory> <optional> <stdexcept> <string> <vector>)

add_library(quarrow_pch STATIC ${CMAKE_SOURCE_DIR}/cmake/pch.cpp)
target_link_libraries(quarrow_pch PUBLIC Qt6::Core Qt6::Gui Qt6::Widgets)
target_precompile_headers(quarrow_pch PRIVATE ${QUARROW_PCH_HEADERS})

function(quarrow_use_pch target)
  target_precompile_headers(${target} REUSE_FROM quarrow_pch)
endfunction()

# quarrow_library(name SOURCES ... LIBS ...): a library target of one folder.
function(quarrow_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_LIBS} Qt6::Core Qt6::Gui Qt6::Widgets)
  target_compile_options(${name} PRIVATE -Wall -Wextra -Wno-unused-parameter)
  quarrow_use_pch(${name})
endfunction()

# quarrow_folder_library(name LIBS ...): a library of every .cpp in the current folder and
# its sub folders, so a new file needs no edit here.
function(quarrow_folder_library name)
  cmake_parse_arguments(ARG "" "" "LIBS;EXCLUDE" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  foreach(ex ${ARG_EXCLUDE})
    list(REMOVE_ITEM sources ${CMAKE_CURRENT_SOURCE_DIR}/${ex})
  endforeach()
  # A subsystem library (one built on core) that another builds on is not linked into it: the
  # programs and tests link every subsystem library whole, once, and a second plain or whole
  # link item of it would clash there. It is only built first.
  get_property(subsystems GLOBAL PROPERTY QUARROW_SUBSYSTEM_LIBRARIES)
  set(libs)
  set(built_first)
  foreach(lib ${ARG_LIBS})
    if(lib IN_LIST subsystems)
      list(APPEND built_first ${lib})
    else()
      list(APPEND libs ${lib})
    endif()
  endforeach()
  quarrow_library(${name} SOURCES ${sources} LIBS ${libs})
  if(built_first)
    add_dependencies(${name} ${built_first})
  endif()
  if("core" IN_LIST ARG_LIBS)
    set_property(GLOBAL APPEND PROPERTY QUARROW_SUBSYSTEM_LIBRARIES ${name})
  endif()
endfunction()
