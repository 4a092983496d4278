# Installs the open-source SWF player into the program folder and packs its run-time files
# as the Flash control file ocx/Flash.ocx (a resource package a card can carry).
# -DSRC=<folder of package.json and package-lock.json> -DDST=<program folder>
# -DNPM=<npm or empty> -DTOOL=<lyrabell-tool> -DWORK=<scratch folder>
# npm ci runs only when the installed files do not match the committed lock file, so a rerun
# without network keeps working; without npm or network the programs show still pictures.
set(flash ${DST}/flash)
set(player ${flash}/node_modules/@ruffle-rs/ruffle)
file(MAKE_DIRECTORY ${flash})
file(COPY_FILE ${SRC}/package.json ${flash}/package.json ONLY_IF_DIFFERENT)
file(COPY_FILE ${SRC}/package-lock.json ${flash}/package-lock.json ONLY_IF_DIFFERENT)
file(SHA256 ${SRC}/package-lock.json want)

set(stamp ${flash}/node_modules/.lyrabell-lock)
set(have "")
if(EXISTS ${stamp} AND EXISTS ${player}/ruffle.js)
  file(READ ${stamp} have)
endif()
if(NOT have STREQUAL want)
  if(NOT NPM)
    message(WARNING "npm is missing (scripts/install-deps installs it): Flash pictures will be still pictures")
    return()
  endif()
  execute_process(COMMAND ${NPM} ci --ignore-scripts --no-audit --no-fund --prefer-offline
                  WORKING_DIRECTORY ${flash} RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0 OR NOT EXISTS ${player}/ruffle.js)
    message(WARNING "npm ci of the SWF player failed: Flash pictures will be still pictures")
    return()
  endif()
  file(WRITE ${stamp} ${want})
endif()

set(ocx ${DST}/ocx/Flash.ocx)
set(packed_stamp ${DST}/ocx/.Flash.ocx.lock)
set(packed "")
if(EXISTS ${ocx} AND EXISTS ${packed_stamp})
  file(READ ${packed_stamp} packed)
endif()
if(packed STREQUAL want)
  return()
endif()
# What the player loads at run time: ruffle.js, its core scripts and WebAssembly, and the
# licences that go with them.
set(stage ${WORK}/Flash)
file(REMOVE_RECURSE ${stage})
file(MAKE_DIRECTORY ${stage})
file(GLOB runtime ${player}/ruffle.js ${player}/core.ruffle.*.js ${player}/*.wasm
     ${player}/LICENSE* ${player}/package.json)
list(FILTER runtime EXCLUDE REGEX "\\.map$")
file(COPY ${runtime} DESTINATION ${stage})
execute_process(COMMAND ${TOOL} pack ${stage} RESULT_VARIABLE rc OUTPUT_VARIABLE out
                OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "Packing the SWF player into Flash.ocx failed: ${out}")
endif()
file(MAKE_DIRECTORY ${DST}/ocx)
file(RENAME ${out} ${ocx})
file(WRITE ${packed_stamp} ${want})
