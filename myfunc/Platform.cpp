// Platform seams: files, the executable's path and the Esc key.
#include <filesystem>
#include <fstream>
#include <iterator>

#include "myfunc/MyFunc.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace kelvo {

namespace {

std::filesystem::path ToPath(const std::u16string& fn) {
#ifdef _WIN32
    return std::filesystem::path(std::wstring(fn.begin(), fn.end()));
#else
    return std::filesystem::path(ToUtf8(fn));
#endif
}

bool escPressedForTest = false;

} // namespace

bool FileFound(const std::u16string& fn) {
    if (fn.empty()) return false;
    std::error_code ec;
    const auto status = std::filesystem::status(ToPath(fn), ec);
    return !ec && std::filesystem::exists(status) && !std::filesystem::is_directory(status);
}

bool RemoveFile(const std::u16string& fn) {
    if (!FileFound(fn)) return false;
    std::error_code ec;
    return std::filesystem::remove(ToPath(fn), ec) && !ec;
}

bool ReadFileBytes(const std::u16string& fn, std::string& bytes) {
    std::ifstream in(ToPath(fn), std::ios::binary | std::ios::ate);
    if (!in) return false;
    // One read of the size the file has; a file that is not seekable is read to its end.
    const std::streamoff size = in.tellg();
    if (size < 0) {
        in.clear();
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        return !in.bad();
    }
    in.seekg(0);
    bytes.resize(static_cast<std::size_t>(size));
    in.read(bytes.data(), size);
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return !in.bad();
}

bool ReplaceFileAtomically(const std::u16string& fn, const std::string& bytes) {
    return ReplaceFileAtomically(fn, std::vector<std::string_view>{bytes});
}

bool ReplaceFileAtomically(const std::u16string& fn, const std::vector<std::string_view>& pieces) {
    const std::u16string temp = fn + u".kelvo-tmp";
    {
        std::ofstream out(ToPath(temp), std::ios::binary | std::ios::trunc);
        if (!out) return false;
        for (const std::string_view piece : pieces) {
            out.write(piece.data(), static_cast<std::streamsize>(piece.size()));
        }
        out.close();
        if (!out) {
            RemoveFile(temp);
            return false;
        }
    }
#ifdef _WIN32
    const std::wstring from(temp.begin(), temp.end());
    const std::wstring to(fn.begin(), fn.end());
    const bool renamed = MoveFileExW(from.c_str(), to.c_str(),
                                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
#else
    std::error_code ec;
    std::filesystem::rename(ToPath(temp), ToPath(fn), ec);
    const bool renamed = !ec;
#endif
    if (!renamed) RemoveFile(temp);
    return renamed;
}

std::u16string ExecutablePath() {
#ifdef _WIN32
    std::wstring buf(MAX_PATH, L'\0');
    for (;;) {
        const DWORD len = GetModuleFileNameW(nullptr, buf.data(), static_cast<DWORD>(buf.size()));
        if (len < buf.size()) {
            buf.resize(len);
            break;
        }
        buf.resize(buf.size() * 2);
    }
    return std::u16string(buf.begin(), buf.end());
#else
    std::error_code ec;
    const auto p = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::u16string() : FromUtf8(p.string());
#endif
}

bool EscPressed() {
#ifdef _WIN32
    return (GetAsyncKeyState(VK_ESCAPE) & 0x8000) != 0;
#else
    return escPressedForTest;
#endif
}

void SetEscPressedForTest(bool pressed) { escPressedForTest = pressed; }

} // namespace kelvo
