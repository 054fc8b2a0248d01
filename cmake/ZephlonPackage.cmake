# The Debian package: `cpack -G DEB` in the build folder (scripts/check-package.sh
# builds and tries it). What the programs link comes from dpkg-shlibdeps; what they
# load themselves at the first transfer (libcurl and OpenSSL, curl_api.h) and the
# toolkit's plugins are named here.
set(CPACK_PACKAGE_NAME zephlon)
set(CPACK_PACKAGE_VENDOR Velk)
set(ZEPHLON_PACKAGE_MAINTAINER "Zephlon maintainers <zephlon@localhost>" CACHE STRING
    "Maintainer field of the .deb: who builds and answers for the package")
set(CPACK_PACKAGE_CONTACT "${ZEPHLON_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "website promotion suite: crawl, submit, rank and report")
set(CPACK_PACKAGE_DESCRIPTION
    "Zephlon works on a web site described once, as a project: it crawls the site for its page addresses, "
    "submits them to the engines, directories and link lists of an engine database, finds the site's rank "
    "for its keywords, analyses keyword density, rewrites meta tags, generates doorway pages, writes HTML, "
    "text and e-mailed reports, repeats submissions on a schedule and uploads files by FTP. Every job also "
    "runs without a window, as `zephlon VERB`.")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR}/package)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION web)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://zephlon.org)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS OFF)
# multi_poll and multi_wakeup need libcurl 7.68. The icons are SVG, drawn by the
# toolkit's SVG icon plugin in libqt6svg6, which the programs do not link.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libcurl4 (>= 7.68), libssl3, libqt6svg6 (>= 6.4)")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils, qt6-image-formats-plugins")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "network-manager")
set(CPACK_DEBIAN_COMPRESSION_TYPE gzip)

include(CPack)
