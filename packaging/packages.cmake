# Debian packages of the install components, made by CPack (make package):
#   library     -> libostrelgui1       the shared library (soname 1)
#   development -> libostrelgui-dev    header, pkg-config file, CMake package, unversioned link
#   calculator  -> tirvelux            the calculator, tirvelux-eval, desktop file, icon, manuals
#   python      -> python3-ostrelgui   the ctypes module (Architecture all)
# Files installed by other rules (the gallery) go into no package.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ostrelgui-tirvelux)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR}/packages)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEB_COMPONENT_INSTALL ON)
# Component=package pairs, read here and by the pre-build script.
set(OSG_PACKAGES library=libostrelgui1 development=libostrelgui-dev calculator=tirvelux python=python3-ostrelgui)
set(CPACK_COMPONENTS_ALL)
foreach(pair IN LISTS OSG_PACKAGES)
  string(REGEX REPLACE "=.*" "" component "${pair}")
  string(REGEX REPLACE ".*=" "" package "${pair}")
  string(TOUPPER "${component}" upper)
  list(APPEND CPACK_COMPONENTS_ALL ${component})
  set(CPACK_DEBIAN_${upper}_PACKAGE_NAME ${package})
endforeach()
set(CPACK_COMPONENTS_GROUPING IGNORE)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "ostrelgui and tirvelux developers <developers@ostrelgui-tirvelux.invalid>")
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# libostrelgui.so.1 is found in the build tree; the dependency on its package is
# the component dependency below (exact version).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${PROJECT_BINARY_DIR}/ostrelgui)
set(CPACK_DEBIAN_ENABLE_COMPONENT_DEPENDS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

set(CPACK_DEBIAN_LIBRARY_PACKAGE_SECTION libs)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS_POLICY ">=")
# The loader cache is refreshed by libc's ldconfig trigger; these scripts stand in for
# the ones CPack would write to call ldconfig itself.
set(CPACK_DEBIAN_LIBRARY_PACKAGE_CONTROL_EXTRA ${CMAKE_CURRENT_LIST_DIR}/library/triggers
  ${CMAKE_CURRENT_LIST_DIR}/library/postinst ${CMAKE_CURRENT_LIST_DIR}/library/postrm)
set(CPACK_COMPONENT_LIBRARY_DESCRIPTION "flat C interface over the FLTK toolkit
ostrelgui gives a client, in C, C++ or another language through its
foreign-function interface, about two hundred plain C functions over
FLTK 1.3: widgets created by type code into small records owned by the
client, one function per operation dispatching on that code.

This package holds the shared library.")

set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_SECTION libdevel)
set(CPACK_COMPONENT_DEVELOPMENT_DEPENDS library)
set(CPACK_COMPONENT_DEVELOPMENT_DESCRIPTION "flat C interface over the FLTK toolkit - development files
ostrelgui gives a client, in C, C++ or another language through its
foreign-function interface, about two hundred plain C functions over
FLTK 1.3.

This package holds the header (C99 and C++, no FLTK header needed), the
pkg-config file and the CMake package (find_package(ostrelgui)).")

set(CPACK_DEBIAN_CALCULATOR_PACKAGE_SECTION math)
set(CPACK_COMPONENT_CALCULATOR_DEPENDS library)
set(CPACK_COMPONENT_CALCULATOR_DESCRIPTION "multiple-precision desktop calculator (French)
tirvelux evaluates typed formulas with 666-bit floating-point numbers
(about 200 significant digits): the four operations, powers, remainders,
shifts and bitwise operators, prefixed literals, the variables x, y, z
and t, and named functions from roots and logarithms to the gamma, Bessel
and zeta functions. Its window is in French.

tirvelux-eval evaluates the same formulas from the command line.")

set(CPACK_DEBIAN_PYTHON_PACKAGE_SECTION python)
set(CPACK_DEBIAN_PYTHON_PACKAGE_ARCHITECTURE all)
set(CPACK_DEBIAN_PYTHON_PACKAGE_DEPENDS python3)
set(CPACK_COMPONENT_PYTHON_DEPENDS library)
set(CPACK_DEBIAN_PYTHON_PACKAGE_CONTROL_EXTRA
  ${CMAKE_CURRENT_LIST_DIR}/python/postinst ${CMAKE_CURRENT_LIST_DIR}/python/prerm)
set(CPACK_COMPONENT_PYTHON_DESCRIPTION "flat C interface over the FLTK toolkit - Python 3 module
ostrelgui gives a client about two hundred plain C functions over FLTK 1.3.

This package holds the Python 3 module ostrelgui, which declares every
function of the library through ctypes, takes and gives str for text and
keeps callbacks alive.")

# After the staged install: documentation files, compressed manual pages, no run path.
set(OSG_PACKAGE_DIR ${CMAKE_CURRENT_LIST_DIR})
configure_file(${CMAKE_CURRENT_LIST_DIR}/prebuild.cmake.in ${PROJECT_BINARY_DIR}/packaging/prebuild.cmake @ONLY)
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_BINARY_DIR}/packaging/prebuild.cmake)

include(CPack)
