// The settings file: the input bytes as the settings file are read, saved and read again.
// The second reading must give the same window position, selected tab and table (end caps
// included), distances to the 15 significant digits the file keeps; a second save and reading
// change nothing.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

#include "FuzzSupport.h"
#include "shell/SettingsFile.h"

using namespace kelvo;

namespace {

// The distance as the file keeps it: 15 significant digits.
bool SameKeptDistance(double read, double reread) {
    if (read == reread) return true;
    return std::abs(read - reread) <= 1e-14 * std::max(std::abs(read), std::abs(reread));
}

bool SameRows(const TLineTable& a, const TLineTable& b, bool exactDistances) {
    for (int r = 1; r <= 10; ++r) {
        TLineRow ra = a.pa[r];
        const TLineRow& rb = b.pa[r];
        if (!exactDistances && SameKeptDistance(ra.Dist, rb.Dist)) ra.Dist = rb.Dist;
        if (!(ra == rb)) return false;
    }
    const bool sameCapOut =
        exactDistances ? a.TomesenDe == b.TomesenDe : SameKeptDistance(a.TomesenDe, b.TomesenDe);
    return a.Comment == b.Comment && a.Tomesen == b.Tomesen && sameCapOut;
}

void CheckSame(const Settings& a, const Settings& b, bool exactDistances) {
    fuzz::Check(a.Fmx == b.Fmx && a.Fmy == b.Fmy, "window position changed");
    fuzz::Check(a.LinN == b.LinN, "selected tab changed");
    for (int t = 1; t <= 40; ++t) {
        fuzz::Check(SameRows(a.LinTbl[t], b.LinTbl[t], exactDistances), "settings table changed");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::u16string file = fuzz::FileIn("kelvo.dat");
    std::ofstream(kelvo::fuzz::ProcessFolder() / "kelvo.dat", std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    const Settings first = ReadSettingsFile(file);
    SaveSettingsFile(first, file);

    const Settings second = ReadSettingsFile(file);
    CheckSame(first, second, false);
    SaveSettingsFile(second, file);

    const Settings third = ReadSettingsFile(file);
    CheckSame(second, third, true);
    return 0;
}
