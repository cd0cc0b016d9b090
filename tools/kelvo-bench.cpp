// kelvo's benchmark: times reading a large selection and offsetting it with ten rows.
//
//   kelvo-bench [elements] [runs]
//
// The selection is one open chain of `elements` pieces, alternating lines and quarter arcs
// (a staircase with rounded corners), shuffled so that the chain must be found by linking.
// Prints the median of `runs` timings of the read and of the whole offset run. Both counts are
// whole numbers of at least 1; anything else prints the usage and ends with status 2.
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "exchange/JwwGaibu.h"
#include "offset/OffsetRun.h"

using namespace kelvo;

namespace {

std::string Selection(int elements) {
    std::vector<std::string> pieces;
    double x = 0, y = 0;
    for (int i = 0; i < elements; ++i) {
        char buf[160];
        if (i % 2 == 0) {
            std::snprintf(buf, sizeof buf, "%.17g %.17g %.17g %.17g", x, y, x + 10, y);
            x += 10;
        } else {
            // Quarter arc turning left from (x, y) to (x + 5, y + 5), centre (x, y + 5), then
            // the next line continues to the right from there after a quarter arc back.
            std::snprintf(buf, sizeof buf, "ci %.17g %.17g 5 270 360 1 0", x, y + 5);
            x += 5;
            y += 5;
        }
        pieces.push_back(buf);
    }
    std::mt19937 rng(42);
    std::shuffle(pieces.begin() + 1, pieces.end(), rng);
    std::string text = "hq\r\nlg0\r\nly0\r\nlc1\r\nlt1\r\nhp1 0 0\r\nhp2 5 -5\r\n";
    for (const std::string& p : pieces) text += p + "\r\n";
    return text;
}

template <typename Fn> double MedianSeconds(int runs, Fn&& fn) {
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        const auto start = std::chrono::steady_clock::now();
        fn();
        times.push_back(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// The whole text as a count of at least 1, or 0 when it is not one.
int CountFromText(const char* text) {
    char* end = nullptr;
    errno = 0;
    const long n = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || errno == ERANGE || n < 1 || n > INT_MAX) return 0;
    return static_cast<int>(n);
}

} // namespace

int main(int argc, char** argv) {
    const int elements = argc > 1 ? CountFromText(argv[1]) : 2000;
    const int runs = argc > 2 ? CountFromText(argv[2]) : 5;
    if (argc > 3 || elements == 0 || runs == 0) {
        std::fprintf(stderr, "usage: kelvo-bench [elements] [runs]\n"
                             "  elements and runs are whole numbers of at least 1 "
                             "(defaults 2000 and 5)\n");
        return 2;
    }
    const std::string bytes = Selection(elements);

    TLineTable tab;
    for (int r = 1; r <= kRowCount; ++r) {
        tab.pa[r].Use = true;
        tab.pa[r].Dist = r;
    }
    std::size_t lines = 0;
    const double read = MedianSeconds(runs, [&] {
        TJGdata jg;
        jg.ReadTempBytes(bytes);
    });
    const double whole = MedianSeconds(runs, [&] {
        TJGdata jg;
        jg.ReadTempBytes(bytes);
        jg.S_Init();
        OffsetProc(jg, tab, 1);
        lines = static_cast<std::size_t>(jg.t_MemN);
    });
    std::printf("elements %d, runs %d: read median %.4f s, read + offset (10 rows) median %.4f s, "
                "%zu answer lines\n",
                elements, runs, read, whole, lines);
    return 0;
}
