# stage_page.cmake -- writes the page's index.html, sw.js and manifest once the module is linked: the files' sizes for the progress bar, and the offline cache named by their content
#
#   cmake -DOUT=<page folder> -DSOURCE=<platform/web> -DTITLE_FILES=<names> -DLATE_FIRST=<names>
#         -DLATE_FILES=<names> -DOTHER_FILES=<names> -DTHEME=<#rrggbb> -P stage_page.cmake
#
# Names are paths inside OUT, separated by commas: TITLE_FILES the ones the title waits for (the
# module's script and code, then the files it reads for the title), LATE_FIRST those fetched as
# soon as the title is up (the game's pictures), LATE_FILES those fetched after them (sounds),
# OTHER_FILES the rest the page may ask for (icons).
foreach(variable OUT SOURCE TITLE_FILES LATE_FIRST LATE_FILES OTHER_FILES THEME)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "stage_page.cmake: ${variable} is not given")
  endif()
endforeach()
string(REPLACE "," ";" title_files "${TITLE_FILES}")
string(REPLACE "," ";" late_first "${LATE_FIRST}")
string(REPLACE "," ";" late_files "${LATE_FILES}")
string(REPLACE "," ";" other_files "${OTHER_FILES}")

file(READ ${SOURCE}/manifest.webmanifest manifest)
string(REPLACE "@PUNYURA_THEME_COLOUR@" "${THEME}" manifest "${manifest}")
file(WRITE ${OUT}/manifest.webmanifest "${manifest}")

# The build's name: every file a player downloads, and the page's and worker's own sources.
set(digests "")
foreach(name IN LISTS title_files late_first late_files other_files)
  file(SHA256 ${OUT}/${name} digest)
  string(APPEND digests "${name} ${digest}\n")
endforeach()
foreach(source index.html sw.js manifest.webmanifest)
  file(SHA256 ${SOURCE}/${source} digest)
  string(APPEND digests "${source} ${digest}\n")
endforeach()
string(APPEND digests "theme ${THEME}\n")
string(SHA256 version "${digests}")
string(SUBSTRING ${version} 0 16 version)

# The title's files that compress, beside them gzipped: a page that can unpack them itself fetches
# those, whatever the server, and the title comes a third sooner.
set(sizes "")
set(packed "")
set(packed_names "")
foreach(name IN LISTS title_files)
  file(SIZE ${OUT}/${name} size)
  if(sizes)
    string(APPEND sizes ", ")
  endif()
  string(APPEND sizes "\"${name}\": ${size}")
  if(name MATCHES "\\.(js|wasm|ttf)$")
    file(ARCHIVE_CREATE OUTPUT ${OUT}/${name}.gz PATHS ${OUT}/${name} FORMAT raw COMPRESSION GZip COMPRESSION_LEVEL 9)
    file(SIZE ${OUT}/${name}.gz size)
    if(packed)
      string(APPEND packed ", ")
    endif()
    string(APPEND packed "\"${name}\": ${size}")
    list(APPEND packed_names ${name}.gz)
  endif()
endforeach()
# A JSON array of the names of a list.
function(json_names list out)
  set(json "")
  foreach(name IN LISTS ${list})
    if(json)
      string(APPEND json ", ")
    endif()
    string(APPEND json "\"${name}\"")
  endforeach()
  set(${out} "[${json}]" PARENT_SCOPE)
endfunction()
json_names(late_first first)
json_names(late_files rest)
file(READ ${SOURCE}/index.html page)
string(REPLACE "@PUNYURA_PAGE_BUILD@" "{\"version\": \"${version}\", \"files\": {${sizes}}, \"gzipped\": {${packed}}, \"late\": [${first}, ${rest}]}" page "${page}")
string(REPLACE "@PUNYURA_THEME_COLOUR@" "${THEME}" page "${page}")
file(WRITE ${OUT}/index.html "${page}")

set(cached "\"./\", \"manifest.webmanifest\"")
foreach(name IN LISTS title_files packed_names late_first late_files other_files)
  string(APPEND cached ", \"${name}\"")
endforeach()
file(READ ${SOURCE}/sw.js worker)
string(REPLACE "@PUNYURA_CACHE@" "punyura-${version}" worker "${worker}")
string(REPLACE "@PUNYURA_FILES@" "[${cached}]" worker "${worker}")
file(WRITE ${OUT}/sw.js "${worker}")
message(STATUS "the page's build ${version}: ${sizes}")
