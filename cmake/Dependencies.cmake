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

find_package(GTest QUIET)
if(NOT GTest_FOUND)
  message(FATAL_ERROR "GoogleTest not found: install the Debian package libgtest-dev (scripts/setup.sh)")
endif()
