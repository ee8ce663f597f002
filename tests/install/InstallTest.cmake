# Installs the build into a fresh prefix, then runs the installed headless runner and
# content checker from there: they must find the installed content (next to their own
# folder, not the source tree), which a broken installed data file proves.
# Run with: cmake -DBUILD_DIR=... -DPREFIX=... -P InstallTest.cmake

file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}"
                OUTPUT_QUIET RESULT_VARIABLE installed)
if(NOT installed EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${installed})")
endif()

set(app_id io.catrun.CatRun)
foreach(file
    bin/catrun bin/catrun_headless bin/catrun_check_content
    share/catrun/Data/RoomProgramme.json share/catrun/Sprites/atlas.json
    share/catrun/Fonts share/catrun/Localization
    share/applications/${app_id}.desktop share/metainfo/${app_id}.metainfo.xml
    share/icons/hicolor/16x16/apps/${app_id}.png share/icons/hicolor/48x48/apps/${app_id}.png
    share/icons/hicolor/256x256/apps/${app_id}.png share/icons/hicolor/512x512/apps/${app_id}.png)
  if(NOT EXISTS "${PREFIX}/${file}")
    message(FATAL_ERROR "not installed: ${file}")
  endif()
endforeach()
if(EXISTS "${PREFIX}/share/catrun/ART.md")
  message(FATAL_ERROR "the art notes are not content")
endif()

# Nothing points the programs at a content folder: they find it themselves.
set(ENV{CATRUN_ASSETS_DIR} "")
execute_process(COMMAND "${PREFIX}/bin/catrun_check_content"
                RESULT_VARIABLE checked OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT checked EQUAL 0)
  message(FATAL_ERROR "installed content check failed (${checked}): ${out}${err}")
endif()
execute_process(COMMAND "${PREFIX}/bin/catrun_headless" --minutes 0.1 --seed 3
                RESULT_VARIABLE ran OUTPUT_VARIABLE summary ERROR_VARIABLE err)
if(NOT ran EQUAL 0 OR NOT summary MATCHES "\"roomsPassed\":[1-9]" OR NOT summary MATCHES "\"errors\":0,")
  message(FATAL_ERROR "installed headless run failed (${ran}): ${summary}${err}")
endif()

# Break the installed copy only: the checker must now fail, naming the file.
file(WRITE "${PREFIX}/share/catrun/Data/RoomProgramme.json" "{")
execute_process(COMMAND "${PREFIX}/bin/catrun_check_content"
                RESULT_VARIABLE broken OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(broken EQUAL 0 OR NOT "${out}${err}" MATCHES "RoomProgramme")
  message(FATAL_ERROR "the installed checker did not read the installed content: ${out}${err}")
endif()
file(REMOVE_RECURSE "${PREFIX}")
