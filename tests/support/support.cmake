# The sources of the test support of the platform and game layers, for the Linux tests
# (tests/CMakeLists.txt) and the Windows ones (tests/windows/CMakeLists.txt).
set(RAKO_TEST_SUPPORT_SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_main.cpp ${CMAKE_CURRENT_LIST_DIR}/fixtures.cpp
    ${CMAKE_CURRENT_LIST_DIR}/pictures.cpp ${CMAKE_CURRENT_LIST_DIR}/wav.cpp)
set(RAKO_GAME_TEST_SUPPORT_SOURCES ${CMAKE_CURRENT_LIST_DIR}/program_dir.cpp
    ${CMAKE_CURRENT_LIST_DIR}/fresh_record.cpp)
