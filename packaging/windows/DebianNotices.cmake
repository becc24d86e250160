# Notices of what kolvane.exe links in statically, taken from the Debian packages'
# machine-readable copyright files (DEP-5) of the cross runtime and stb, so that
# they carry those files' own words and follow a newer package.

# Sets out_var to the paragraphs of copyright_file whose Files field begins with
# one of the patterns given, as they stand, followed by the full text of each
# licence that they name without giving it; blank lines between the paragraphs,
# none after the last.
function(kolvane_debian_notices out_var copyright_file)
  file(READ ${copyright_file} text)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${copyright_file})
  # Paragraphs are split at blank lines; a semicolon in the text must not split
  # CMake's list.
  string(REPLACE ";" "<semicolon>" text "${text}")
  string(REGEX REPLACE "\n([ \t]*\n)+" ";" paragraphs "${text}")
  set(notices "")
  set(wanted_licences "")
  foreach(pattern IN LISTS ARGN)
    set(found FALSE)
    foreach(paragraph IN LISTS paragraphs)
      string(REGEX MATCH "^Files: ([^\n]*)" files "${paragraph}")
      string(STRIP "${CMAKE_MATCH_1}" first)
      if(NOT files OR NOT first STREQUAL pattern)
        continue()
      endif()
      set(found TRUE)
      string(APPEND notices "${paragraph}\n\n")
      string(REGEX MATCH "\nLicense: ([^\n]*)(\n |$)?" licence "${paragraph}")
      if(NOT CMAKE_MATCH_2 STREQUAL "\n ")
        string(REGEX REPLACE " (or|and) " ";" names "${CMAKE_MATCH_1}")
        list(APPEND wanted_licences ${names})
      endif()
    endforeach()
    if(NOT found)
      message(FATAL_ERROR "${copyright_file} has no paragraph for the files ${pattern}")
    endif()
  endforeach()
  list(REMOVE_DUPLICATES wanted_licences)
  foreach(name IN LISTS wanted_licences)
    set(found FALSE)
    foreach(paragraph IN LISTS paragraphs)
      if(paragraph MATCHES "^License: ([^\n]*)\n" AND CMAKE_MATCH_1 STREQUAL name)
        set(found TRUE)
        string(APPEND notices "${paragraph}\n\n")
      endif()
    endforeach()
    if(NOT found)
      message(FATAL_ERROR "${copyright_file} gives no text for the licence ${name}")
    endif()
  endforeach()
  string(REPLACE "<semicolon>" ";" notices "${notices}")
  string(STRIP "${notices}" notices)
  set(${out_var} "${notices}" PARENT_SCOPE)
endfunction()
