# The Debian package: cpack -G DEB in the build folder.
set(CPACK_PACKAGE_NAME tarvel)
set(CPACK_PACKAGE_VENDOR "Tarvel developers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Калькулятор сахарной браги, ареометра и сахаристости сусла")
set(CPACK_PACKAGE_DESCRIPTION
    "Sugar wash recipe at 16.6 %, hydrometer readings (sugar content, sugar and water per litre, water to add,\nalcohol forecast) and the sugar to add to a must or wine. Russian interface.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Tarvel developers <dev@tarvel.local>")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The window's face, which the binary does not link against.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-paratype")
include(CPack)
