// Helpers shared by the fuzz targets: a private folder for file round trips, a failure that
// libFuzzer reports with the input, and the check that an answer holds only finite numbers.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "myfunc/MyFunc.h"

namespace kelvo::fuzz {

// A folder of this process, made once and reused by every input.
inline const std::filesystem::path& ProcessFolder() {
    static const std::filesystem::path dir = [] {
        const auto p =
            std::filesystem::temp_directory_path() / ("kelvo-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(p);
        return p;
    }();
    return dir;
}

inline std::u16string FileIn(const char* name) {
    return FromUtf8((ProcessFolder() / name).string());
}

// Ends the run as a crash, so that libFuzzer saves the input.
[[noreturn]] inline void Fail(const char* what) {
    std::fprintf(stderr, "fuzz check failed: %s\n", what);
    std::abort();
}

inline void Check(bool ok, const char* what) {
    if (!ok) Fail(what);
}

} // namespace kelvo::fuzz
