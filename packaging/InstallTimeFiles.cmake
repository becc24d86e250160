# Run at install time: writes the files that name the install's own folders,
# which are known only then (cmake --install --prefix, or CPack's /usr): the
# desktop entry, whose Exec line starts the launcher by its full path, and the
# manual page, whose FILES section names where everything went, gzipped as Debian
# keeps manual pages. Takes KOLVANE_SOURCE_DIR, KOLVANE_OUTPUT_DIR, the
# KOLVANE_INSTALL_*DIR folders (each relative to the prefix, or absolute) and the
# values the manual page's template needs; CMAKE_INSTALL_PREFIX is the prefix
# being installed to.
function(kolvane_full_path variable dir)
  if(IS_ABSOLUTE "${dir}")
    set(${variable} "${dir}" PARENT_SCOPE)
  else()
    set(${variable} "${CMAKE_INSTALL_PREFIX}/${dir}" PARENT_SCOPE)
  endif()
endfunction()

kolvane_full_path(KOLVANE_LAUNCHER "${KOLVANE_INSTALL_GAMESDIR}/kolvane")
kolvane_full_path(KOLVANE_FULL_PROGRAMDIR "${KOLVANE_INSTALL_PROGRAMDIR}")
kolvane_full_path(KOLVANE_FULL_DATADIR "${KOLVANE_INSTALL_DATADIR}")
kolvane_full_path(KOLVANE_FULL_DOCDIR "${KOLVANE_INSTALL_DOCDIR}")
kolvane_full_path(KOLVANE_FULL_GAMESDIR "${KOLVANE_INSTALL_GAMESDIR}")

# The manual page: folder names as roff wants them, hyphens escaped and a break
# allowed after every slash, so that a long prefix still fits the page's width.
foreach(dir PROGRAMDIR DATADIR DOCDIR GAMESDIR)
  string(REPLACE "-" "\\-" KOLVANE_MAN_${dir} "${KOLVANE_FULL_${dir}}")
  string(REPLACE "/" "/\\:" KOLVANE_MAN_${dir} "${KOLVANE_MAN_${dir}}")
endforeach()
configure_file("${KOLVANE_SOURCE_DIR}/kolvane.6.in" "${KOLVANE_OUTPUT_DIR}/kolvane.6" @ONLY)
execute_process(COMMAND gzip -9 -n -c "${KOLVANE_OUTPUT_DIR}/kolvane.6"
  OUTPUT_FILE "${KOLVANE_OUTPUT_DIR}/kolvane.6.gz" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "Could not gzip the manual page")
endif()

# The desktop entry. A launcher path with characters that Exec lines reserve is
# quoted; inside the quotes ", `, $ and \ take a backslash, and every backslash
# is doubled once more as the desktop file's own strings want.
if(NOT KOLVANE_LAUNCHER MATCHES "^[A-Za-z0-9/._+-]+$")
  string(REGEX REPLACE "([\"`$\\\\])" "\\\\\\1" KOLVANE_LAUNCHER "${KOLVANE_LAUNCHER}")
  string(REPLACE "\\" "\\\\" KOLVANE_LAUNCHER "${KOLVANE_LAUNCHER}")
  set(KOLVANE_LAUNCHER "\"${KOLVANE_LAUNCHER}\"")
endif()
configure_file("${KOLVANE_SOURCE_DIR}/${KOLVANE_APP_ID}.desktop.in" "${KOLVANE_OUTPUT_DIR}/${KOLVANE_APP_ID}.desktop" @ONLY)
