# Copies the floors of SOURCE_DIR into WORK_DIR, adds the line LINE to the file
# FILE there (made, folders and all, when it does not exist) and runs the layer
# check on the copy: passes only when the check fails on it, naming FILE (and
# saying EXPECT, a regular expression, when given). Without FILE the copy is left
# as it is and the check must pass.
file(REMOVE_RECURSE ${WORK_DIR})
foreach(layer platform gfx game states app)
  file(COPY ${SOURCE_DIR}/${layer} DESTINATION ${WORK_DIR} PATTERN "*.txt" EXCLUDE)
endforeach()
if(DEFINED FILE)
  if(NOT EXISTS ${WORK_DIR}/${FILE})
    get_filename_component(folder ${WORK_DIR}/${FILE} DIRECTORY)
    file(MAKE_DIRECTORY ${folder})
  endif()
  file(APPEND ${WORK_DIR}/${FILE} "${LINE}\n")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${WORK_DIR} -P ${CHECK}
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
file(REMOVE_RECURSE ${WORK_DIR})
# CMake wraps its messages' lines.
string(REGEX REPLACE "[ \t\n]+" " " flat_output "${output}")
if(DEFINED FILE AND result EQUAL 0)
  message(FATAL_ERROR "the layer check let ${LINE} in ${FILE} pass")
elseif(NOT DEFINED FILE AND NOT result EQUAL 0)
  message(FATAL_ERROR "the layer check failed on an untouched copy:\n${output}")
elseif(DEFINED FILE AND NOT output MATCHES "${FILE}")
  message(FATAL_ERROR "the layer check failed, but not on ${FILE}:\n${output}")
elseif(DEFINED EXPECT AND NOT flat_output MATCHES "${EXPECT}")
  message(FATAL_ERROR "the layer check failed on ${FILE}, but not saying ${EXPECT}:\n${output}")
endif()
