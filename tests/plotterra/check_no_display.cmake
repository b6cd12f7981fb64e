# Starts the program without a usable display: it must say so in one line and exit with 1,
# before the window layer starts.   cmake -DPROGRAM=<plotterra> -DWORK=<folder> -P check_no_display.cmake
cmake_minimum_required(VERSION 3.25)

# A fresh home, so nothing of the user's is read or written whatever the program does.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/home ${WORK}/config ${WORK}/data ${WORK}/runtime)
file(CHMOD ${WORK}/runtime DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
set(ENV{HOME} ${WORK}/home)
set(ENV{XDG_CONFIG_HOME} ${WORK}/config)
set(ENV{XDG_DATA_HOME} ${WORK}/data)
set(ENV{XDG_RUNTIME_DIR} ${WORK}/runtime)
set(ENV{QUINTORA_PROGRAM_DIR} ${WORK}/home)
unset(ENV{GDK_BACKEND})

set(head "plotterra: needs a graphical display (X11 or Wayland); none was found")
# case: DISPLAY value | WAYLAND_DISPLAY value | the reason the line gives
set(cases
  "||DISPLAY is not set"
  ":99999||DISPLAY=:99999 could not be opened"
  "|no-compositor|WAYLAND_DISPLAY=no-compositor could not be opened")
set(failed "")
foreach(c IN LISTS cases)
  string(REPLACE "|" ";" parts "${c}")
  list(GET parts 0 x11)
  list(GET parts 1 wayland)
  list(GET parts 2 reason)
  unset(ENV{DISPLAY})
  unset(ENV{WAYLAND_DISPLAY})
  if(NOT x11 STREQUAL "")
    set(ENV{DISPLAY} ${x11})
  endif()
  if(NOT wayland STREQUAL "")
    set(ENV{WAYLAND_DISPLAY} ${wayland})
  endif()
  execute_process(COMMAND ${PROGRAM} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 30)
  set(want "${head} (${reason}).\n")
  if(NOT rc STREQUAL "1" OR NOT err STREQUAL want OR NOT out STREQUAL "")
    string(APPEND failed "DISPLAY='${x11}' WAYLAND_DISPLAY='${wayland}': exit ${rc}, stderr:\n${err}stdout:\n${out}"
                         "wanted exit 1 and stderr:\n${want}\n")
  endif()
endforeach()
if(failed)
  message(FATAL_ERROR "${failed}")
endif()
