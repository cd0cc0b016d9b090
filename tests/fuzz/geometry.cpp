// The crossings and the arc offset: the input bytes as raw doubles (so huge, tiny and
// non-finite values all come up) through every crossing function and the arc offset with its
// crossing choice. Nothing may crash, hang or step outside its results.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "FuzzSupport.h"
#include "myfunc/MyFunc.h"
#include "offset/Offset.h"

using namespace kelvo;

namespace {

constexpr int kValues = 16;

// The first kValues doubles of the input, zero where it runs out.
struct Values {
    double v[kValues] = {};
    Values(const uint8_t* data, std::size_t size) {
        std::memcpy(v, data, std::min(size, sizeof v));
    }
    double operator[](int i) const { return v[i]; }
};

void Crossings(const Values& v) {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0, x3 = 0, y3 = 0, x4 = 0, y4 = 0;
    const int ll = CrossLineLine(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], x1, y1);
    fuzz::Check(ll >= 0 && ll <= 2, "line-line crossing count");
    const int lc = CrossLineCircle(v[0], v[1], v[2], v[3], v[4], v[5], v[6], x1, y1, x2, y2);
    fuzz::Check(lc >= 0 && lc <= 2, "line-circle crossing count");
    const int cc = CrossCircleCircle(v[0], v[1], v[2], v[3], v[4], v[5], x1, y1, x2, y2);
    fuzz::Check(cc >= 0 && cc <= 2, "circle-circle crossing count");
    const int le =
        CrossLineEllipse(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], x1, y1, x2, y2);
    fuzz::Check(le >= 0 && le <= 2, "line-ellipse crossing count");
    EllipseGap(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9], v[10]);
    const int ee = CrossEllipseEllipse(x1, y1, x2, y2, x3, y3, x4, y4, v[0], v[1], v[2], v[3], v[4],
                                       v[5], v[6], v[7], v[8], v[9]);
    fuzz::Check(ee >= 0 && ee <= 4, "ellipse-ellipse crossing count");
}

void ArcOffset(const Values& v) {
    const ArcDeg arc{{{v[1], v[2]}, v[3], v[4], v[7]}, v[5], v[6]};
    OffsetArc(v[0], arc, {v[8], v[9]}, {v[10], v[11]});
    NearCrossLineEllipse({v[0], v[1]}, {v[2], v[3]}, EllipseDeg{{v[4], v[5]}, v[6], v[7], v[8]},
                         {v[9], v[10]});
    NearCrossEllipseEllipse(EllipseDeg{{v[0], v[1]}, v[2], v[3], v[4]},
                            EllipseDeg{{v[5], v[6]}, v[7], v[8], v[9]}, {v[10], v[11]});
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const Values v(data, size);
    Crossings(v);
    ArcOffset(v);
    return 0;
}
