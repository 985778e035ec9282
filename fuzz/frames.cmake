tarvik_fuzzer(frames frames.cpp tarvik_device)
