tarvik_fuzzer(import import.cpp tarvik_project)
