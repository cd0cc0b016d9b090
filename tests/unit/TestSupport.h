// Small helpers shared by the unit tests: a temporary folder per test, whole-file reads and
// writes, and the answer lines a TJGdata has collected.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "exchange/JwwGaibu.h"

namespace kelvo::test {

namespace fs = std::filesystem;

// A fresh folder named after the running test, removed with everything in it at the end. The
// '/' in the names of parameterised tests would make folders within folders, of which only the
// innermost would go: it becomes '-'.
class TempFolder {
  public:
    explicit TempFolder(const std::string& prefix = "kelvo") {
        const auto* unit = ::testing::UnitTest::GetInstance();
        std::string name = prefix + "-" + std::to_string(unit->random_seed()) + "-" +
                           unit->current_test_info()->test_suite_name() + "-" +
                           unit->current_test_info()->name();
        std::replace(name.begin(), name.end(), '/', '-');
        path_ = fs::temp_directory_path() / name;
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

// The ways a write can fail: no space at all, a disk that fills up part way (the seam), the
// kernel's own "no space" (the temporary file leads to /dev/full), a read-only target file,
// and a read-only folder.
enum class WriteFailure { NoSpace, DiskFullPartWay, KernelNoSpace, ReadOnlyFile, ReadOnlyFolder };

inline std::string WriteFailureName(const ::testing::TestParamInfo<WriteFailure>& info) {
    static const char* const kNames[] = {"NoSpace", "DiskFullPartWay", "KernelNoSpace",
                                         "ReadOnlyFile", "ReadOnlyFolder"};
    return kNames[static_cast<int>(info.param)];
}

inline const WriteFailure kWriteFailures[] = {
    WriteFailure::NoSpace, WriteFailure::DiskFullPartWay, WriteFailure::KernelNoSpace,
    WriteFailure::ReadOnlyFile, WriteFailure::ReadOnlyFolder};

// Makes the next write of target fail in the given way while it lives; skipReason tells
// why that way cannot be provoked here (root writes into read-only folders).
class ProvokedWriteFailure {
  public:
    ProvokedWriteFailure(WriteFailure kind, const fs::path& target) : target_(target) {
        switch (kind) {
        case WriteFailure::NoSpace:
            LimitWritesForTest(0);
            break;
        case WriteFailure::DiskFullPartWay:
            LimitWritesForTest(8);
            break;
        case WriteFailure::KernelNoSpace:
            if (!fs::exists("/dev/full"))
                skipReason = "no /dev/full";
            else
                fs::create_symlink("/dev/full", target.string() + ".kelvo-tmp");
            break;
        case WriteFailure::ReadOnlyFile:
            fs::permissions(
                target, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                fs::perm_options::remove);
            break;
        case WriteFailure::ReadOnlyFolder:
            if (::geteuid() == 0)
                skipReason = "root writes into read-only folders";
            else
                fs::permissions(target.parent_path(), fs::perms::owner_write,
                                fs::perm_options::remove);
            break;
        }
    }
    ~ProvokedWriteFailure() {
        LimitWritesForTest(std::nullopt);
        fs::permissions(target_.parent_path(), fs::perms::owner_write, fs::perm_options::add);
        std::error_code ec;
        fs::remove(target_.string() + ".kelvo-tmp", ec);
    }
    ProvokedWriteFailure(const ProvokedWriteFailure&) = delete;
    ProvokedWriteFailure& operator=(const ProvokedWriteFailure&) = delete;

    std::string skipReason;

  private:
    fs::path target_;
};

using Lines = std::vector<std::string>;

// The lines written since the last call, as UTF-8; the attribute state is kept.
inline Lines Take(TJGdata& jg) {
    Lines out;
    for (const std::u16string& line : jg.t_Mem.Lines()) out.push_back(ToUtf8(line));
    jg.StopJwwGaibu();
    return out;
}

} // namespace kelvo::test
