tarvik_fuzzer(bmp bmp.cpp tarvik_project)
