# Fuzz targets for the Dark Forces import and FixUp files.
dw_add_fuzzer(fuzz_lev SOURCES ${CMAKE_CURRENT_LIST_DIR}/fuzz_lev.cpp LIBS dw_levelio)
dw_add_fuzzer(fuzz_fixup SOURCES ${CMAKE_CURRENT_LIST_DIR}/fuzz_fixup.cpp LIBS dw_levelio)
