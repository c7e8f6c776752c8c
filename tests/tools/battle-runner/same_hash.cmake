# cmake -DRUNNER=<this build's vigilor-battle> -DSTAGE=<n> -P same_hash.cmake
# Plays stage STAGE with this build's battle runner and with the runner named
# in the environment's VIGILOR_OTHER_BATTLE_RUNNER (scripts/test.sh builds one
# with clang) and fails unless both end on the same "hash <hex>" line: a
# battle must compute the same on every compiler. Without that variable the
# test is skipped.
set(other "$ENV{VIGILOR_OTHER_BATTLE_RUNNER}")
if(other STREQUAL "")
  message("skipped: no other build's battle runner (VIGILOR_OTHER_BATTLE_RUNNER; scripts/test.sh sets it)")
  return()
endif()
if(NOT EXISTS "${other}")
  message(FATAL_ERROR "VIGILOR_OTHER_BATTLE_RUNNER names ${other}, which does not exist")
endif()

function(battle_hash runner out)
  execute_process(COMMAND "${runner}" --stage ${STAGE} OUTPUT_VARIABLE text ERROR_VARIABLE errors
                  RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${runner} --stage ${STAGE} exited ${status}:\n${text}${errors}")
  endif()
  if(NOT text MATCHES "\nhash ([0-9a-f]+)\n$")
    message(FATAL_ERROR "${runner} --stage ${STAGE} printed no hash line last:\n${text}")
  endif()
  set(${out} "${CMAKE_MATCH_1}" PARENT_SCOPE)
endfunction()

battle_hash("${RUNNER}" mine)
battle_hash("${other}" theirs)
if(NOT mine STREQUAL theirs)
  message(FATAL_ERROR "stage ${STAGE}: hash ${mine} from ${RUNNER}, ${theirs} from ${other}")
endif()
message("stage ${STAGE}: hash ${mine} from both builds")
