// A run that would draw nothing tells the user why: one "he" line, which Jw_cad shows as an
// error message, names what is missing and what to do.
#pragma once

#include <string>

#include "exchange/JwwGaibu.h"
#include "offset/OffsetRun.h"
#include "settings/LineTable.h"

namespace kelvo {

// Why a run draws nothing, in the order the user meets the steps: the launcher's tab number
// and the settings come first, then the selection, then indicated point 1 and point 2. A run
// whose rows all come nearer to the chain than their distances allow draws nothing too.
enum class EmptyRun {
    Draws,
    NoSuchTab,
    NoActiveRow,
    NothingSelected,
    NoPickPoint,
    NoSidePoint,
    DistanceTooLarge,
    NoClosedOutline,        // run mode 3: no closed outline, circle or ellipse selected
    TooLargeForEveryOutline // run mode 3: every row too large for every outline
};

// True when a row of the tab draws.
bool HasActiveRow(const TLineTable& tab);

// The first reason in that order that holds for the loaded data and the tab in use (a tab
// number that names no tab is found by the caller).
EmptyRun WhyEmptyRun(const TJGdata& jg, const TLineTable& tab);

// Why run mode 3, every outline at once, drew nothing, or Draws.
EmptyRun EmptyRunOfOutlines(OutlineRun run);

// The tab a run uses: the stored one (the tab last confirmed in the dialog), or the one its
// launcher named ("kelvo.exe 1 40").
struct TabInUse {
    int tab = 1;
    bool named = false;
};

// The "he" line for a reason; empty for a run that draws. A tab without a row that draws is
// named, and so is where to fill it in.
std::u16string EmptyRunLine(EmptyRun why, TabInUse used = {});

} // namespace kelvo
