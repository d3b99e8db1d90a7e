# The Debian package: cpack -G DEB in the build folder.
set(CPACK_PACKAGE_NAME tarvel)
set(CPACK_PACKAGE_VENDOR "Tarvel developers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Калькулятор сахарной браги, ареометра и сахаристости сусла")
# Debian's extended description: lines of at most 80 columns, each indented by CPack.
set(CPACK_PACKAGE_DESCRIPTION [=[
A single-window calculator for home distillers and winemakers. From the volume
of syrup it gives a sugar wash recipe at 16.6 %; from a hydrometer reading, the
sugar content, the sugar and water in a litre, the water to add and the alcohol
forecast; from a required sugar content, the sugar to add to a must or wine.
The interface is in Russian.]=])
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Tarvel developers <maintainers@tarvel.org>")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The window's face, which the binary does not link against.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-paratype")
include(CPack)
