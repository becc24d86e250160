# Run at install time: writes the desktop entry with the launcher's full path in
# its Exec line. Takes KOLVANE_DESKTOP_IN, KOLVANE_DESKTOP_OUT and
# KOLVANE_INSTALL_GAMESDIR; CMAKE_INSTALL_PREFIX is the prefix being installed to.
set(KOLVANE_LAUNCHER "${CMAKE_INSTALL_PREFIX}/${KOLVANE_INSTALL_GAMESDIR}/kolvane")
# A path with characters that Exec lines reserve is quoted; inside the quotes
# ", `, $ and \ take a backslash, and every backslash is doubled once more as
# the desktop file's own strings want.
if(NOT KOLVANE_LAUNCHER MATCHES "^[A-Za-z0-9/._+-]+$")
  string(REGEX REPLACE "([\"`$\\\\])" "\\\\\\1" KOLVANE_LAUNCHER "${KOLVANE_LAUNCHER}")
  string(REPLACE "\\" "\\\\" KOLVANE_LAUNCHER "${KOLVANE_LAUNCHER}")
  set(KOLVANE_LAUNCHER "\"${KOLVANE_LAUNCHER}\"")
endif()
configure_file("${KOLVANE_DESKTOP_IN}" "${KOLVANE_DESKTOP_OUT}" @ONLY)
