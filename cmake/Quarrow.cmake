# Shared build settings of every quarrow library and program.

option(QUARROW_UNITY "Compile the folder libraries and test programs in batches of their files" ON)
# Warnings are errors: the build is free of them, and CI and every clone build alike, so they
# share the compiler cache. -DQUARROW_WERROR=OFF builds past one while working.
option(QUARROW_WERROR "Treat compiler warnings as errors" ON)
set(QUARROW_SANITIZE "" CACHE STRING "Sanitizers to build with, e.g. address,undefined (empty: none)")
set(QUARROW_LINKER "lld" CACHE STRING "Linker for the compiler's -fuse-ld= (empty: the system's ld)")

# Our own warnings: every library, program, test and benchmark of the tree is built with them.
set(QUARROW_WARNINGS -Wall -Wextra -Wno-unused-parameter)
if(QUARROW_WERROR)
  list(APPEND QUARROW_WARNINGS -Werror)
endif()

# lld links the large test programs in a fraction of ld's time.
if(QUARROW_LINKER)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -fuse-ld=${QUARROW_LINKER} -Wl,--version
    OUTPUT_QUIET ERROR_QUIET RESULT_VARIABLE linker_missing)
  if(linker_missing)
    message(STATUS "No ${QUARROW_LINKER} linker: linking with the system's ld")
  else()
    add_link_options(-fuse-ld=${QUARROW_LINKER})
  endif()
endif()

if(QUARROW_SANITIZE)
  # Every finding stops the program, so a test that trips a check fails; frame pointers give
  # the reports whole stacks.
  add_compile_options(-fsanitize=${QUARROW_SANITIZE} -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=${QUARROW_SANITIZE})
endif()

# quarrow_warnings(target): the target compiles with our warnings.
#
# No precompiled header: measured on the build machines (VMs, where a page first touched costs
# tens of microseconds), loading gcc's 170 to 220 MB header image into every batch and moc file
# cost more than parsing the headers: a third more CPU for the libraries' batches, half as much
# again for the tests', and a sixth more wall time.
function(quarrow_warnings target)
  target_compile_options(${target} PRIVATE ${QUARROW_WARNINGS})
endfunction()

# quarrow_moc_without_includes(): every target of the tree that AUTOMOC serves runs moc
# without the include folders; called once all targets are defined. With them moc takes 2 s of
# CPU a header, reading all of Qt's headers that one includes, for output that is byte for byte
# what it writes in 0.04 s without them (checked over every header of the tree).
get_target_property(QUARROW_MOC Qt6::moc IMPORTED_LOCATION)
configure_file(${CMAKE_SOURCE_DIR}/cmake/moc-without-includes.sh.in ${CMAKE_BINARY_DIR}/moc-without-includes.sh @ONLY
  FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
function(quarrow_moc_without_includes)
  quarrow_all_targets(targets)
  foreach(target ${targets})
    get_target_property(automoc ${target} AUTOMOC)
    if(automoc)
      set_property(TARGET ${target} PROPERTY AUTOMOC_EXECUTABLE ${CMAKE_BINARY_DIR}/moc-without-includes.sh)
    endif()
  endforeach()
endfunction()

# quarrow_all_targets(var): every target the tree defines, in every folder.
function(quarrow_all_targets var)
  set(folders ${CMAKE_SOURCE_DIR})
  set(all)
  while(folders)
    list(POP_FRONT folders folder)
    get_property(subfolders DIRECTORY ${folder} PROPERTY SUBDIRECTORIES)
    list(APPEND folders ${subfolders})
    get_property(targets DIRECTORY ${folder} PROPERTY BUILDSYSTEM_TARGETS)
    list(APPEND all ${targets})
  endwhile()
  set(${var} ${all} PARENT_SCOPE)
endfunction()

# quarrow_leave_out_held(var): the list of sources in var without those a library defined
# before holds already (QUARROW_LIBRARY_SOURCES).
function(quarrow_leave_out_held var)
  set(sources ${${var}})
  get_property(held GLOBAL PROPERTY QUARROW_LIBRARY_SOURCES)
  if(held AND sources)
    list(REMOVE_ITEM sources ${held})
  endif()
  set(${var} ${sources} PARENT_SCOPE)
endfunction()

# quarrow_unity(target sources...): with QUARROW_UNITY, the target compiles its sources in
# batches, each batch one file that includes them: the headers and the templates they
# instantiate are compiled once per batch instead of once per file. The batch files include
# the sources by their path under the source root, so they read the same in every clone and
# the compiler cache serves them (CMake's own unity build writes absolute paths). A source
# marked SKIP_UNITY_BUILD_INCLUSION, or one that includes its own .moc, compiles alone. Two
# files of one batch must not define one name at file scope, in an anonymous namespace or not:
# name such helpers after their file.
#
# Sixteen files a batch: the headers a form file includes take 6 s of CPU to compile before
# its own code, which adds a third of a second a file.
set(QUARROW_UNITY_BATCH_SIZE 16)
function(quarrow_unity target)
  if(NOT QUARROW_UNITY)
    return()
  endif()
  set(batched)
  foreach(src ${ARGN})
    get_filename_component(src ${src} ABSOLUTE)
    get_source_file_property(alone ${src} SKIP_UNITY_BUILD_INCLUSION)
    if(NOT alone AND src MATCHES "\\.cpp$")
      # A file that includes its own moc output (a QObject declared in the .cpp) compiles
      # alone: moc looks for that include in the file compiled.
      file(STRINGS ${src} own_moc REGEX "^#include \"[^\"]*\\.moc\"")
      if(NOT own_moc)
        list(APPEND batched ${src})
      endif()
    endif()
  endforeach()
  list(LENGTH batched count)
  if(count LESS 2)
    return()
  endif()
  set_source_files_properties(${batched} PROPERTIES HEADER_FILE_ONLY ON)
  # gcc takes an included .cpp for a header, and warns of a class there (a test fixture) that
  # derives from one in an anonymous namespace: true of a header, not of a batched source.
  target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
  # A second call for one target numbers its batches on.
  get_property(index TARGET ${target} PROPERTY QUARROW_UNITY_BATCHES)
  if(NOT index)
    set(index 0)
  endif()
  set(text "")
  set(in_batch 0)
  foreach(src ${batched})
    file(RELATIVE_PATH relative ${CMAKE_SOURCE_DIR} ${src})
    string(APPEND text "#include \"${relative}\"\n")
    math(EXPR in_batch "${in_batch} + 1")
    math(EXPR count "${count} - 1")
    if(in_batch EQUAL QUARROW_UNITY_BATCH_SIZE OR count EQUAL 0)
      set(batch_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_unity/batch_${index}.cpp)
      file(CONFIGURE OUTPUT ${batch_file} CONTENT "// Made by quarrow_unity: one batch of ${target}.\n${text}")
      target_sources(${target} PRIVATE ${batch_file})
      math(EXPR index "${index} + 1")
      set(text "")
      set(in_batch 0)
    endif()
  endforeach()
  set_property(TARGET ${target} PROPERTY QUARROW_UNITY_BATCHES ${index})
endfunction()

# quarrow_library(name SOURCES ... LIBS ...): a library target of one folder.
function(quarrow_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_LIBS} Qt6::Core Qt6::Gui Qt6::Widgets)
  quarrow_warnings(${name})
  quarrow_unity(${name} ${ARG_SOURCES})
endfunction()

# quarrow_folder_library(name [SOURCES ...] LIBS ...): a library of every .cpp in
# the current folder and its sub folders, so a new file needs no edit here; or, with SOURCES, of
# those files of the folder alone, for a part that programs of other folders link too (the
# password change, which the till opens as the back office does). Files that a library defined
# before it holds already (a SOURCES library of the folder, or a sub folder's own library) are
# left out, so a part is defined before the folder's library that builds on it.
function(quarrow_folder_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  if(ARG_SOURCES)
    list(TRANSFORM ARG_SOURCES PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/)
    set(sources ${ARG_SOURCES})
  else()
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    quarrow_leave_out_held(sources)
  endif()
  set_property(GLOBAL APPEND PROPERTY QUARROW_LIBRARY_SOURCES ${sources})
  # A subsystem library (one built on core) that another builds on is not linked into it: the
  # programs and tests link every subsystem library whole, once (quarrow_link_subsystems),
  # and a second plain or whole link item of it would clash there. It is only built first,
  # and noted, so that linking this one whole brings it whole too.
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
    set_property(GLOBAL PROPERTY QUARROW_SUBSYSTEM_BUILDS_ON_${name} ${built_first})
  endif()
endfunction()

# quarrow_link_subsystems(target subsystem...): links the subsystem libraries named and those
# they build on, each whole and once: their forms register by class name from static
# registrars that nothing else refers to, which a plain link of a static library would drop.
function(quarrow_link_subsystems target)
  get_property(subsystems GLOBAL PROPERTY QUARROW_SUBSYSTEM_LIBRARIES)
  set(linked)
  set(pending ${ARGN})
  while(pending)
    list(POP_FRONT pending lib)
    if(NOT lib IN_LIST subsystems)
      message(FATAL_ERROR "${target} links ${lib}, which is no subsystem library defined before it")
    endif()
    if(NOT lib IN_LIST linked)
      list(APPEND linked ${lib})
      get_property(builds_on GLOBAL PROPERTY QUARROW_SUBSYSTEM_BUILDS_ON_${lib})
      list(APPEND pending ${builds_on})
    endif()
  endwhile()
  foreach(lib ${linked})
    target_link_libraries(${target} PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${lib}>")
  endforeach()
endfunction()

# quarrow_check_sources_once(): every source of the tree is compiled into one target alone, so
# that one program or test can link any set of libraries (the till with the back office);
# called once all targets are defined. A part that two libraries share is a library of its own.
function(quarrow_check_sources_once)
  quarrow_all_targets(targets)
  set(faults "")
  foreach(target ${targets})
    get_target_property(sources ${target} SOURCES)
    if(NOT sources)
      continue()
    endif()
    get_target_property(target_folder ${target} SOURCE_DIR)
    foreach(src ${sources})
      if(src MATCHES "^\\$<" OR NOT src MATCHES "\\.(c|cc|cpp|cxx)$")
        continue()
      endif()
      get_filename_component(src ${src} ABSOLUTE BASE_DIR ${target_folder})
      string(FIND ${src} ${CMAKE_BINARY_DIR}/ generated)
      if(generated EQUAL 0)
        continue()
      endif()
      string(MAKE_C_IDENTIFIER ${src} key)
      get_property(owner GLOBAL PROPERTY QUARROW_SOURCE_OWNER_${key})
      if(owner AND NOT owner STREQUAL target)
        file(RELATIVE_PATH relative ${CMAKE_SOURCE_DIR} ${src})
        string(APPEND faults "\n  ${relative}: in ${owner} and ${target}")
      else()
        set_property(GLOBAL PROPERTY QUARROW_SOURCE_OWNER_${key} ${target})
      endif()
    endforeach()
  endforeach()
  if(faults)
    message(FATAL_ERROR "Sources compiled into two targets (make the shared part a library of its own):${faults}")
  endif()
endfunction()
