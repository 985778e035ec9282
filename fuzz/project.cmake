tarvik_fuzzer(project project.cpp tarvik_project)
