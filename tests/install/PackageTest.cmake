# Makes the Debian package of the build with cpack and checks its file list: the game's
# programs, its content, the desktop entry, the icons and the AppStream metadata, under /usr.
# Run with: cmake -DBUILD_DIR=... -DOUT_DIR=... -DCPACK=... -P PackageTest.cmake

file(REMOVE_RECURSE "${OUT_DIR}")
file(MAKE_DIRECTORY "${OUT_DIR}")
execute_process(COMMAND "${CPACK}" -G DEB -B "${OUT_DIR}" --config "${BUILD_DIR}/CPackConfig.cmake"
                WORKING_DIRECTORY "${BUILD_DIR}" RESULT_VARIABLE packed
                OUTPUT_VARIABLE out ERROR_VARIABLE err)
file(GLOB debs "${OUT_DIR}/catrun_*.deb")
list(LENGTH debs count)
if(NOT packed EQUAL 0 OR NOT count EQUAL 1)
  message(FATAL_ERROR "cpack made no package (${packed}): ${out}${err}")
endif()
execute_process(COMMAND dpkg-deb --contents ${debs} RESULT_VARIABLE listed OUTPUT_VARIABLE files)
execute_process(COMMAND dpkg-deb --field ${debs} Package Depends RESULT_VARIABLE fielded
                OUTPUT_VARIABLE fields)
if(NOT listed EQUAL 0 OR NOT fielded EQUAL 0)
  message(FATAL_ERROR "dpkg-deb cannot read ${debs}")
endif()

set(app_id io.catrun.CatRun)
foreach(file
    ./usr/bin/catrun ./usr/bin/catrun_headless ./usr/bin/catrun_check_content
    ./usr/share/catrun/Data/RoomProgramme.json ./usr/share/catrun/Sprites/atlas.json
    ./usr/share/catrun/Sounds/ ./usr/share/catrun/Fonts/
    ./usr/share/applications/${app_id}.desktop ./usr/share/metainfo/${app_id}.metainfo.xml
    ./usr/share/icons/hicolor/32x32/apps/${app_id}.png
    ./usr/share/icons/hicolor/128x128/apps/${app_id}.png
    ./usr/share/icons/hicolor/512x512/apps/${app_id}.png)
  string(FIND "${files}" " ${file}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the package lacks ${file}:\n${files}")
  endif()
endforeach()
# The system's packages of the libraries the game links, found by dpkg-shlibdeps, and
# libcurl's, which the game loads by its soname when a backend is given.
if(NOT fields MATCHES "Package: catrun" OR NOT fields MATCHES "libsdl2-2.0-0"
   OR NOT fields MATCHES "libcurl4")
  message(FATAL_ERROR "package fields: ${fields}")
endif()
file(REMOVE_RECURSE "${OUT_DIR}")
