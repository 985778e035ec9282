tarvik_fuzzer(ini ini.cpp tarvik_settings tarvik_language)
