# The flags Debian builds its packages with, taken from dpkg-buildflags when
# KOLVANE_DPKG_BUILDFLAGS is on (the release tree the .deb is packed from):
# fortified string and memory calls, the stack protector, read-only relocations
# bound at load time (relro, BIND_NOW) and, as GCC builds by default here, a
# position-independent program. The file prefix maps keep the folders the
# sources and the build sit in out of the program, so that two builds of one
# commit give the same bytes wherever they are made.
option(KOLVANE_DPKG_BUILDFLAGS "Build with the hardening flags dpkg-buildflags gives, as the .deb is" OFF)
if(NOT KOLVANE_DPKG_BUILDFLAGS)
  return()
endif()
if(WIN32)
  message(FATAL_ERROR "KOLVANE_DPKG_BUILDFLAGS is for the Linux build, whose .deb it hardens")
endif()
find_program(KOLVANE_DPKG_BUILDFLAGS_PROGRAM dpkg-buildflags)
if(NOT KOLVANE_DPKG_BUILDFLAGS_PROGRAM)
  message(FATAL_ERROR "dpkg-buildflags not found: scripts/install-deps.sh --package installs it (Debian's dpkg-dev)")
endif()

foreach(kind CPPFLAGS CFLAGS CXXFLAGS LDFLAGS)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
            ${KOLVANE_DPKG_BUILDFLAGS_PROGRAM} --get ${kind}
    WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
    OUTPUT_VARIABLE KOLVANE_DPKG_${kind} OUTPUT_STRIP_TRAILING_WHITESPACE
    RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "dpkg-buildflags --get ${kind} failed")
  endif()
endforeach()

set(KOLVANE_PREFIX_MAPS "-ffile-prefix-map=${CMAKE_SOURCE_DIR}=. -ffile-prefix-map=${CMAKE_BINARY_DIR}=.")
string(APPEND CMAKE_C_FLAGS " ${KOLVANE_DPKG_CPPFLAGS} ${KOLVANE_DPKG_CFLAGS} ${KOLVANE_PREFIX_MAPS}")
string(APPEND CMAKE_CXX_FLAGS " ${KOLVANE_DPKG_CPPFLAGS} ${KOLVANE_DPKG_CXXFLAGS} ${KOLVANE_PREFIX_MAPS}")
string(APPEND CMAKE_EXE_LINKER_FLAGS " ${KOLVANE_DPKG_LDFLAGS}")
string(APPEND CMAKE_SHARED_LINKER_FLAGS " ${KOLVANE_DPKG_LDFLAGS}")
message(STATUS "Hardening flags from dpkg-buildflags: ${KOLVANE_DPKG_CPPFLAGS} ${KOLVANE_DPKG_CXXFLAGS} ${KOLVANE_DPKG_LDFLAGS}")
