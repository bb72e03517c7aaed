# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package of every program, made by CPack from the install rules:
# `cpack` in a build folder, or scripts/package.sh.
set(CPACK_PACKAGE_NAME "${TV_PACKAGE_NAME}")
set(CPACK_PACKAGE_VERSION "${TV_PACKAGE_VERSION}")
set(CPACK_PACKAGE_VENDOR "The Tarvex and Vesplin developers")
set(CPACK_PACKAGE_CONTACT "${TV_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "text compressor, dictionary editor and dictionary fitter for a SNES game's ROM")
set(CPACK_PACKAGE_DESCRIPTION
    "Three small desktop tools for ROM hackers and translators who edit the
English text of the SNES game EarthBound in a ROM image (SMC form or
headerless):
 - Tarvex, the text compressor, writes plain text in the game's bracketed
   code notation using the game's 768-entry dictionary, with the compressed
   size, the ratio and the bytes saved;
 - Vesplin, the dictionary editor, lists the dictionary of a ROM image by
   section, finds an entry by its text and overwrites an entry in place
   without changing its length;
 - Vesplin Script, the dictionary fitter, shows what each dictionary entry
   earns on a whole script, fits the dictionary to the script and writes it
   into the image, after saving a copy of the image.
The command-line programs tarvex-cli and vesplin-cli run the same code for
build scripts.")
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${TV_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION devel)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The libraries are found by CPack; the platform plugin, which Qt loads at run
# time and without which no window opens, cannot be, so it is named here.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)

include(CPack)
