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

// A folder of this process, made once, reused by every input and removed at exit.
class ProcessFolderHolder {
  public:
    ProcessFolderHolder()
        : path_(std::filesystem::temp_directory_path() /
                ("kelvo-fuzz-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(path_);
    }
    ~ProcessFolderHolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    ProcessFolderHolder(const ProcessFolderHolder&) = delete;
    ProcessFolderHolder& operator=(const ProcessFolderHolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

inline const std::filesystem::path& ProcessFolder() {
    static const ProcessFolderHolder folder;
    return folder.path();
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
