# Small helpers so each folder's CMakeLists stays a few lines and new files need no edits.

# qh_library(<target> [DEPS <targets>...])
# A static library of every .cpp in the calling folder (not its sub-folders).
function(qh_library target)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(sources)
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${target} PUBLIC ${ARG_DEPS})
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${target} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# qh_tests(<target> [QT] [LABELS <labels>...] [DEPS <targets>...])
# One GoogleTest executable of every .cpp in the calling folder; each test case is a CTest test.
# QT tests get a QApplication on the offscreen platform.
include(GoogleTest)
function(qh_tests target)
  cmake_parse_arguments(ARG "QT" "" "LABELS;DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${target} ${sources})
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/tests)
  target_compile_definitions(${target} PRIVATE
    QH_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    QH_BINARY_DIR="${PROJECT_BINARY_DIR}")
  if(ARG_QT)
    target_link_libraries(${target} PRIVATE qh_test_support_qt ${ARG_DEPS} GTest::gtest GTest::gmock)
  else()
    target_link_libraries(${target} PRIVATE qh_test_support ${ARG_DEPS} GTest::gtest_main GTest::gmock)
  endif()
  gtest_discover_tests(${target}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    PROPERTIES LABELS "${ARG_LABELS}" ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8")
endfunction()
