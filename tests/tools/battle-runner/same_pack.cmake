# cmake -DPACK=<this build's Resources> -P same_pack.cmake
# The asset pack drawn by the other compiler's build (the build of the runner
# named in VIGILOR_OTHER_BATTLE_RUNNER, whose pack lies at its build's
# Resources/) must be this build's to the byte: the generator draws from fixed
# seeds, and the battle and the goldens rely on the same pictures everywhere.
# Without that variable the test is skipped.
set(other "$ENV{VIGILOR_OTHER_BATTLE_RUNNER}")
if(other STREQUAL "")
  message("skipped: no other build's battle runner (VIGILOR_OTHER_BATTLE_RUNNER; scripts/test.sh sets it)")
  return()
endif()
get_filename_component(other_build "${other}" DIRECTORY)
get_filename_component(other_build "${other_build}/../.." ABSOLUTE)
set(other_pack "${other_build}/Resources")
if(NOT IS_DIRECTORY "${other_pack}")
  message(FATAL_ERROR "the other build has no asset pack at ${other_pack}")
endif()

file(GLOB_RECURSE mine RELATIVE "${PACK}" "${PACK}/*")
file(GLOB_RECURSE theirs RELATIVE "${other_pack}" "${other_pack}/*")
# The fonts are Debian's files copied under the game's names, not drawn, and
# the other build may have made only what its battle runner needs.
list(FILTER mine EXCLUDE REGEX "^font/")
list(FILTER theirs EXCLUDE REGEX "^font/")
list(SORT mine)
list(SORT theirs)
if(NOT mine STREQUAL theirs)
  set(only_mine ${mine})
  list(REMOVE_ITEM only_mine ${theirs})
  set(only_theirs ${theirs})
  list(REMOVE_ITEM only_theirs ${mine})
  message(FATAL_ERROR "the packs hold other files: only here: ${only_mine}; only there: ${only_theirs}")
endif()
set(differ "")
foreach(f IN LISTS mine)
  file(SHA256 "${PACK}/${f}" a)
  file(SHA256 "${other_pack}/${f}" b)
  if(NOT a STREQUAL b)
    list(APPEND differ "${f}")
  endif()
endforeach()
if(differ)
  list(LENGTH differ n)
  message(FATAL_ERROR "${n} file(s) of the pack differ between the builds: ${differ}")
endif()
list(LENGTH mine n)
message("${n} files of the pack the same in both builds")
