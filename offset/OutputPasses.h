// The output passes of a chain's row: pass 1 turns the offset list into the output list,
// bridging offsets that do not touch with gap lines; pass 2 removes lines turned inside out.
// Entries stream through the passes one by one; pass 2 holds a closed chain's list whole, as
// it starts across the chain's two ends. Writing the entries as commands is the run's.
#pragma once

#include <cstddef>
#include <vector>

#include "offset/Offset.h"
#include "offset/Positions.h"

namespace kelvo {

// An output list filled entry by entry.
struct TPieceList final : TPieceSink {
    explicit TPieceList(std::vector<TDataField>& list) : out(list) {}
    void Add(const TDataField& entry) override { out.push_back(entry); }
    std::vector<TDataField>& out;
};

// Pass 1 entry by entry: each offset entry added goes to out, with the gap line before it.
class TOutputListBuilder final : public TPieceSink {
  public:
    TOutputListBuilder(TPieceSink& out, const ChainOrigin& frame);
    void Add(const TDataField& o) override;

  private:
    TPieceSink& out_;
    ChainOrigin frame_;
    bool first_ = true;
    double prevX_ = 0, prevY_ = 0;
};
// Pass 2: removes lines turned inside out; the wrap-around pairs only for a closed chain.
void RemoveInvertedLines(std::vector<TDataField>& out, bool closedChain);
// Pass 2 at entry k between its neighbours p and q: when the three are lines and the
// neighbours cross within both, k is removed and they meet at the crossing.
void RemoveIfInverted(TDataField& p, TDataField& k, TDataField& q);
// Pass 2 entry by entry. At an entry it changes only the entry and its two neighbours, so an
// open chain's entry goes on to next as soon as the entry after its successor came; a closed
// chain's entries are held in held (room the caller may reuse from row to row) until Finish,
// as its first entry's neighbour is its last.
class TInvertedLineRemover final : public TPieceSink {
  public:
    TInvertedLineRemover(TPieceSink& next, bool closedChain, std::vector<TDataField>& held);
    void Add(const TDataField& entry) override;
    // Hands on the entries still held.
    void Finish();

  private:
    TPieceSink& next_;
    bool closed_;
    std::vector<TDataField>& list_; // a closed chain's entries
    TDataField held_[3];            // an open chain's last three
    std::size_t count_ = 0;         // entries added
};

} // namespace kelvo
