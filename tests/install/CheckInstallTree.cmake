# cmake -DBUILD_DIR=... -DPREFIX=... -DDESKTOP_FILE_VALIDATE=... -DAPPSTREAMCLI=...
#       -DUPDATE_MIME_DATABASE=... -P CheckInstallTree.cmake
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
  RESULT_VARIABLE result OUTPUT_QUIET ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${errors}")
endif()

set(app_id org.vellora.Vellora)
set(expected
  bin/vellora bin/vellora-doc
  "share/vellora/Vellora ヘルプ.CHM"
  share/applications/${app_id}.desktop
  share/metainfo/${app_id}.metainfo.xml
  share/mime/packages/${app_id}.xml
  share/icons/hicolor/scalable/apps/vellora.svg
  share/man/man1/vellora.1.gz share/man/man1/vellora-doc.1.gz
  share/doc/vellora/copyright share/doc/vellora/changelog.gz)
foreach(size 16 24 32 48 64 128 256)
  list(APPEND expected share/icons/hicolor/${size}x${size}/apps/vellora.png)
endforeach()
set(missing)
foreach(path IN LISTS expected)
  if(NOT EXISTS "${PREFIX}/${path}")
    list(APPEND missing "${path}")
  endif()
endforeach()
if(missing)
  message(FATAL_ERROR "not installed: ${missing}")
endif()

# The entry starts the installed program with the installed icon, on the
# document the file manager hands it.
file(READ ${PREFIX}/share/applications/${app_id}.desktop entry)
foreach(line "Exec=vellora %f" "Icon=vellora" "MimeType=application/x-vellora;")
  string(FIND "${entry}" "\n${line}\n" at)
  if(at LESS 0)
    message(FATAL_ERROR "the desktop entry lacks ${line}:\n${entry}")
  endif()
endforeach()

foreach(tool DESKTOP_FILE_VALIDATE APPSTREAMCLI UPDATE_MIME_DATABASE)
  if(NOT ${tool})
    message(FATAL_ERROR "${tool} is not installed (tools/setup installs it)")
  endif()
endforeach()
execute_process(COMMAND ${DESKTOP_FILE_VALIDATE} ${PREFIX}/share/applications/${app_id}.desktop
  RESULT_VARIABLE result OUTPUT_VARIABLE report ERROR_VARIABLE report)
if(NOT result EQUAL 0 OR report)
  message(FATAL_ERROR "desktop-file-validate: ${report}")
endif()
execute_process(COMMAND ${APPSTREAMCLI} validate --no-net ${PREFIX}/share/metainfo/${app_id}.metainfo.xml
  RESULT_VARIABLE result OUTPUT_VARIABLE report ERROR_VARIABLE report)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "appstreamcli validate: ${report}")
endif()

# The document type, read by the desktop's own tool into the database of the
# scratch tree: *.vlr (in any case) is application/x-vellora, shown with the
# program's icon.
execute_process(COMMAND ${UPDATE_MIME_DATABASE} -V ${PREFIX}/share/mime
  RESULT_VARIABLE result OUTPUT_VARIABLE report ERROR_VARIABLE report)
if(NOT result EQUAL 0 OR report MATCHES "[Ee]rror|[Ww]arning|[Uu]nknown")
  message(FATAL_ERROR "update-mime-database: ${report}")
endif()
file(STRINGS ${PREFIX}/share/mime/globs2 globs REGEX "x-vellora")
file(STRINGS ${PREFIX}/share/mime/icons icons REGEX "x-vellora")
if(NOT globs STREQUAL "50:application/x-vellora:*.vlr" OR NOT icons STREQUAL "application/x-vellora:vellora")
  message(FATAL_ERROR "the document type reads: ${globs} / ${icons}")
endif()
