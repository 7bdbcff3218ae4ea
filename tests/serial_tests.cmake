# Read by ctest after the discovered tests: properties of single tests.
set_tests_properties(RealInputMethod.TypedKoreanArrivesAsTyped PROPERTIES RUN_SERIAL TRUE)
