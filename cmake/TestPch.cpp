// The source the tests' precompiled header is made with (cmake/TestPch.cmake).
