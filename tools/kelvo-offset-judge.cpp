// kelvo-offset-judge: says whether an answer of kelvo is a true offset of its chain, row by row
// (scripts/compare-answers --judge).
//
//   kelvo-offset-judge JWC_TEMP.TXT kelvo.dat MODE ANSWER
//
// The drawing as given to kelvo, its settings file and the run mode (1 or 2) are read with
// kelvo's own reader, settings and chain building: they give the chain, the rows with their
// signed distances, and the pen lines (lc, lt, lw) each row writes before its own. The answer's
// drawn lines are shared out to the rows by those pen lines; rows of one pen follow each other
// without any, and their lines are split where every row's share passes. Each share is measured
// by tools/OffsetChecker.h, which has no code of the engine's: every drawn point (gap lines
// across the selection's breaks too) keeps the row's distance (1 - 1e-6, less what writing 15
// digits may move it) from the chain, found by exact distances to lines and circular arcs and
// by sampling and refining on elliptic ones, and lies on the row's side; nothing is drawn twice,
// even in part; and, where the chain has no elliptic element, every point at the distance beside a
// line or arc of it that keeps the distance from the whole chain is drawn (at a free end of the
// chain, an arc's offset may start up to a quarter of its sweep in, as kelvo offsets arcs). A row
// that drew nothing passes when its true offset is empty.
//
// Prints "true-offset", or "not-true-offset: " and the first fault, and exits 0 or 1; 2 on a
// usage error or a run it does not judge (run mode 3, or end caps).
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "myfunc/EngineAngles.h"
#include "myfunc/Platform.h"
#include "myfunc/TextCodec.h"
#include "offset/OffsetRun.h"
#include "shell/EmptyRun.h"
#include "shell/SettingsFile.h"
#include "tools/OffsetChecker.h"

namespace {

using namespace kelvo;
using namespace kelvo::testing;

// One row of the run: its number in the tab, its distance with the checker's sign (left of the
// chain positive) and the pen lines it writes before its own.
struct JudgedRow {
    int number = 0;
    double d = 0;
    std::vector<std::string> pen;
};

// What the answer is judged against: the chain, moved so that it starts at the origin (far from
// it the checker's sums would lose the digits that matter), and the rows.
struct Expected {
    std::vector<CheckCurve> chain;
    Point origin;
    bool complete = true; // beside an elliptic element the true offset is not looked for
    std::vector<JudgedRow> rows;
    std::string unjudged; // why the run is not judged
};

CheckCurve Moved(CheckCurve c, Point by) {
    c.a = c.a - by;
    c.b = c.b - by;
    if (c.arc) c.c = c.c - by;
    return c;
}

// A chain element run in the chain's direction.
CheckCurve CurveOf(const ChainElement& el) {
    if (!el.IsArc()) return CheckLine(el.first, el.last);
    const EllipseDeg& e = el.arc.curve;
    const double from = NormalisedDeg(el.arc.sa), sweep = NormalisedSweep(el.arc.sa, el.arc.ea);
    if (el.travel == Travel::WithSource) return CheckArc(e.c, e.r, e.f, e.tiltDeg, from, sweep);
    return CheckArc(e.c, e.r, e.f, e.tiltDeg, from + sweep, -sweep);
}

// A whole circle or ellipse, run counter-clockwise: its outside lies on its right.
CheckCurve CurveOf(const TCircField& c) {
    return CheckArc({c.cx, c.cy}, c.cr, c.ch, RadToDeg(c.ka), 0, 360);
}

int RowNumber(const TLineTable& tab, const TLineRow* row) {
    for (int r = 1; r <= kRowCount; ++r)
        if (&tab.pa[r] == row) return r;
    return 0;
}

// The pen lines WriteRowAttributes gives each row, written as the run writes them.
std::vector<std::vector<std::string>> PenLines(TJGdata& jg, const std::vector<RowToDraw>& rows) {
    std::vector<std::vector<std::string>> pens;
    for (const RowToDraw& r : rows) {
        const std::size_t before = jg.t_Mem.size();
        WriteRowAttributes(jg, r);
        std::vector<std::string> lines;
        for (std::size_t i = before; i < jg.t_Mem.size(); ++i) lines.push_back(ToUtf8(jg.t_Mem[i]));
        pens.push_back(lines);
    }
    return pens;
}

// The chain and rows of the run kelvo makes of the drawing and the settings' tab; none when
// the run draws nothing.
Expected ExpectedRun(TJGdata& jg, const TLineTable& tab, int mode) {
    Expected e;
    if (WhyEmptyRun(jg, tab) != EmptyRun::Draws) return e;
    const TSelection sel = BuildSelection(jg);
    if (sel.outcome == SelectionOutcome::Nothing) return e;
    double sign = 1;
    if (sel.outcome == SelectionOutcome::ClosedCurve) {
        e.chain.push_back(CurveOf(sel.curve));
        sign = -1; // outside is positive for kelvo, and lies on the right
    } else {
        if (mode == 1 && tab.Tomesen && !IsClosedChain(sel.chain))
            e.unjudged = "end caps are not judged";
        for (const ChainElement& el : sel.chain) e.chain.push_back(CurveOf(el));
    }
    e.origin = e.chain.front().a;
    for (CheckCurve& c : e.chain) {
        c = Moved(c, e.origin);
        if (c.arc && c.f != 1) e.complete = false;
    }
    const std::vector<RowToDraw> rows = RowsToDraw(jg, tab, mode, sel);
    const std::vector<std::vector<std::string>> pens = PenLines(jg, rows);
    for (std::size_t k = 0; k < rows.size(); ++k)
        e.rows.push_back({RowNumber(tab, rows[k].row), sign * rows[k].dist, pens[k]});
    return e;
}

// ---- The answer

enum class LineKind { Drawn, Pen, Other, Unknown };

bool StartsWith(const std::string& s, const char* head) { return s.rfind(head, 0) == 0; }

LineKind KindOf(const std::string& line) {
    if (DrawnCurves({line}).size() == 1) return LineKind::Drawn;
    if (StartsWith(line, "lc") || StartsWith(line, "lt") || StartsWith(line, "lw"))
        return LineKind::Pen;
    // Layer group, layer, drawing size, and the message of a run that drew nothing.
    for (const char* head : {"lg", "ly", "bz", "he"})
        if (StartsWith(line, head)) return LineKind::Other;
    return LineKind::Unknown;
}

std::optional<std::vector<std::string>> AnswerLines(const std::string& path) {
    std::string bytes;
    if (!ReadFileBytes(FromUtf8(path), bytes)) return std::nullopt;
    TextEncoding encoding;
    std::vector<std::string> lines;
    ForEachLine(DecodeText(bytes, encoding), [&](const std::u16string& line) {
        if (!line.empty()) lines.push_back(ToUtf8(line));
    });
    return lines;
}

bool Finite(const CheckCurve& c) {
    for (double v : {c.a.x, c.a.y, c.b.x, c.b.y, c.c.x, c.c.y, c.r, c.f, c.tiltDeg, c.from, c.turn})
        if (!std::isfinite(v)) return false;
    return true;
}

// The drawn curves of rows that share a pen (rows first .. first + count - 1), each with its
// line of the answer.
struct PenRun {
    std::size_t first = 0, count = 1;
    std::vector<CheckCurve> drawn;
    std::vector<std::string> lines;
};

struct Shared {
    std::vector<PenRun> runs;
    std::string fault;
};

// The answer's drawn lines shared out to runs of rows by the rows' pen lines: a run's pen lines
// are those of its first row; a pen line after all of them starts the next run.
Shared ShareOut(const Expected& e, const std::vector<std::string>& answer) {
    Shared out;
    for (std::size_t k = 0; k < e.rows.size(); ++k) {
        if (k == 0 || !e.rows[k].pen.empty()) {
            out.runs.push_back({k, 1, {}, {}});
        } else {
            ++out.runs.back().count;
        }
    }
    auto penOf = [&](std::size_t run) -> const std::vector<std::string>& {
        return e.rows[out.runs[run].first].pen;
    };
    std::size_t run = 0, penLine = 0; // the run the answer is in, and its pen lines met
    bool inRun = false;
    auto fail = [](std::string why) { return Shared{{}, std::move(why)}; };
    for (std::size_t number = 1; number <= answer.size(); ++number) {
        const std::string& line = answer[number - 1];
        const LineKind kind = KindOf(line);
        if (kind == LineKind::Other) continue;
        if (kind == LineKind::Unknown) return fail("a line neither drawn nor a pen: " + line);
        if (kind == LineKind::Pen) {
            if (!inRun || penLine == penOf(run).size()) { // the next run's first pen line
                if (inRun) ++run;
                inRun = true;
                penLine = 0;
                if (run == out.runs.size()) return fail("a pen line after the last row's: " + line);
            }
            if (penLine == penOf(run).size() || penOf(run)[penLine] != line)
                return fail("the pen line " + line + " is not row " +
                            std::to_string(e.rows[out.runs[run].first].number) + "'s");
            ++penLine;
            continue;
        }
        if (out.runs.empty()) return fail("drawn although no row draws: " + line);
        inRun = true; // a first row that writes no pen lines
        if (penLine < penOf(run).size()) return fail("drawn before its row's pen lines: " + line);
        const CheckCurve drawn = DrawnCurves({line}).front();
        if (!Finite(drawn)) return fail("a number that is not finite: " + line);
        out.runs[run].drawn.push_back(Moved(drawn, e.origin));
        out.runs[run].lines.push_back("answer line " + std::to_string(number) + ": " + line);
    }
    // The first run whose pen lines did not all come.
    const std::size_t missing = out.runs.empty() || penLine < penOf(run).size() ? run : run + 1;
    if (missing < out.runs.size())
        return fail("the pen lines of row " +
                    std::to_string(e.rows[out.runs[missing].first].number) + " are missing");
    return out;
}

// ---- Judging

std::string Number(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.15g", v);
    return buf;
}

// The first fault of the share from .. to - 1 of a run's curves as the row's answer, in the
// drawing's coordinates; none when it is a true offset.
std::optional<std::string> ShareFault(const Expected& e, const JudgedRow& row, const PenRun& run,
                                      std::size_t from, std::size_t to) {
    const std::vector<CheckCurve> share(run.drawn.begin() + static_cast<std::ptrdiff_t>(from),
                                        run.drawn.begin() + static_cast<std::ptrdiff_t>(to));
    OffsetFaults f = CheckTrueOffset(e.chain, row.d, share, e.complete);
    if (f.None()) return std::nullopt;
    f.at = f.at + e.origin;
    std::string fault =
        "row " + std::to_string(row.number) + " (distance " + Number(row.d) + "): " + f.First();
    if (f.piece >= 0) fault += " (" + run.lines[from + static_cast<std::size_t>(f.piece)] + ")";
    return fault;
}

// Splits the lines of rows of one pen, row by row in order, so that every share passes.
class RunSplitter {
  public:
    RunSplitter(const Expected& e, const PenRun& run) : e_(e), run_(run) {
        // Whether each curve alone keeps each row's distance and side: a share holds only those.
        for (std::size_t j = 0; j < run.count; ++j) {
            fits_.emplace_back();
            for (const CheckCurve& c : run.drawn)
                fits_.back().push_back(CheckTrueOffset(e.chain, Row(j).d, {c}, false).None());
        }
    }
    bool Splits() { return Splits(0, 0); }
    // When no split passes, the first fault of the likeliest one: each line goes to the row
    // farthest from the chain among those whose distance and side it keeps, from its own row
    // on, or else stays with the row of the line before it.
    std::string LikeliestFault() const {
        std::vector<std::size_t> rowOf;
        std::size_t row = 0;
        for (std::size_t i = 0; i < run_.drawn.size(); ++i) {
            for (std::size_t j = row + 1; j < run_.count; ++j) {
                if (fits_[j][i] && (!fits_[row][i] || std::abs(Row(j).d) > std::abs(Row(row).d)))
                    row = j;
            }
            rowOf.push_back(row);
        }
        std::size_t from = 0;
        for (std::size_t j = 0; j < run_.count; ++j) {
            std::size_t to = from;
            while (to < rowOf.size() && rowOf[to] == j) ++to;
            if (auto fault = ShareFault(e_, Row(j), run_, from, to)) return *fault;
            from = to;
        }
        return "no split of the lines of rows of one pen passes";
    }

  private:
    const JudgedRow& Row(std::size_t j) const { return e_.rows[run_.first + j]; }
    // Where row j's share from `from` must end at the latest.
    std::size_t Reach(std::size_t j, std::size_t from) const {
        std::size_t to = from;
        while (to < run_.drawn.size() && fits_[j][to]) ++to;
        return to;
    }
    bool Splits(std::size_t j, std::size_t from) {
        if (j + 1 == run_.count) return !ShareFault(e_, Row(j), run_, from, run_.drawn.size());
        if (failed_.count({j, from})) return false;
        const std::size_t reach = Reach(j, from);
        for (std::size_t to = from; to <= reach; ++to) {
            if (!ShareFault(e_, Row(j), run_, from, to) && Splits(j + 1, to)) return true;
        }
        failed_.insert({j, from});
        return false;
    }

    const Expected& e_;
    const PenRun& run_;
    std::vector<std::vector<bool>> fits_;
    std::set<std::pair<std::size_t, std::size_t>> failed_; // rows and starts that cannot pass
};

std::optional<std::string> RunFault(const Expected& e, const PenRun& run) {
    if (run.count == 1) return ShareFault(e, e.rows[run.first], run, 0, run.drawn.size());
    RunSplitter split(e, run);
    if (split.Splits()) return std::nullopt;
    return split.LikeliestFault();
}

int Usage(const std::string& why) {
    std::fprintf(stderr,
                 "kelvo-offset-judge: %s\n"
                 "usage: kelvo-offset-judge JWC_TEMP.TXT kelvo.dat MODE ANSWER\n",
                 why.c_str());
    return 2;
}

int Verdict(const std::optional<std::string>& fault) {
    if (!fault) {
        std::puts("true-offset");
        return 0;
    }
    std::printf("not-true-offset: %s\n", fault->c_str());
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 5) return Usage("four arguments are needed");
    const std::string mode(argv[3]);
    if (mode != "1" && mode != "2")
        return Usage("the run mode is 1 or 2 (run mode 3 is not judged)");
    TJGdata jg;
    if (!jg.OpenTempFile(FromUtf8(argv[1]))) return Usage(std::string("cannot read ") + argv[1]);
    // Reading leaves the pen at the file's last values; a run starts afresh (TForm1::FormShow).
    jg.S_Init();
    const std::u16string datFile = FromUtf8(argv[2]);
    if (!FileFound(datFile)) return Usage(std::string("cannot read ") + argv[2]);
    const Settings settings = ReadSettingsFile(datFile);
    const std::optional<std::vector<std::string>> answer = AnswerLines(argv[4]);
    if (!answer) return Usage(std::string("cannot read ") + argv[4]);

    const Expected e = ExpectedRun(jg, settings.LinTbl[settings.LinN], mode == "1" ? 1 : 2);
    if (!e.unjudged.empty()) return Usage(e.unjudged);
    const Shared shared = ShareOut(e, *answer);
    if (!shared.fault.empty()) return Verdict(shared.fault);
    for (const PenRun& run : shared.runs) {
        if (auto fault = RunFault(e, run)) return Verdict(fault);
    }
    return Verdict(std::nullopt);
}
