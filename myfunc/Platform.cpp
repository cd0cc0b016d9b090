// Platform seams: files, the executable's path, the Esc key and threads for jobs.
#include <algorithm>
#include <atomic>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

#include "myfunc/Platform.h"
#include "myfunc/TextCodec.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <unistd.h>

#include <thread>
#endif

namespace kelvo {

namespace {

// On Windows the name's 16-bit units are copied one by one into wide characters; elsewhere the
// path is built from the name's UTF-8 form. The functions below go through this conversion for
// their standard library file calls.
std::filesystem::path ToPath(const std::u16string& fn) {
#ifdef _WIN32
    return std::filesystem::path(std::wstring(fn.begin(), fn.end()));
#else
    return std::filesystem::path(ToUtf8(fn));
#endif
}

bool escPressedForTest = false;
std::optional<std::size_t> writeLimitForTest;
std::optional<int> threadLimitForTest;

// The standard library may answer 0 when it cannot tell the number; RunJobs raises the result to
// at least 2, so 0 does no harm.
int ProcessorCount() {
#ifdef _WIN32
    SYSTEM_INFO info;
    GetSystemInfo(&info);
    return static_cast<int>(info.dwNumberOfProcessors);
#else
    return static_cast<int>(std::thread::hardware_concurrency());
#endif
}

// The jobs of one RunJobs call, taken in turn by its threads.
struct JobQueue {
    int count = 0;
    const std::function<void(int, int)>* job = nullptr;
    std::atomic<int> next{0};
    std::atomic<bool> failed{false};
    std::exception_ptr error; // the first exception, written by the thread that set failed

    // Each fetch of next claims one index, so no two threads run the same job. After a failure,
    // jobs already running finish, but those not yet begun are dropped.
    void Work(int worker) {
        for (int i = next++; i < count; i = next++) {
            if (failed) return;
            try {
                (*job)(i, worker);
            } catch (...) {
                // Only the thread whose exchange finds false stores its exception, so error has a
                // single writer; later exceptions are discarded. Nothing may escape from here, as
                // an exception leaving a thread's function would end the program.
                if (!failed.exchange(true)) error = std::current_exception();
                return;
            }
        }
    }
};

#ifdef _WIN32
struct WorkerStart {
    JobQueue* queue;
    int worker;
};

DWORD WINAPI RunWorker(LPVOID start) {
    const WorkerStart* s = static_cast<const WorkerStart*>(start);
    s->queue->Work(s->worker);
    return 0;
}
#endif

// A file whose write permission is off (the read-only attribute on Windows). Such a file is
// neither replaced nor removed, on every platform alike (RunMode test
// LeavesNoHalfAnswerAndSaysSo, Dialog test
// OkWithAReadOnlySettingsFileShowsAMessageAndKeepsTheFile).
bool IsReadOnlyFile(const std::filesystem::path& p) {
    using std::filesystem::perms;
    std::error_code ec;
    const auto status = std::filesystem::status(p, ec);
    // A missing file or a failed query counts as not read-only, which lets ReplaceFileAtomically
    // create a file that does not exist yet.
    if (ec || !std::filesystem::is_regular_file(status)) return false;
    return (status.permissions() &
            (perms::owner_write | perms::group_write | perms::others_write)) == perms::none;
}

// Writes the pieces one after the other to a new file; false when it cannot be created or
// not all of them was written (the test seam's limit counts the whole file).
bool WriteNewFile(const std::filesystem::path& p, const std::vector<std::string_view>& pieces) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    // The room left is shared by the pieces: with a limit of 10 and pieces of 6 and 8 bytes, 6 and
    // then 4 bytes are written, and the result is false.
    std::size_t room = writeLimitForTest.value_or(SIZE_MAX);
    bool whole = true;
    for (const std::string_view piece : pieces) {
        const std::size_t taken = std::min(piece.size(), room);
        out.write(piece.data(), static_cast<std::streamsize>(taken));
        room -= taken;
        if (taken < piece.size()) {
            whole = false;
            break;
        }
    }
    // Closing flushes the buffered bytes, so a write error that shows only now still reaches the
    // stream state tested next.
    out.close();
    return out && whole;
}

} // namespace

bool FileFound(const std::u16string& fn) {
    if (fn.empty()) return false;
    std::error_code ec;
    const auto status = std::filesystem::status(ToPath(fn), ec);
    // A directory counts as not found, so RemoveFile never deletes one.
    return !ec && std::filesystem::exists(status) && !std::filesystem::is_directory(status);
}

bool RemoveFile(const std::u16string& fn) {
    if (!FileFound(fn) || IsReadOnlyFile(ToPath(fn))) return false;
    std::error_code ec;
    return std::filesystem::remove(ToPath(fn), ec) && !ec;
}

bool ReadFileBytes(const std::u16string& fn, std::string& bytes) {
    // Opened at its end, so that the position read below is the file's size.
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
    // Cuts bytes to what was really read, in case the file became shorter after its size was
    // taken; such a short read still counts as success.
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return !in.bad();
}

bool ReplaceFileAtomically(const std::u16string& fn, const std::string& bytes) {
    return ReplaceFileAtomically(fn, std::vector<std::string_view>{bytes});
}

bool ReplaceFileAtomically(const std::u16string& fn, const std::vector<std::string_view>& pieces) {
    // Tested before anything is written, so a refusal leaves no temporary file.
    if (IsReadOnlyFile(ToPath(fn))) return false;
    const std::u16string temp = fn + u".kelvo-tmp";
    if (!WriteNewFile(ToPath(temp), pieces)) {
        RemoveFile(temp);
        return false;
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
        // A path that does not fit fills the whole buffer, so the buffer doubles (260, 520, ...)
        // until the length is smaller. A failed call gives length 0 and thus an empty path.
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
    // The high bit tells that the key is down at this moment; the other bits are ignored.
    return (GetAsyncKeyState(VK_ESCAPE) & 0x8000) != 0;
#else
    return escPressedForTest;
#endif
}

void SetEscPressedForTest(bool pressed) { escPressedForTest = pressed; }

void RunJobs(int count, const std::function<void(int, int)>& job) {
    JobQueue queue;
    queue.count = count;
    queue.job = &job;
    // With 10 jobs, 8 processors and no test limit this is 8: the caller and 7 helpers. With a
    // count of 0 no helper starts and Work returns at once.
    const int threads =
        std::min({count, std::max(2, ProcessorCount()), threadLimitForTest.value_or(count)});
    // A thread that cannot be started leaves its share to the others.
#ifdef _WIN32
    std::vector<WorkerStart> starts;
    // The threads keep pointers into starts, so it must never reallocate while they run.
    starts.reserve(static_cast<std::size_t>(std::max(threads, 1)));
    std::vector<HANDLE> helpers;
    for (int w = 1; w < threads; ++w) {
        starts.push_back(WorkerStart{&queue, w});
        if (HANDLE h = CreateThread(nullptr, 0, RunWorker, &starts.back(), 0, nullptr)) {
            helpers.push_back(h);
        }
    }
    queue.Work(0);
    // The helpers use queue and starts on this stack frame, so all must end before the function
    // returns or throws.
    for (HANDLE h : helpers) {
        WaitForSingleObject(h, INFINITE);
        CloseHandle(h);
    }
#else
    std::vector<std::thread> helpers;
    for (int w = 1; w < threads; ++w) {
        try {
            // The worker number is captured by value because w changes while the thread runs.
            helpers.emplace_back([&queue, w] { queue.Work(w); });
        } catch (const std::system_error&) {
            break;
        }
    }
    queue.Work(0);
    for (std::thread& t : helpers) t.join();
#endif
    // Read only after all helpers have ended, so error can no longer change.
    if (queue.error) std::rethrow_exception(queue.error);
}

void LimitThreadsForTest(std::optional<int> threads) { threadLimitForTest = threads; }

void LimitWritesForTest(std::optional<std::size_t> bytesPerFile) {
    writeLimitForTest = bytesPerFile;
}

} // namespace kelvo
