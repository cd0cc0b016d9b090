// Small helpers shared by the unit tests: a temporary folder per test, whole-file reads and
// writes, and the answer lines a TJGdata has collected.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "exchange/JwwGaibu.h"

namespace kelvo::test {

namespace fs = std::filesystem;

// A fresh folder named after the running test, removed with everything in it at the end.
class TempFolder {
  public:
    explicit TempFolder(const std::string& prefix = "kelvo") {
        const auto* unit = ::testing::UnitTest::GetInstance();
        path_ = fs::temp_directory_path() / (prefix + "-" + std::to_string(unit->random_seed()) +
                                             "-" + unit->current_test_info()->test_suite_name() +
                                             "-" + unit->current_test_info()->name());
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~TempFolder() { fs::remove_all(path_); }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    fs::path Path(const std::string& name) const { return path_ / name; }
    // The same path as kelvo's own file functions take it.
    std::u16string File(const std::string& name) const { return FromUtf8(Path(name).string()); }

  private:
    fs::path path_;
};

inline std::string ReadBytes(const fs::path& p) {
    std::string bytes;
    ReadFileBytes(FromUtf8(p.string()), bytes);
    return bytes;
}

inline void WriteBytes(const fs::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary) << bytes;
}

using Lines = std::vector<std::string>;

// The lines written since the last call, as UTF-8; the attribute state is kept.
inline Lines Take(TJGdata& jg) {
    Lines out;
    for (const std::u16string& line : jg.t_Mem.Lines()) out.push_back(ToUtf8(line));
    jg.StopJwwGaibu();
    return out;
}

} // namespace kelvo::test
