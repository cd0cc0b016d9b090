// The output passes of a chain's row: gap lines, and removal of lines turned inside out.
#include <cstddef>
#include <vector>

#include "myfunc/Crossings.h"
#include "offset/OutputPasses.h"

namespace kelvo {

namespace {

TDataField OutputLine(double x1, double y1, double x2, double y2) {
    TDataField f;
    f.t = PieceKind::Line;
    f.x1 = x1;
    f.y1 = y1;
    f.x2 = x2;
    f.y2 = y2;
    return f;
}

bool IsLine(const TDataField& f) { return f.t == PieceKind::Line; }

} // namespace

TOutputListBuilder::TOutputListBuilder(TPieceSink& out, const ChainOrigin& frame)
    : out_(out), frame_(frame) {}

void TOutputListBuilder::Add(const TDataField& o) {
    // Offsets that do not touch are bridged by a gap line, not from the last to the first
    // (OffsetRun test GapLinesBridgeOffsetsThatDoNotTouch).
    if (!first_ && !frame_.Same(prevX_, prevY_, o.x1, o.y1)) {
        TDataField gap = OutputLine(prevX_, prevY_, o.x1, o.y1);
        gap.element = o.element;
        gap.role = PieceRole::GapLine;
        out_.Add(gap);
    }
    // A piece of the offset list goes on as it is; an arc keeps its first and last points in
    // chain direction too, which are not written.
    out_.Add(o);
    first_ = false;
    prevX_ = o.x2;
    prevY_ = o.y2;
}

void RemoveInvertedLines(std::vector<TDataField>& out, bool closedChain) {
    const int m = static_cast<int>(out.size());
    // A closed chain needs more than three entries (OffsetRun test ThreeEntriesAreLeftAlone);
    // an open one has an interior entry from three on (three open lines with an inverted
    // middle one: OffsetRun test InvertedMiddleOfThreeOpenLinesIsRemoved).
    if (closedChain ? m <= 3 : m < 3) return;
    for (int k = 0; k < m; ++k) {
        const bool wraps = (k == 0 || k == m - 1);
        // An open chain has no neighbour across its two ends (OffsetRun test
        // OpenChainDoesNotTestAcrossItsEnds).
        if (wraps && !closedChain) continue;
        const int p = (k == 0) ? m - 1 : k - 1;
        const int q = (k == m - 1) ? 0 : k + 1;
        RemoveIfInverted(out[static_cast<std::size_t>(p)], out[static_cast<std::size_t>(k)],
                         out[static_cast<std::size_t>(q)]);
    }
}

void RemoveIfInverted(TDataField& fp, TDataField& fk, TDataField& fq) {
    if (!IsLine(fk) || !IsLine(fp) || !IsLine(fq)) return;
    // The neighbours' offsets cross within both: the line between them turned inside out.
    const LineCrossing c = CrossLineLine(Segment{{fp.x1, fp.y1}, {fp.x2, fp.y2}},
                                         Segment{{fq.x1, fq.y1}, {fq.x2, fq.y2}});
    if (!c.found || !c.withinSegments) return;
    const double x = c.p.x, y = c.p.y;
    fk.t = PieceKind::Removed;
    fk.x1 = x;
    fk.y1 = y;
    fp.x2 = x;
    fp.y2 = y;
    fq.x1 = x;
    fq.y1 = y;
}

TInvertedLineRemover::TInvertedLineRemover(TPieceSink& next, bool closedChain,
                                           std::vector<TDataField>& held)
    : next_(next), closed_(closedChain), list_(held) {
    list_.clear();
}

void TInvertedLineRemover::Add(const TDataField& entry) {
    if (closed_) {
        list_.push_back(entry);
        return;
    }
    // The last three entries in turn: entry n is held in place n % 3.
    held_[count_ % 3] = entry;
    ++count_;
    if (count_ < 3) return;
    // Pass 2 at the middle one of the last three; the first of them changes no more.
    TDataField& first = held_[(count_ - 3) % 3];
    RemoveIfInverted(first, held_[(count_ - 2) % 3], held_[(count_ - 1) % 3]);
    next_.Add(first);
}

void TInvertedLineRemover::Finish() {
    if (closed_) {
        RemoveInvertedLines(list_, true);
        for (const TDataField& f : list_) next_.Add(f);
        list_.clear();
        return;
    }
    // The last two entries (or fewer), in order.
    for (std::size_t n = count_ >= 2 ? count_ - 2 : 0; n < count_; ++n) next_.Add(held_[n % 3]);
    count_ = 0;
}

} // namespace kelvo
