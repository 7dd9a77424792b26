# The web build's libraries: SDL2, SDL2_ttf, SDL2_image, SDL2_mixer, FreeType, HarfBuzz and FriBidi
# built for WebAssembly by scripts/web-deps.sh into BALLPOUR_WEB_PREFIX, under the target names the
# desktop build uses. Included by the top CMakeLists.txt when the toolchain is emscripten.
set(BALLPOUR_WEB_PREFIX "" CACHE PATH "Install prefix of the web libraries (scripts/web-deps.sh prints it)")
set(BALLPOUR_WEB_STAGE "" CACHE PATH "The files the page carries: assets, fonts, sounds (scripts/web-assets.sh)")
set(BALLPOUR_WEB_PAGE "${CMAKE_BINARY_DIR}/page" CACHE PATH "Where the page is written (index.html and its files)")
if(NOT BALLPOUR_WEB_PREFIX OR NOT EXISTS ${BALLPOUR_WEB_PREFIX}/lib/libSDL2.a)
  message(FATAL_ERROR "BALLPOUR_WEB_PREFIX must name the libraries built by scripts/web-deps.sh")
endif()
list(APPEND CMAKE_FIND_ROOT_PATH ${BALLPOUR_WEB_PREFIX})
list(APPEND CMAKE_PREFIX_PATH ${BALLPOUR_WEB_PREFIX})

# C++20 coroutines lower to tail calls; the game catches JSON exceptions.
add_compile_options(-mtail-call -fexceptions)
# libc++ 13 has only <experimental/coroutine>, which clang 14 marks as deprecated (engine/core/Coroutine.h).
add_compile_options(-Wno-deprecated-experimental-coroutine)
add_link_options(-mtail-call -fexceptions)

add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json INTERFACE ${BALLPOUR_WEB_PREFIX}/include)

# Ours, not the emscripten sysroot's stand-in package files (they ask for its downloaded SDL port).
foreach(pkg SDL2 SDL2_ttf SDL2_image SDL2_mixer)
  set(${pkg}_DIR ${BALLPOUR_WEB_PREFIX}/lib/cmake/${pkg} CACHE PATH "" FORCE)
endforeach()
find_package(SDL2 CONFIG REQUIRED)
find_package(SDL2_ttf CONFIG REQUIRED)
# SDL2_image reads PNG with its own stb_image, yet its package file asks for libpng: an empty stand-in.
add_library(PNG::PNG INTERFACE IMPORTED)
find_package(SDL2_image CONFIG REQUIRED)
find_package(SDL2_mixer CONFIG REQUIRED)
# The static builds' targets carry a -static suffix.
foreach(lib SDL2::SDL2 SDL2_ttf::SDL2_ttf SDL2_image::SDL2_image SDL2_mixer::SDL2_mixer)
  if(NOT TARGET ${lib})
    add_library(${lib} INTERFACE IMPORTED)
    target_link_libraries(${lib} INTERFACE ${lib}-static)
  endif()
endforeach()

add_library(PkgConfig::FRIBIDI STATIC IMPORTED)
set_target_properties(PkgConfig::FRIBIDI PROPERTIES
  IMPORTED_LOCATION ${BALLPOUR_WEB_PREFIX}/lib/libfribidi.a
  INTERFACE_INCLUDE_DIRECTORIES ${BALLPOUR_WEB_PREFIX}/include/fribidi)
# ICU's common library with a data package of line breaking only (scripts/web-deps.sh).
add_library(PkgConfig::ICU INTERFACE IMPORTED)
target_include_directories(PkgConfig::ICU INTERFACE ${BALLPOUR_WEB_PREFIX}/include)
target_link_libraries(PkgConfig::ICU INTERFACE ${BALLPOUR_WEB_PREFIX}/lib/libicuuc.a ${BALLPOUR_WEB_PREFIX}/lib/libicudata.a)
add_library(Threads::Threads INTERFACE IMPORTED)

# The page: web/shell.html around the program, the staged files preloaded into /game; the CJK
# fonts a package of their own (cjk.data, loaded by cjk.js) that the page fetches when needed.
function(ballpour_web_page target)
  if(NOT BALLPOUR_WEB_STAGE OR NOT EXISTS ${BALLPOUR_WEB_STAGE}/game/assets)
    message(FATAL_ERROR "BALLPOUR_WEB_STAGE must name the files staged by scripts/web-assets.sh")
  endif()
  set_target_properties(${target} PROPERTIES OUTPUT_NAME index SUFFIX .html
    RUNTIME_OUTPUT_DIRECTORY ${BALLPOUR_WEB_PAGE})
  target_link_options(${target} PRIVATE
    --shell-file ${CMAKE_SOURCE_DIR}/web/shell.html
    --preload-file ${BALLPOUR_WEB_STAGE}/game@/game
    -lidbfs.js
    -sALLOW_MEMORY_GROWTH=1
    -sINITIAL_MEMORY=64MB
    -sMINIFY_HTML=0
    -sFORCE_FILESYSTEM=1
    -sDISABLE_EXCEPTION_CATCHING=0
    # SDL's audio calls these emscripten helpers (a file: CMake would double the dollar signs).
    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/library-functions.json
    "-sEXPORTED_RUNTIME_METHODS=['FS']")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS
    ${CMAKE_SOURCE_DIR}/web/shell.html ${BALLPOUR_WEB_STAGE}/stamp)
  add_custom_command(OUTPUT ${BALLPOUR_WEB_PAGE}/cjk.data ${BALLPOUR_WEB_PAGE}/cjk.js
    COMMAND ${CMAKE_COMMAND} -E make_directory ${BALLPOUR_WEB_PAGE}
    COMMAND python3 ${EMSCRIPTEN_ROOT_PATH}/tools/file_packager.py ${BALLPOUR_WEB_PAGE}/cjk.data
      --preload ${BALLPOUR_WEB_STAGE}/cjk@/game/fonts --js-output=${BALLPOUR_WEB_PAGE}/cjk.js
    DEPENDS ${BALLPOUR_WEB_STAGE}/stamp
    WORKING_DIRECTORY ${BALLPOUR_WEB_STAGE}
    COMMENT "Packing the CJK fonts")
  add_custom_target(${target}_cjk DEPENDS ${BALLPOUR_WEB_PAGE}/cjk.data ${BALLPOUR_WEB_PAGE}/cjk.js)
  add_dependencies(${target} ${target}_cjk)
endfunction()
