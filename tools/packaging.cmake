# Debian packages made by CPack (tools/package.sh): the program and the preview
# module, each a package of its own, so the program can be installed without
# the browser engine. Run-time dependencies come from dpkg-shlibdeps; what the
# program loads as plugins at run time, and no scan sees, is listed here.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME marrowquill)
set(CPACK_PACKAGE_VENDOR Vellicor)
set(CPACK_PACKAGE_VERSION ${MQ_DEB_VERSION})
set(MQ_PACKAGE_MAINTAINER "Marrowquill maintainers <maintainers@marrowquill.invalid>" CACHE STRING
    "The Maintainer field of the Debian packages")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${MQ_PACKAGE_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION editors)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL program)

set(CPACK_DEBIAN_PROGRAM_PACKAGE_NAME marrowquill)
# Qt's platform plugins draw the windows; the SVG icon engine draws the toolbar icons.
set(CPACK_DEBIAN_PROGRAM_PACKAGE_DEPENDS "qt6-qpa-plugins, libqt6svg6")
set(CPACK_DEBIAN_PROGRAM_PACKAGE_RECOMMENDS "qt6-image-formats-plugins, hunspell-en-us | hunspell-dictionary")
set(CPACK_COMPONENT_PROGRAM_DESCRIPTION "editor for hand-written HTML pages
Marrowquill is a desktop editor for people who write HTML by hand. Tag
commands wrap the selection, wizards build tags with their attributes, a
New Document Wizard writes a page skeleton, and custom tags sit on a menu
and a toolbar. Check Page lists the page's problems as HTML Tidy finds them
and marks them in the text. Every file is kept byte for byte.")

if(MQ_WITH_PREVIEW)
  list(APPEND CPACK_COMPONENTS_ALL preview)
  set(CPACK_DEBIAN_PROGRAM_PACKAGE_RECOMMENDS "marrowquill-preview, ${CPACK_DEBIAN_PROGRAM_PACKAGE_RECOMMENDS}")
  set(CPACK_DEBIAN_PREVIEW_PACKAGE_NAME marrowquill-preview)
  # The module takes the editor's code from the program it is loaded into.
  set(CPACK_DEBIAN_PREVIEW_PACKAGE_DEPENDS "marrowquill (= ${MQ_DEB_VERSION})")
  set(CPACK_COMPONENT_PREVIEW_DESCRIPTION "live preview for the Marrowquill HTML editor
The preview pane of Marrowquill shows the page being edited as a browser
draws it, updated as you type, and brings the element at the caret into
view. It runs on Qt WebEngine; without this package the editor runs
without the preview.")
endif()

include(CPack)
