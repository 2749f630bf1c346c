# Read by cpack when it makes the package (CPACK_PROJECT_CONFIG_FILE): the version of the build as it is
# then, not as it was when the build folder was configured.
include(${CPACK_KH_QUELLE}/install/bauversion.cmake)
kh_bauversion("${CPACK_KH_QUELLE}" "${CPACK_KH_PROGRAMMVERSION}" "${CPACK_KH_BAUNUMMER}" kh_bau)
set(CPACK_PACKAGE_VERSION ${kh_bau_VERSION})
set(CPACK_DEBIAN_PACKAGE_VERSION ${kh_bau_VERSION})
