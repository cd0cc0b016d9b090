// The line, circle and arc commands, each written into an answer buffer as one line. The
// entity commands of TJGdata write through them; each row of the offset run fills a
// EntityCommandBuffer of its own while the rows are offset side by side, and the run appends them
// to the answer in row order. Degenerate or non-finite geometry is dropped without a word.
#pragma once

#include "exchange/AnswerLines.h"

namespace kelvo {

// Each writes its command as one line of lines and returns true, or writes nothing and returns
// false.
bool LineCommand(TAnswerLines& lines, double x1, double y1, double x2, double y2);
bool CircleCommand(TAnswerLines& lines, double x, double y, double r);
bool ArcCommand(TAnswerLines& lines, double x, double y, double r, double sa, double ea, double h,
                double ka);

// Lines, circles and arcs written apart from the answer, and how many. Each starts on a cache
// line of its own: the rows of a run fill theirs side by side on different threads, and two
// sharing a line would pass it to and fro at every command written.
struct alignas(64) EntityCommandBuffer {
    TAnswerLines lines;
    int count = 0;

    void Line(double x1, double y1, double x2, double y2) {
        count += LineCommand(lines, x1, y1, x2, y2);
    }
    void Circle(double x, double y, double r) { count += CircleCommand(lines, x, y, r); }
    void Arc(double x, double y, double r, double sa, double ea, double h, double ka) {
        count += ArcCommand(lines, x, y, r, sa, ea, h, ka);
    }
};

} // namespace kelvo
