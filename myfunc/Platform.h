// Platform seams: files, the executable's path, the Esc key and threads for jobs.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelvo {

bool FileFound(const std::u16string& fn);
// Deletes the file; false when there is none, it is read-only or the deletion failed.
bool RemoveFile(const std::u16string& fn);
// Reads the whole file; false when it cannot be opened or read.
bool ReadFileBytes(const std::u16string& fn, std::string& bytes);
// Writes bytes to a temporary file beside fn and renames it over fn, so that fn holds either
// its old content or the whole new one. False (and no temporary file left) on any failure;
// a read-only fn is never replaced.
bool ReplaceFileAtomically(const std::u16string& fn, const std::string& bytes);
// The same with the bytes given in pieces, written one after the other.
bool ReplaceFileAtomically(const std::u16string& fn, const std::vector<std::string_view>& pieces);
// Test seam of a full disk: every new file takes at most this many bytes, the write of the
// rest fails; nullopt lifts the limit.
void LimitWritesForTest(std::optional<std::size_t> bytesPerFile);
// Full path of the running executable (the module path on Windows, /proc/self/exe elsewhere).
std::u16string ExecutablePath();
// True while the Esc key is held down (Windows); elsewhere the state of a test seam.
bool EscPressed();
void SetEscPressedForTest(bool pressed);
// Runs job(i, worker) once for every i in 0..count-1, spread over the calling thread and up to
// one more thread per further processor (at least one more, at most count in all); worker
// (0, 1, ...) tells which thread runs the job, for scratch space kept per thread. Returns when
// all are done; an exception of a job is thrown again here.
void RunJobs(int count, const std::function<void(int job, int worker)>& job);
// Test seam: at most this many threads for RunJobs; nullopt lifts the limit.
void LimitThreadsForTest(std::optional<int> threads);

} // namespace kelvo
