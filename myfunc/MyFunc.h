// Unit MyFunc: stateless text and number conversions, plane geometry, curve crossings, text
// operations, and the platform seams (code page, executable path, files, Esc key).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "myfunc/GeometryTypes.h"
#include "myfunc/Tolerances.h"

namespace kelvo {

// ---- Text and number conversions -------------------------------------------------------
bool TextToFlag(const std::u16string& s);
std::u16string FlagToText(bool b);
int32_t TextToInt(const std::u16string& s);
std::u16string IntToText(int32_t v);
double TextToReal(const std::u16string& s);
// The same, without the neutral value: nothing when the text is no number.
std::optional<int32_t> IntFromText(const std::u16string& s);
std::optional<double> RealFromText(const std::u16string& s);
std::u16string RealToText(double v);
// The texts of RealToText and IntToText written as plain ASCII into a buffer with room for
// kNumberTextBytes characters; each returns the end of what it wrote.
constexpr std::size_t kNumberTextBytes = 32;
char* WriteRealText(char* out, double v);
char* WriteIntText(char* out, int32_t v);

// ---- Text operations (positions 0-based, lengths in UTF-16 code units) -----------------
int TextLength(const std::u16string& s);
std::u16string TextChar(const std::u16string& s, int i);
int TextPos(const std::u16string& sub, const std::u16string& s);
std::u16string TextFrom(const std::u16string& s, int i);
std::u16string TextMid(const std::u16string& s, int i, int c);
bool IsSingleByteChar(const std::u16string& u);
bool IsSingleByteChar(char16_t u);
std::u16string RemoveBlanks(const std::u16string& s);

// UTF-8 <-> UTF-16 (for literals in tests, paths and the UTF-8 files).
std::u16string FromUtf8(const std::string& s);
std::string ToUtf8(const std::u16string& s);

// ---- Plane geometry primitives ----------------------------------------------------------
void SwapInt(int& a, int& b);
void SwapReal(double& a, double& b);
double RotateX(double x, double y, double cx, double cy, double ang);
double RotateY(double x, double y, double cx, double cy, double ang);
// The same by an angle given as its sine and cosine, for a turn that repeats.
double RotateX(double x, double y, double cx, double cy, double sinA, double cosA);
double RotateY(double x, double y, double cx, double cy, double sinA, double cosA);
void RotatePoint(double x, double y, double cx, double cy, double ang, double& ox, double& oy);
void RotatePointDeg(double x, double y, double cx, double cy, double deg, double& ox, double& oy);
double VectorAngle(double dx, double dy);
double VectorAngleDeg(double dx, double dy);
double Distance(double x1, double y1, double x2, double y2);
double EllipseAngleDeg(double x, double y, double cx, double cy, double r, double f,
                       double tiltDeg);
double EllipseRadius(double x, double y, double cx, double cy, double r, double f, double tilt);
double EllipseRadiusDeg(double x, double y, double cx, double cy, double r, double f,
                        double tiltDeg);
bool SameReal(double a, double b);
bool SamePoint(double x1, double y1, double x2, double y2);
bool SamePointTol(int n, double x1, double y1, double x2, double y2);
double PointLineDistance(double x1, double y1, double x2, double y2, double px, double py);
bool CircleRadius3P(double& r, double x1, double y1, double x2, double y2, double x3, double y3);

// ---- The point of an ellipse at eccentric angle t (radians): (r cos t, r f sin t) from its
// centre, turned by its tilt. RotatePoint turns by a tilt in radians, RotatePointDeg by one in
// degrees with the shortened degree factor; callers convert t with the pi their rule names.
// Not yet turned nor moved: (r cos t, r f sin t).
Point EllipseAxesPoint(double r, double f, double t);
// Moved beside the centre first, then turned about the centre.
Point EllipsePoint(const EllipseRad& e, double t);
Point EllipsePoint(const EllipseDeg& e, double t);
// Turned about the origin first, then moved beside the centre.
Point EllipsePointTurnedAtOrigin(const EllipseRad& e, double t);
Point EllipsePointTurnedAtOrigin(const EllipseDeg& e, double t);

// RGB value red + 256 * green + 65536 * blue, plain integer arithmetic.
int MakeRGB(int r, int g, int b);

// ---- Curve crossings (tilts in radians) --------------------------------------------------
int CrossLineLine(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                  double y4, double& ox, double& oy);
int CrossLineCircle(double x1, double y1, double x2, double y2, double cx, double cy, double r,
                    double& ox1, double& oy1, double& ox2, double& oy2);
int CrossCircleCircle(double cx1, double cy1, double r1, double cx2, double cy2, double r2,
                      double& ox1, double& oy1, double& ox2, double& oy2);
int CrossLineEllipse(double x1, double y1, double x2, double y2, double cx, double cy, double r,
                     double f, double tilt, double& ox1, double& oy1, double& ox2, double& oy2);
// The same crossings as the offset engine's joints take them: two curves that touch within
// touch, a distance in drawing units, give one crossing at the touching point, whatever the grid
// tests say. A line touches a circle when its distance from the centre differs from the radius
// by at most touch (the point: the foot of the perpendicular from the centre); a line touches an
// ellipse when it does so in the ellipse's unit frame, where the ellipse is the circle of radius
// r. Two circles touch when the centre distance differs from the sum or from the difference of
// the radii by at most touch (the point: on the centre line at r1 from the first centre).
int CrossLineEllipseTouching(double x1, double y1, double x2, double y2, double cx, double cy,
                             double r, double f, double tilt, double touch, double& ox1,
                             double& oy1, double& ox2, double& oy2);
int CrossCircleCircleTouching(double cx1, double cy1, double r1, double cx2, double cy2, double r2,
                              double touch, double& ox1, double& oy1, double& ox2, double& oy2);
double EllipseGap(double t, double cxA, double cyA, double rA, double fA, double tiltA, double cxB,
                  double cyB, double rB, double fB, double tiltB);
int CrossEllipseEllipse(double& x1, double& y1, double& x2, double& y2, double& x3, double& y3,
                        double& x4, double& y4, double cx1, double cy1, double r1, double f1,
                        double tilt1, double cx2, double cy2, double r2, double f2, double tilt2);

// ---- Files and platform ------------------------------------------------------------------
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

// ---- Text encodings of the exchange and settings files ----------------------------------
enum class TextEncoding { Ansi, Utf8Bom, Utf16LE, Utf16BE };
// Decodes a whole file: a byte-order mark selects UTF-8 or UTF-16 LE/BE; without one the
// bytes are in the ANSI code page (the system's on Windows, code page 932 elsewhere).
std::u16string DecodeText(const std::string& bytes, TextEncoding& encoding);
// True when every byte is in 1..127: no byte-order mark, and the same characters in the ANSI
// code page (932 included) as in UTF-8, so DecodeText only widens them.
bool IsPlainText(std::string_view bytes);
// Splits at CR LF, lone CR and lone LF; a break at the very end adds no empty line (TextCodec
// test LinesBreakAtCrLfCrAndLfAndAFinalBreakAddsNoLine). Text is a string or a string view,
// of bytes or of UTF-16; fn takes each line as a piece of the same type.
template <typename Text, typename Fn> void ForEachLine(const Text& text, Fn&& fn);
// UTF-8 with the byte-order mark EF BB BF.
std::string EncodeUtf8Bom(const std::u16string& text);
// ANSI code page; characters it cannot represent become "?" (Writer test
// UnrepresentableCharactersBecomeQuestionMarks).
std::string EncodeAnsi(const std::u16string& text);

template <typename Text, typename Fn> void ForEachLine(const Text& text, Fn&& fn) {
    std::size_t start = 0;
    const std::size_t n = text.size();
    for (std::size_t i = 0; i < n; ++i) {
        const auto c = text[i];
        if (c != u'\r' && c != u'\n') continue;
        fn(text.substr(start, i - start));
        if (c == u'\r' && i + 1 < n && text[i + 1] == u'\n') ++i;
        start = i + 1;
    }
    if (start < n) fn(text.substr(start));
}

} // namespace kelvo
