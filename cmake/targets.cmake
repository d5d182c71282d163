# One target per folder, made of the files that lie in it.

# vexa_add_folders(PARENT [FOLDER...]) adds the subfolders that have a CMakeLists.txt.
function(vexa_add_folders parent)
    set(folders ${ARGN})
    if(NOT folders)
        set(folders "*")
    endif()
    list(TRANSFORM folders REPLACE ".+" "${PROJECT_SOURCE_DIR}/${parent}/\\0/CMakeLists.txt")
    file(GLOB lists CONFIGURE_DEPENDS ${folders})
    foreach(list IN LISTS lists)
        cmake_path(GET list PARENT_PATH folder)
        add_subdirectory(${folder})
    endforeach()
endfunction()

# vexa_library(NAME [LIBRARY...]) is a folder of the add-in or of the workbench.
function(vexa_library name)
    file(GLOB sources CONFIGURE_DEPENDS *.cpp *.h)
    file(GLOB forms CONFIGURE_DEPENDS *.ui)
    file(GLOB icons CONFIGURE_DEPENDS icons/*.svg)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARGN})
    if(forms)
        qt_wrap_ui(form_headers ${forms})
        target_sources(${name} PRIVATE ${form_headers})
        target_include_directories(${name} SYSTEM PRIVATE ${CMAKE_CURRENT_BINARY_DIR})
    endif()
    if(icons)
        qt_add_resources(${name} ${name}_icons PREFIX / BASE ${CMAKE_CURRENT_SOURCE_DIR} FILES ${icons})
    endif()
endfunction()

# vexa_test(NAME [LIBRARY...]) is the program test_NAME. Where it skipped tests and none failed, ctest
# reports it as skipped (the status 77 of tests/main).
function(vexa_test name)
    file(GLOB sources CONFIGURE_DEPENDS *.cpp *.h)
    add_executable(test_${name} ${sources})
    target_link_libraries(test_${name} PRIVATE ${ARGN} GTest::gmock test_main)
    add_test(NAME ${name} COMMAND test_${name} --gtest_brief=1)
    set_tests_properties(${name} PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen TIMEOUT 1200
                                            SKIP_RETURN_CODE 77)
endfunction()

# vexa_benchmark(NAME [LIBRARY...]) is the program bench_NAME.
function(vexa_benchmark name)
    file(GLOB sources CONFIGURE_DEPENDS *.cpp *.h)
    add_executable(bench_${name} ${sources})
    target_link_libraries(bench_${name} PRIVATE ${ARGN} benchmark::benchmark)
endfunction()
