// The output passes of a chain's row: pass 1 turns the offset list into the output list,
// bridging offsets that do not touch with gap lines; pass 2 removes lines turned inside out;
// pass 3 writes lines and arcs, moved from the chain's frame back into the drawing. Open
// chains stream entry by entry through the passes; a closed chain's list is held whole for
// pass 2, which starts across its two ends.
#pragma once

#include <cstddef>
#include <vector>

#include "exchange/EntityCommandBuffer.h"
#include "offset/Offset.h"
#include "offset/Positions.h"

namespace kelvo {

// An output list filled entry by entry.
struct TOutputVector final : TOutputSink {
    explicit TOutputVector(std::vector<TOutputField>& list) : out(list) {}
    void Add(const TOutputField& entry) override { out.push_back(entry); }
    std::vector<TOutputField>& out;
};

// Pass 1: the output list, with gap lines between offsets that do not touch.
std::vector<TOutputField> BuildOutputList(const std::vector<TDataField>& offsets,
                                          const ChainOrigin& frame = {});
// Pass 1 entry by entry: each offset entry added goes to out, with the gap line before it.
class TOutputListBuilder final : public TOffsetSink {
  public:
    TOutputListBuilder(TOutputSink& out, const ChainOrigin& frame);
    void Add(const TDataField& o) override;

  private:
    TOutputSink& out_;
    ChainOrigin frame_;
    bool first_ = true;
    double prevX_ = 0, prevY_ = 0;
};
// Pass 2: removes lines turned inside out; the wrap-around pairs only for a closed chain.
void RemoveInvertedLines(std::vector<TOutputField>& out, bool closedChain);
// Pass 2 at entry k between its neighbours p and q: when the three are lines and the
// neighbours cross within both, k is removed and they meet at the crossing.
void RemoveIfInverted(TOutputField& p, TOutputField& k, TOutputField& q);
// Pass 2 of an open chain entry by entry: pass 2 at an entry changes only the entry and its two
// neighbours, so an entry goes on to next as soon as the entry after its successor came.
class TInvertedLineRemover final : public TOutputSink {
  public:
    explicit TInvertedLineRemover(TOutputSink& next);
    void Add(const TOutputField& entry) override;
    // Hands on the entries still held: the chain's last two.
    void Finish();

  private:
    TOutputSink& next_;
    TOutputField held_[3];
    std::size_t count_ = 0; // entries added
};
// Pass 3: writes lines and arcs, moved from the chain's frame back into the drawing.
void WriteOutputList(EntityCommandBuffer& answer, const std::vector<TOutputField>& out,
                     const ChainOrigin& frame = {});
// Pass 3 entry by entry.
class TOutputWriter final : public TOutputSink {
  public:
    TOutputWriter(EntityCommandBuffer& answer, const ChainOrigin& frame);
    void Add(const TOutputField& entry) override;

  private:
    EntityCommandBuffer& answer_;
    ChainOrigin frame_;
};

} // namespace kelvo
