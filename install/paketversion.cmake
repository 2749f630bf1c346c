# Read by cpack when it makes the packages (CPACK_PROJECT_CONFIG_FILE): the version the build put into the
# program (src/CMakeLists.txt), so that the package's version and the program's --version agree.
if(NOT EXISTS "${CPACK_KH_BAUDATEN}")
  message(FATAL_ERROR "${CPACK_KH_BAUDATEN} is missing: build the program first (cmake --build build --target kritzelhafen kh_datagen)")
endif()
include(${CPACK_KH_BAUDATEN})
if(kh_bau_HINWEIS)
  message(WARNING "${kh_bau_HINWEIS}")
endif()
set(CPACK_PACKAGE_VERSION ${kh_bau_VERSION})
set(CPACK_DEBIAN_PACKAGE_VERSION ${kh_bau_VERSION})
