# Source lists are globbed per folder so that adding a file needs no edit of a
# CMakeLists.txt; CONFIGURE_DEPENDS re-globs on every build.

# vigilor_glob_sources(<out-var> <dir>...): every .cpp/.c under the folders.
function(vigilor_glob_sources out)
  set(result)
  foreach(dir ${ARGN})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS
         ${dir}/*.cpp ${dir}/*.c)
    list(APPEND result ${found})
  endforeach()
  set(${out} ${result} PARENT_SCOPE)
endfunction()

# vigilor_add_test_dir(<dir> <name> <libs>...): one test executable for every
# .cpp under <dir>, registered with ctest per test case.
function(vigilor_add_test_dir dir name)
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  target_link_libraries(${name} PRIVATE ${ARGN} GTest::gtest GTest::gtest_main GTest::gmock)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/tests)
  target_compile_definitions(${name} PRIVATE
    VIGILOR_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    VIGILOR_BINARY_DIR="${CMAKE_BINARY_DIR}")
  gtest_discover_tests(${name}
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
    PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy"
    DISCOVERY_TIMEOUT 60)
endfunction()
