# Every library comes from a Debian package (scripts/packages.txt); a missing one stops the
# configure step with the name of the package to install.
find_package(PkgConfig)

function(eightbooks_require_pkg target module package)
  if(NOT PKG_CONFIG_FOUND)
    message(FATAL_ERROR "pkg-config is missing: install the Debian package pkg-config (scripts/setup.sh)")
  endif()
  pkg_check_modules(${target} IMPORTED_TARGET GLOBAL ${module})
  if(NOT ${target}_FOUND)
    message(FATAL_ERROR "${module} not found: install the Debian package ${package} (scripts/setup.sh)")
  endif()
endfunction()

function(eightbooks_require_header var header package)
  find_path(${var} ${header} PATHS /usr/include)
  if(NOT ${var})
    message(FATAL_ERROR "${header} not found: install the Debian package ${package} (scripts/setup.sh)")
  endif()
endfunction()

eightbooks_require_header(GLM_INCLUDE_DIR glm/glm.hpp libglm-dev)

if(NOT ANDROID)  # phones run no tests
  find_package(GTest QUIET)
  if(NOT GTest_FOUND)
    message(FATAL_ERROR "GoogleTest not found: install the Debian package libgtest-dev (scripts/setup.sh)")
  endif()
endif()

# A static library of one of ImGui's backends, compiled from the sources libimgui-dev ships.
# libimgui.a holds copies of them too, but an archive member is linked only for symbols nobody
# else defines, so ours are the ones used and the two never clash.
set(EIGHTBOOKS_IMGUI_BACKENDS /usr/share/doc/libimgui-dev/examples/backends CACHE PATH "ImGui's backend sources")
function(eightbooks_imgui_backend target source)
  set(backends ${EIGHTBOOKS_IMGUI_BACKENDS})
  if(NOT EXISTS ${backends}/${source})
    message(FATAL_ERROR "ImGui backend source ${source} not found in ${backends}: install the Debian package libimgui-dev (or set EIGHTBOOKS_IMGUI_BACKENDS)")
  endif()
  add_library(${target} STATIC ${backends}/${source})
  target_include_directories(${target} SYSTEM PRIVATE /usr/include/imgui/backends)
endfunction()
