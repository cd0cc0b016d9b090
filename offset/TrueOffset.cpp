// The true-offset pass. Every drawn piece is measured against the chain; a piece that keeps
// the row's distance is drawn as it is. A piece that comes nearer is cut wherever its distance
// from the chain can pass |d|: where it crosses the curves at |d| from the lines and circular
// arcs near it (a line's two offsets, an arc's two offset arcs, the circles around the
// vertices), and, against an elliptic element or along an elliptic piece, where the distance
// found step by step passes it. Between two cuts the distance stays on one side, so each part
// is kept or dropped whole; a kept part must also lie on the row's side of the chain, and what
// a part shares with a piece drawn before is drawn once.
#include "offset/TrueOffset.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <deque>
#include <limits>
#include <map>
#include <memory>
#include <memory_resource>
#include <array>
#include <unordered_map>
#include <span>
#include <utility>

#include "myfunc/EngineAngles.h"
#include "myfunc/Tolerances.h"

namespace kelvo {

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

using Parts = std::vector<std::pair<double, double>>;      // stretches [t0, t1] of a piece
using Near = std::vector<std::size_t>;                     // the elements near a piece
using Found = std::vector<std::pair<double, std::size_t>>; // elements with their distances

// What makes an element the same as another: its kind, its ends in either order and its curve.
using CopyKey = std::array<double, 10>;
CopyKey CopyKeyOf(const Curve& c) {
    const bool ordered = c.a.x < c.b.x || (c.a.x == c.b.x && c.a.y <= c.b.y);
    const Point lo = ordered ? c.a : c.b, hi = ordered ? c.b : c.a;
    if (!c.arc) return CopyKey{0, lo.x, lo.y, hi.x, hi.y, 0, 0, 0, 0, 0};
    return CopyKey{1, lo.x, lo.y, hi.x, hi.y, c.e.c.x, c.e.c.y, c.e.r, c.e.f, c.sweep};
}
struct CopyKeyHash {
    std::size_t operator()(const CopyKey& k) const {
        std::size_t h = 0;
        for (double v : k) h = h * 1000003u ^ std::hash<double>()(v);
        return h;
    }
};
const Box kNoBox{kInf, kInf, -kInf, -kInf};

double Extent(const Box& b) { return std::max(b.x1 - b.x0, b.y1 - b.y0); }

// The index of the elements' boxes, each element in stretches of at most one length, so that a
// box bounds tightly what lies near a long element (a gap line across the drawing, a spoke
// through a crowded centre); an element left out (kNoBox) has none.
PackedBoxIndex IndexOfStretches(const std::vector<Curve>& elements, const std::vector<Box>& boxes,
                                std::vector<std::uint32_t>& stretchFirst,
                                std::vector<Box>& stretchBoxes) {
    std::vector<double> extents;
    double total = 0;
    for (const Box& b : boxes) {
        const double e = Extent(b);
        if (!(e >= 0 && std::isfinite(e))) continue;
        extents.push_back(e);
        total += e;
    }
    double stretch = kInf;
    if (!extents.empty()) {
        auto middle = extents.begin() + static_cast<std::ptrdiff_t>(extents.size() / 2);
        std::nth_element(extents.begin(), middle, extents.end());
        stretch =
            std::max(kIndexStretchMedians * *middle,
                     total / (kIndexStretchesPerElement * static_cast<double>(extents.size())));
    }
    std::vector<Box> parts;
    std::vector<std::uint32_t> owners;
    for (std::size_t k = 0; k < elements.size(); ++k) {
        const double e = Extent(boxes[k]);
        const double count = stretch > 0 && e > stretch ? std::ceil(e / stretch) : 1;
        if (!(e >= 0 && std::isfinite(e)) || count <= 1) {
            parts.push_back(boxes[k]);
            owners.push_back(static_cast<std::uint32_t>(k));
            continue;
        }
        const int m = static_cast<int>(count);
        for (int i = 0; i < m; ++i) {
            parts.push_back(CurveBox(CurvePart(elements[k], static_cast<double>(i) / m,
                                               static_cast<double>(i + 1) / m)));
            owners.push_back(static_cast<std::uint32_t>(k));
        }
    }
    stretchFirst.assign(elements.size() + 1, 0);
    stretchBoxes.clear();
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (!Indexable(parts[i])) continue;
        stretchBoxes.push_back(parts[i]);
        ++stretchFirst[owners[i] + 1];
    }
    for (std::size_t k = 0; k < elements.size(); ++k) stretchFirst[k + 1] += stretchFirst[k];
    return PackedBoxIndex(parts, owners);
}

// The direction in which the chain runs along element k at s of the way along it in chain
// order (not of unit length).
Point ChainDirection(const TrueOffsetChain& chain, std::size_t k, double s) {
    const bool against = chain.againstCurve[k];
    const Point dir = CurveDirection(chain.elements[k], against ? 1 - s : s);
    return against ? dir * -1.0 : dir;
}

// The element linked to element k at its last point (after) or at its first (before).
bool LinkedNeighbour(const TrueOffsetChain& chain, std::size_t k, bool after, std::size_t& other) {
    const std::size_t n = chain.elements.size();
    if (after) {
        other = k + 1 < n ? k + 1 : 0;
        if (k + 1 == n && !chain.closed) return false;
    } else {
        other = k > 0 ? k - 1 : n - 1;
        if (k == 0 && !chain.closed) return false;
    }
    const std::size_t later = after ? other : k;
    return n > 1 && !(later > 0 && chain.startsAtBreak[later]);
}

// The turn of the chain (+1 left, -1 right) at element k's last point (last) or first: 0 where
// it runs straight on within the crossing slack or is not linked there.
int TurnAt(const TrueOffsetChain& chain, std::size_t k, bool last) {
    std::size_t other = 0;
    if (!LinkedNeighbour(chain, k, last, other)) return 0;
    const Point in = ChainDirection(chain, last ? k : other, 1);
    const Point out = ChainDirection(chain, last ? other : k, 0);
    const double turn = Cross(in, out);
    if (!(std::fabs(turn) > kTrueOffsetCrossingSlack * Length(in) * Length(out))) return 0;
    return turn > 0 ? 1 : -1;
}

// The copies that may see a point on another side than the element they copy, as
// TrueOffsetChain says, from the first element with the same key of each (sameAs). A copy
// sees a point as another copy does where both run the same way along the curve and turn
// alike at both ends: of such, one is listed. None are listed where no element is a copy.
void ListCopies(const TrueOffsetChain& chain, const std::vector<std::uint32_t>& sameAs,
                std::vector<std::uint32_t>& first, std::vector<std::uint32_t>& copies) {
    first.clear();
    copies.clear();
    const std::size_t n = sameAs.size();
    bool any = false;
    for (std::size_t k = 0; k < n; ++k) any = any || sameAs[k] != k;
    if (!any) return;
    // Which way the chain runs along the curve the copies share, from the end that comes
    // first in CopyKeyOf's order, and how it turns at its two ends.
    auto looksOf = [&](std::size_t k) {
        const Curve& c = chain.elements[k];
        const bool fromFirst = c.a.x < c.b.x || (c.a.x == c.b.x && c.a.y <= c.b.y);
        return std::array<int, 3>{fromFirst != chain.againstCurve[k] ? 1 : 0,
                                  TurnAt(chain, k, false), TurnAt(chain, k, true)};
    };
    // For each element copied, the ways of looking met so far (its own first).
    std::unordered_map<std::uint32_t, std::vector<std::array<int, 3>>> met;
    std::vector<char> listed(n, 0);
    for (std::size_t k = 0; k < n; ++k) {
        if (sameAs[k] == k) continue;
        auto& ways = met[sameAs[k]];
        if (ways.empty()) ways.push_back(looksOf(sameAs[k]));
        const auto way = looksOf(k);
        if (std::find(ways.begin(), ways.end(), way) != ways.end()) continue;
        ways.push_back(way);
        listed[k] = 1;
    }
    first.assign(n + 1, 0);
    for (std::size_t k = 0; k < n; ++k) {
        if (listed[k]) ++first[sameAs[k] + 1];
    }
    for (std::size_t k = 0; k < n; ++k) first[k + 1] += first[k];
    copies.resize(first[n]);
    std::vector<std::uint32_t> next(first.begin(), first.end() - 1);
    for (std::size_t k = 0; k < n; ++k) {
        if (listed[k]) copies[next[sameAs[k]]++] = static_cast<std::uint32_t>(k);
    }
}

// The elements near each element, as TrueOffsetChain says, for rows up to |d| = ad: a piece
// within pieceReach of an element's box lies within sqrt(2) pieceReach of it, and what may lie
// near the piece within |d| and twice the slack of that.
void ListNearElements(TrueOffsetChain& chain, double ad) {
    const std::size_t n = chain.elements.size();
    chain.nearListed.assign(n, false);
    chain.nearFirst.assign(n + 1, 0);
    chain.nearList.clear();
    if (!(ad > 0) || !std::isfinite(ad)) return;
    const double tol = kTrueOffsetCrossingSlack * ad + chain.positionTol;
    const double slack = kTrueOffsetDistanceSlack * ad + chain.positionTol;
    chain.pieceReach = ad + tol;
    const double reach = (ad + 2 * slack + 1.5 * chain.pieceReach) * (1 + kSharedNearMargin);
    std::vector<std::uint32_t> found;
    for (std::size_t k = 0; k < n; ++k) {
        chain.nearFirst[k] = static_cast<std::uint32_t>(chain.nearList.size());
        const Box& own = chain.elementBoxes[k];
        if (!Indexable(own)) continue;
        found.clear();
        // A search stopped for a list too long leaves the element to the index.
        const bool all =
            chain.index.Search([&](const Box& b) { return BoxDistance(own, b) <= reach; },
                               [&](std::size_t j) {
                                   found.push_back(static_cast<std::uint32_t>(j));
                                   return found.size() <= 2 * kSharedNearLimit;
                               });
        std::sort(found.begin(), found.end());
        found.erase(std::unique(found.begin(), found.end()), found.end());
        if (!all || found.size() > kSharedNearLimit) continue;
        chain.nearListed[k] = true;
        chain.nearList.insert(chain.nearList.end(), found.begin(), found.end());
    }
    chain.nearFirst[n] = static_cast<std::uint32_t>(chain.nearList.size());
}

} // namespace

TrueOffsetChain TrueOffsetChainOf(const ChainElements& elements, const ChainOrigin& frame,
                                  double largestCoordinate, bool closed, double largestDistance) {
    TrueOffsetChain chain;
    chain.closed = closed;
    const std::size_t n = elements.size();
    chain.elements.reserve(n);
    chain.vertices.reserve(2 * n);
    chain.startsAtBreak.assign(n, false);
    chain.againstCurve.assign(n, false);
    std::vector<Box> boxes;
    boxes.reserve(n);
    std::unordered_map<CopyKey, std::uint32_t, CopyKeyHash> firsts;
    firsts.reserve(n);
    std::vector<std::uint32_t> sameAs; // the first element with the same key
    for (std::size_t k = 0; k < n; ++k) {
        const Point s = elements[k].first, e = elements[k].last;
        Curve c = LineCurve(s, e);
        if (elements[k].IsArc()) {
            const ArcDeg& arc = elements[k].arc;
            c = ArcCurve(arc.curve, arc.sa, arc.ea);
            chain.againstCurve[k] = elements[k].travel == Travel::AgainstSource;
        }
        if (c.arc && !(c.e.r > 0 && c.e.f > 0)) chain.distancesHold = false;
        chain.elements.push_back(c);
        chain.vertices.push_back(s);
        chain.vertices.push_back(e);
        // An element that lies exactly on an earlier one (a pile of copies at one place) adds
        // nothing to the distances: it is left out of the index.
        chain.elementBoxes.push_back(CurveBox(c));
        const auto first = firsts.try_emplace(CopyKeyOf(c), static_cast<std::uint32_t>(k));
        sameAs.push_back(first.first->second);
        boxes.push_back(first.second ? chain.elementBoxes.back() : kNoBox);
        if (k > 0) {
            const Point before = elements[k - 1].last;
            chain.startsAtBreak[k] = !frame.Same(before.x, before.y, s.x, s.y);
        }
    }
    ListCopies(chain, sameAs, chain.copiesFirst, chain.copies);
    chain.index = IndexOfStretches(chain.elements, boxes, chain.stretchFirst, chain.stretchBoxes);
    chain.positionTol = PositionTolerance(largestCoordinate);
    ListNearElements(chain, largestDistance);
    return chain;
}

namespace {

Curve CurveOfEntry(const TDataField& f) {
    if (f.t == PieceKind::Line) return LineCurve(Point{f.x1, f.y1}, Point{f.x2, f.y2});
    return ArcCurve(EllipseDeg{{f.cx, f.cy}, f.cr, f.ch, f.ka}, f.sa, f.ea);
}

// The element an entry offsets and lies parallel to: none for a corner arc or a gap line.
int OwnElement(const TDataField& f) { return f.role == PieceRole::Offset ? f.element : -1; }

// The part of an entry from t0 to t1 along its curve.
TDataField PartOf(const TDataField& f, const Curve& c, double t0, double t1) {
    TDataField p = f;
    const Point a = CurvePoint(c, t0), b = CurvePoint(c, t1);
    if (f.t == PieceKind::Line) {
        p.x1 = a.x;
        p.y1 = a.y;
        p.x2 = b.x;
        p.y2 = b.y;
        return p;
    }
    p.sa = NormalisedDeg(c.sa + t0 * c.sweep);
    p.ea = NormalisedDeg(c.sa + t1 * c.sweep);
    return p;
}

// An arc whose ends are one point and that turns by less than half a turn has no length.
bool HasNoLength(const Curve& c, double tol) {
    return c.arc && c.sweep < 180.0 && SamePoint(c.a, c.b, tol);
}

bool Finite(const TDataField& f) {
    for (double v : {f.x1, f.y1, f.x2, f.y2, f.cx, f.cy, f.cr, f.sa, f.ea, f.ch, f.ka}) {
        if (!std::isfinite(v)) return false;
    }
    return true;
}

// A lower bound of the distance from a curve to anything in a box: exact for a line; for an
// arc the gap between the boxes, or between the box and the ring that holds a circular arc.
double LowerDistance(const Curve& c, const Box& cbox, const Box& b) {
    if (!c.arc) return SegmentBoxDistance(c.a, c.b, b);
    const double boxes = BoxDistance(cbox, b);
    if (!c.IsCircular()) return boxes;
    const double nearest = BoxDistance(b, c.e.c);
    double farthest = 0;
    for (const Point corner :
         {Point{b.x0, b.y0}, Point{b.x1, b.y0}, Point{b.x0, b.y1}, Point{b.x1, b.y1}}) {
        farthest = std::max(farthest, Dist(corner, c.e.c));
    }
    return std::max({boxes, nearest - c.e.r, c.e.r - farthest});
}

// The least value of f over [lo, hi] and where it lies, by golden-section steps from a known
// value there.
template <typename F>
std::pair<double, double> GoldenLeast(F&& f, double lo, double hi, double at, double least) {
    double a = lo, b = hi;
    double x1 = b - kGoldenSection * (b - a), x2 = a + kGoldenSection * (b - a);
    double f1 = f(x1), f2 = f(x2);
    for (int i = 0; i < kDipRefineSteps; ++i) {
        if (f1 < f2) {
            b = x2;
            x2 = x1;
            f2 = f1;
            x1 = b - kGoldenSection * (b - a);
            f1 = f(x1);
        } else {
            a = x1;
            x1 = x2;
            f1 = f2;
            x2 = a + kGoldenSection * (b - a);
            f2 = f(x2);
        }
    }
    if (f1 < least) least = f1, at = x1;
    if (f2 < least) least = f2, at = x2;
    return {at, least};
}

// g over [0, 1] at equal steps, and the bottom of every dip: followed between the steps beside
// each step that lies no higher than its neighbours (an end has one).
struct Dip {
    double lo = 0, hi = 0, at = 0, value = 0;
};
using Steps = std::array<double, kDistanceSamples + 1>;
constexpr double StepAt(int i) { return static_cast<double>(i) / kDistanceSamples; }
template <typename G> void StepsAndDips(G&& g, Steps& v, std::vector<Dip>& dips) {
    for (int i = 0; i <= kDistanceSamples; ++i) v[static_cast<std::size_t>(i)] = g(StepAt(i));
    for (int i = 0; i <= kDistanceSamples; ++i) {
        const double here = v[static_cast<std::size_t>(i)];
        if ((i > 0 && here > v[static_cast<std::size_t>(i - 1)]) ||
            (i < kDistanceSamples && here > v[static_cast<std::size_t>(i + 1)])) {
            continue;
        }
        const double lo = StepAt(std::max(0, i - 1)),
                     hi = StepAt(std::min(kDistanceSamples, i + 1));
        const auto [at, least] = GoldenLeast(g, lo, hi, StepAt(i), here);
        dips.push_back(Dip{lo, hi, at, least});
    }
}

// Where along [lo, hi] the sign of g changes, g(lo) and g(hi) of different signs.
template <typename G> double SignChange(G&& g, double lo, double hi) {
    const bool below = g(lo) < 0;
    for (int i = 0; i < kBisectionStepCap; ++i) {
        const double mid = lo + (hi - lo) / 2;
        if (!(mid > lo && mid < hi)) break;
        if ((g(mid) < 0) == below) {
            lo = mid;
        } else {
            hi = mid;
        }
    }
    return lo + (hi - lo) / 2;
}

// The cuts of [0, 1] where g (a distance less the reach) changes sign: found between equal
// steps, and inside a dip between steps that goes below 0 on both sides of its bottom.
template <typename G> void SampledCuts(G&& g, std::vector<double>& cuts) {
    Steps v{};
    std::vector<Dip> dips;
    StepsAndDips(g, v, dips);
    for (int i = 1; i <= kDistanceSamples; ++i) {
        const double a = v[static_cast<std::size_t>(i - 1)], b = v[static_cast<std::size_t>(i)];
        if ((a < 0) != (b < 0)) cuts.push_back(SignChange(g, StepAt(i - 1), StepAt(i)));
    }
    for (const Dip& dip : dips) {
        // A dip whose steps all lie above 0 but its bottom below.
        if (!(dip.value < 0) || g(dip.lo) < 0 || g(dip.hi) < 0) continue;
        if (dip.at > dip.lo) cuts.push_back(SignChange(g, dip.lo, dip.at));
        if (dip.at < dip.hi) cuts.push_back(SignChange(g, dip.at, dip.hi));
    }
}

class PieceMeasure {
  public:
    enum class Measure { Fails, Keeps, KeepsAtItsLimit };
    PieceMeasure(const TrueOffsetChain& chain, double d)
        : chain_(chain), left_(d > 0), ad_(std::fabs(d)),
          tol_(kTrueOffsetCrossingSlack * ad_ + chain.positionTol),
          slack_(kTrueOffsetDistanceSlack * ad_ + chain.positionTol), reach_(ad_ - slack_),
          within_(ad_ + 2 * slack_), shortPart_(std::sqrt(kTouchingSplitFactor * tol_ * ad_)) {}

    // The elements that may come within |d| and twice the slack of the curve (those nearer than
    // |d| and the slack, and room for the nearest to a point of it), in chain order, but for
    // those that only come near stretches where others found near are nearer than the reach;
    // false when none of it stays.
    // element: the element the piece belongs to (-1: none), whose listed neighbours may serve;
    // own: the element it offsets (-1: none).
    bool NearElements(const Curve& c, int element, int own, std::vector<std::size_t>& near) const;
    Measure MeasureWhole(const Curve& c, int own, const std::vector<std::size_t>& near) const;
    Parts KeptParts(const Curve& c, int own, const std::vector<std::size_t>& near) const;
    Parts OnRowsSideWhole(const Curve& c, int own, const std::vector<std::size_t>& near) const;
    void SideStretches(const Curve& c, double t0, double t1, int steps, const Near& near,
                       Parts& out) const;
    int SideSteps(const Curve& c, const std::vector<std::size_t>& near) const;
    double Tol() const { return tol_; }
    // Whether the elements near a piece with this box are among those listed near element.
    bool ListedNear(int element, const Box& box) const {
        if (element < 0 || static_cast<std::size_t>(element) >= chain_.nearListed.size() ||
            !chain_.nearListed[static_cast<std::size_t>(element)]) {
            return false;
        }
        const Box& b = chain_.elementBoxes[static_cast<std::size_t>(element)];
        const double g = chain_.pieceReach;
        return b.x0 - g <= box.x0 && box.x1 <= b.x1 + g && b.y0 - g <= box.y0 && box.y1 <= b.y1 + g;
    }
    bool Measures() const { return reach_ > 0; }
    // The elements left out of the index as copies of element k.
    std::span<const std::uint32_t> CopiesOf(std::size_t k) const {
        if (chain_.copiesFirst.empty()) return {};
        return {chain_.copies.data() + chain_.copiesFirst[k],
                chain_.copies.data() + chain_.copiesFirst[k + 1]};
    }

  private:
    const TrueOffsetChain& chain_;
    bool left_; // the row lies left of the chain
    double ad_;
    double tol_;       // crossings and touchings count within this distance
    double slack_;     // how much nearer than |d| a piece may come without being dropped
    double reach_;     // |d| less that slack
    double within_;    // every element this near a piece is among those near it
    double shortPart_; // how far apart rounding can put the two crossings of a touching

    struct Cut {
        double t = 0;
        Point p;
        int first = -1, second = -1; // the places in near of the elements changed there
    };
    // What ListNear found: one element nearer than the reach all along the piece (dropper),
    // every element near it, or more than the limit (those found so far, box by box).
    enum class NearList { Dropped, Complete, TooMany };
    NearList ListNear(const Curve& c, int element, std::size_t limit, Near& near,
                      std::size_t& dropper) const;
    bool DropByFound(const Curve& c, int own, const Near& found, Near& droppers,
                     Parts& stays) const;
    // The parts of a piece between the places where an element's distance may pass the reach
    // [ts[j], ts[j + 1]], whether each keeps the reach at its middle, and for one that does not,
    // the place in near of an element nearer there (when asked for).
    struct CutParts {
        std::vector<double> ts;
        std::vector<char> keeps;
        std::vector<int> nearer;
    };
    CutParts PartsBetweenCuts(const Curve& c, int own, const Near& near, bool withNearer) const;
    std::vector<Cut> LocusCuts(const Curve& c, const std::vector<std::size_t>& near) const;
    void StepCuts(const Curve& c, int own, const std::vector<std::size_t>& near,
                  std::vector<Cut>& cuts) const;
    double Approach(const Curve& c, const Curve& el) const;
    void NearestTo(Point p, const Near& near, double complete, int own, double slack,
                   Found& found) const;
    double NearestDistance(const Curve& c, double t, int own, const Near& near) const;
    double TrimmedEnd(const Curve& c, double end, double inside, int own, const Near& near) const;
    bool OnRowsSide(Point p, const Near& near, double complete) const;
    bool FoundOnRowsSide(Point p, const Found& found) const;
    // Elements with their distances from one point, nearest first.
    struct Ranked {
        Point from;
        Found elements;
    };
    void NearestInOrder(Point p, const Ranked& ranked, double complete, Found& found) const;
    bool RankedAround(Point start, double way, const Near& near, Ranked& ranked,
                      double& around) const;
    double SideChange(const Curve& c, double from, double to, double length,
                      const Near& near) const;
    struct Look {
        double t = 0;
        bool on = false;
        Near nearest; // the elements nearest there, in order
    };
    Look LookAlong(const Curve& c, double t, const Near& near) const;
    void LooksBetween(const Curve& c, double t0, double t1, const Near& near,
                      std::vector<Look>& looks) const;
    struct SideLook {
        CurveFoot foot;
        double s = 0;
        Point dir;
        int turn = 0;
    };
    SideLook LookAt(std::size_t k, Point p) const;
    bool SeesOnRowsSide(std::size_t k, Point p) const;
    bool EndLine(std::size_t k, Point p, Curve& line) const;
};

// The elements near a piece as NearElements says, all of them, unless more than limit are
// found first (counted box by box) or one is nearer than the reach all along.
PieceMeasure::NearList PieceMeasure::ListNear(const Curve& c, int element, std::size_t limit,
                                              Near& near, std::size_t& dropper) const {
    const Box box = CurveBox(c);
    const double within = within_;
    const Box grown{box.x0 - within, box.y0 - within, box.x1 + within, box.y1 + within};
    // The distance from a line element or a point grows and falls at most once along a line:
    // a line piece whose two ends are near the same one is near it all along.
    auto nearAllAlong = [&](std::size_t k) {
        if (c.arc) return false;
        const Curve& el = chain_.elements[k];
        const Point& v = chain_.vertices[2 * k];
        return (!el.arc && PointDistance(el, c.a) < reach_ && PointDistance(el, c.b) < reach_) ||
               (Dist(v, c.a) < reach_ && Dist(v, c.b) < reach_);
    };
    near.clear();
    bool dropped = false;
    const auto mayHold = [&](const Box& b) {
        // The box grown by the distance first: it is cheap, and lets through all that the
        // exact bound lets through.
        return b.x0 <= grown.x1 && grown.x0 <= b.x1 && b.y0 <= grown.y1 && grown.y0 <= b.y1 &&
               LowerDistance(c, box, b) <= within;
    };
    std::size_t looked = 0;
    const auto take = [&](std::size_t k) {
        if (++looked > limit) return false;
        // Between lines, one that lies wholly beyond the other's carrier is no nearer than
        // that: a long line's box holds far more than lies near it.
        const Curve& el = chain_.elements[k];
        if (!c.arc && !el.arc &&
            (BeyondCarrier(el, c.a, c.b, within) || BeyondCarrier(c, el.a, el.b, within))) {
            return true;
        }
        if (nearAllAlong(k)) {
            dropper = k;
            dropped = true;
            return false;
        }
        near.push_back(k);
        return true;
    };
    bool all = true;
    if (ListedNear(element, box)) {
        // The element's neighbours, box by box as the index would test them.
        const auto e = static_cast<std::size_t>(element);
        for (std::uint32_t i = chain_.nearFirst[e]; all && i < chain_.nearFirst[e + 1]; ++i) {
            const std::uint32_t k = chain_.nearList[i];
            for (std::uint32_t b = chain_.stretchFirst[k]; b < chain_.stretchFirst[k + 1]; ++b) {
                if (mayHold(chain_.stretchBoxes[b]) && !take(k)) {
                    all = false;
                    break;
                }
            }
        }
    } else {
        all = chain_.index.Search(mayHold, take);
    }
    std::sort(near.begin(), near.end());
    near.erase(std::unique(near.begin(), near.end()), near.end());
    if (dropped) return NearList::Dropped;
    return all ? NearList::Complete : NearList::TooMany;
}

// A piece with more near it than are listed at once is looked at in stretches. Where circular
// elements found near a stretch are nearer than the reach, their word drops it there, and they
// are kept as witnesses; the rest of it is looked at again, and a stretch where none is nearer
// is halved, down to stretches no longer than |d|, which list all near them. An element left
// out comes within |d| and twice the slack of no stretch that stays, so it can come nearer
// than the reach only where a witness is nearer all along: it changes nothing that is kept.
// Elliptic pieces, pieces of no finite length and the pieces of a chain whose distances do not
// hold list all near them at once, as does a piece whose stretches looked at grow too many.
bool PieceMeasure::NearElements(const Curve& c, int element, int own, Near& near) const {
    std::size_t dropper = 0;
    const std::size_t noLimit = std::numeric_limits<std::size_t>::max();
    const double length = CurveLength(c);
    const bool inStretches = c.IsCircular() && chain_.distancesHold && std::isfinite(length);
    auto listWhole = [&] {
        return ListNear(c, element, noLimit, near, dropper) != NearList::Dropped;
    };
    switch (ListNear(c, element, inStretches ? kNearListLimit : noLimit, near, dropper)) {
    case NearList::Dropped:
        return false;
    case NearList::Complete:
        return true;
    case NearList::TooMany:
        break;
    }
    Near kept, found = near;
    Parts open, stays;
    bool anyStays = false;
    // Where those found drop nothing, an element nearer than the reach to the stretch's middle
    // may: the nearest boxes hold the likeliest.
    auto witnessAtMiddle = [&](const Curve& part) {
        found.clear();
        std::size_t k = 0;
        const Point middle = CurvePoint(part, 0.5);
        const auto nearer = [&](std::size_t e) {
            return static_cast<int>(e) != own && chain_.elements[e].IsCircular()
                       ? PointDistance(chain_.elements[e], middle)
                       : kInf;
        };
        if (chain_.index.FirstNearer(middle, nearer, reach_, k)) found.push_back(k);
        return !found.empty() && DropByFound(part, own, found, kept, stays);
    };
    auto dropOrHalve = [&](double t0, double t1, const Curve& part) {
        if (!DropByFound(part, own, found, kept, stays) && !witnessAtMiddle(part)) {
            const double half = t0 + (t1 - t0) / 2;
            open.push_back({t0, half});
            open.push_back({half, t1});
            return;
        }
        for (const auto& [u0, u1] : stays) {
            open.push_back({t0 + u0 * (t1 - t0), t0 + u1 * (t1 - t0)});
        }
    };
    dropOrHalve(0.0, 1.0, c);
    std::size_t looked = 0;
    while (!open.empty()) {
        if (++looked > kNearStretchesLooked) return listWhole();
        const auto [t0, t1] = open.back();
        open.pop_back();
        const Curve part = CurvePart(c, t0, t1);
        const bool listAll = !((t1 - t0) * length > ad_);
        switch (ListNear(part, element, listAll ? noLimit : kNearListLimit, found, dropper)) {
        case NearList::Dropped:
            kept.push_back(dropper);
            continue;
        case NearList::Complete:
            kept.insert(kept.end(), found.begin(), found.end());
            anyStays = true;
            continue;
        case NearList::TooMany:
            dropOrHalve(t0, t1, part);
            break;
        }
    }
    std::sort(kept.begin(), kept.end());
    kept.erase(std::unique(kept.begin(), kept.end()), kept.end());
    near = std::move(kept);
    return anyStays;
}

// Where circular elements found near a piece (but own) are nearer than the reach over a part
// between their cuts no shorter than rounding can make one, that part is dropped and one of
// them added to droppers; the other parts, joined, go to stays. False when none is dropped.
bool PieceMeasure::DropByFound(const Curve& c, int own, const Near& found, Near& droppers,
                               Parts& stays) const {
    Near circular;
    for (std::size_t k : found) {
        if (static_cast<int>(k) != own && chain_.elements[k].IsCircular()) circular.push_back(k);
    }
    const CutParts parts = PartsBetweenCuts(c, own, circular, true);
    const double length = CurveLength(c);
    stays.clear();
    bool dropped = false;
    for (std::size_t j = 0; j + 1 < parts.ts.size(); ++j) {
        const double t0 = parts.ts[j], t1 = parts.ts[j + 1];
        if (!parts.keeps[j] && (t1 - t0) * length >= shortPart_) {
            droppers.push_back(circular[static_cast<std::size_t>(parts.nearer[j])]);
            dropped = true;
        } else if (!stays.empty() && stays.back().second == t0) {
            stays.back().second = t1;
        } else {
            stays.push_back({t0, t1});
        }
    }
    return dropped;
}

// The nearest approach of a piece to an element where either is elliptic: 0 where they cross,
// else the least of the element's ends' distances from the piece and of the piece's points'
// distances from the element, followed into every dip between steps.
double PieceMeasure::Approach(const Curve& c, const Curve& el) const {
    if (Crosses(c, el, tol_)) return 0;
    double m = std::min(PointDistance(c, el.a), PointDistance(c, el.b));
    auto g = [&](double t) { return PointDistance(el, CurvePoint(c, t)); };
    Steps v{};
    std::vector<Dip> dips;
    StepsAndDips(g, v, dips);
    for (double value : v) m = std::min(m, value);
    for (const Dip& dip : dips) m = std::min(m, dip.value);
    return m;
}

// A whole piece against the chain: its nearest approach to each element near it, exactly
// between lines and circular arcs, leaving out its own element (to which a line or circular
// piece lies parallel, and from which an elliptic piece keeps its semi-axes' distance). A piece
// that comes within the slack of |d| to another element may lie on that element's offset, as
// another piece may: it is looked at for being drawn twice.
PieceMeasure::Measure PieceMeasure::MeasureWhole(const Curve& c, int own,
                                                 const std::vector<std::size_t>& near) const {
    // A piece of no element's (a corner arc, a gap line) lies at |d| from its vertex's
    // elements; the offsets of two neighbouring elements meet at most at a joint.
    Measure m = own < 0 ? Measure::KeepsAtItsLimit : Measure::Keeps;
    const std::size_t n = chain_.elements.size();
    auto neighbours = [&](std::size_t k) {
        const std::size_t o = static_cast<std::size_t>(own);
        return own >= 0 && (k + 1 == o || o + 1 == k || (chain_.closed && (k + o + 1 == n)));
    };
    for (std::size_t k : near) {
        if (static_cast<int>(k) == own) continue;
        const Curve& el = chain_.elements[k];
        const double dist =
            c.IsCircular() && el.IsCircular() ? CurveDistance(c, el, tol_) : Approach(c, el);
        if (dist < reach_) return Measure::Fails;
        if (dist < ad_ + slack_ && !neighbours(k)) m = Measure::KeepsAtItsLimit;
    }
    return m;
}

// Where the distance from the chain can pass |d| along a line or circular piece: where the
// piece crosses the curves at |d| from the lines and circular arcs near it, that is a line's two
// offsets along its length, a circular arc's two offset arcs over its sweep, and the corner
// circles (radius |d|) around every element's ends, elliptic ones included.
std::vector<PieceMeasure::Cut> PieceMeasure::LocusCuts(const Curve& c,
                                                       const std::vector<std::size_t>& near) const {
    std::vector<Cut> cuts;
    if (!c.IsCircular()) return cuts;
    const Box box = CurveBox(c);
    int first = -1, second = -1; // the elements the curve at hand belongs to
    auto cutBy = [&](const Curve& locus) {
        const Box lb = CurveBox(locus);
        if (!(lb.x0 - tol_ <= box.x1 && box.x0 <= lb.x1 + tol_ && lb.y0 - tol_ <= box.y1 &&
              box.y0 <= lb.y1 + tol_)) {
            return;
        }
        const CarrierPoints pts = CarrierCrossings(c, locus, tol_);
        double t = 0;
        for (int i = 0; i < pts.count; ++i) {
            const Point p = pts.p[static_cast<std::size_t>(i)];
            // Far beyond the drawing's range a product can overflow: such a place is no cut.
            if (OnCurve(locus, p, tol_) && PlaceOn(c, p, tol_, t) && std::isfinite(t)) {
                cuts.push_back(Cut{t, p, first, second});
            }
        }
    };
    const std::size_t n = chain_.elements.size();
    for (std::size_t j = 0; j < near.size(); ++j) {
        const std::size_t k = near[j];
        const Curve& el = chain_.elements[k];
        first = static_cast<int>(j);
        second = -1;
        // An elliptic element has no curve at |d| of a closed form: it is followed step by
        // step (StepCuts); only its corner circles count here.
        if (!el.IsCircular()) {
        } else if (!el.arc) {
            const Point r = el.b - el.a;
            const double len = Length(r);
            const Point u = len > 0 ? LeftTurn(r) / len * ad_ : Point{};
            for (const Point& o : {u, u * -1.0}) cutBy(LineCurve(el.a + o, el.b + o));
        } else {
            for (double r : {el.e.r + ad_, el.e.r - ad_}) {
                if (!(r > tol_)) continue;
                // The offset arc over the same sweep: its ends lie on the radii of the element's.
                Curve side = el;
                side.e.r = r;
                side.a = el.e.c + (el.a - el.e.c) * (r / el.e.r);
                side.b = el.e.c + (el.b - el.e.c) * (r / el.e.r);
                cutBy(side);
            }
        }
        // Each vertex once: an element's last point is the first point of the next one near,
        // unless the selection breaks there (the elements near come in chain order); the
        // circle around it belongs to both.
        const bool linkedBefore =
            k > 0 && !chain_.startsAtBreak[k] && j > 0 && near[j - 1] + 1 == k;
        if (linkedBefore) second = static_cast<int>(j - 1);
        cutBy(CircleCurve(chain_.vertices[2 * k], ad_));
        second = -1;
        const bool nextStartsHere = k + 1 < n && !chain_.startsAtBreak[k + 1] &&
                                    j + 1 < near.size() && near[j + 1] == k + 1;
        if (!nextStartsHere) cutBy(CircleCurve(chain_.vertices[2 * k + 1], ad_));
    }
    return cuts;
}

// Where the distance passes the reach along a piece against each elliptic element near it,
// and along an elliptic piece against every element near it but its own: found between equal
// steps and refined by halving.
void PieceMeasure::StepCuts(const Curve& c, int own, const std::vector<std::size_t>& near,
                            std::vector<Cut>& cuts) const {
    std::vector<double> ts;
    for (std::size_t j = 0; j < near.size(); ++j) {
        const std::size_t k = near[j];
        const Curve& el = chain_.elements[k];
        if (static_cast<int>(k) == own || (c.IsCircular() && el.IsCircular())) continue;
        ts.clear();
        SampledCuts([&](double t) { return PointDistance(el, CurvePoint(c, t)) - reach_; }, ts);
        for (double t : ts) cuts.push_back(Cut{t, CurvePoint(c, t), static_cast<int>(j), -1});
    }
}

// Where the elements scanned hold all within the slack of the least (it lies that far within
// complete), keeps those alone in found and says so.
bool KeptNearest(Found& found, double least, double slack, double complete) {
    if (!(least + slack <= complete)) return false;
    found.erase(std::remove_if(found.begin(), found.end(),
                               [&](const auto& f) { return f.first > least + slack; }),
                found.end());
    return true;
}

// The elements nearest to p, but own, with their distances: every one within slack of the
// least. Every element within |d| and twice the slack of the piece at hand is among those
// near it, so where the least of those and the slack lie within that, they hold all the
// nearest (a corner arc's points lie at |d| from their vertex, give or take rounding); else,
// and where they are many, the index is asked.
void PieceMeasure::NearestTo(Point p, const Near& near, double complete, int own, double slack,
                             Found& found) const {
    auto distance = [&](std::size_t k) {
        return static_cast<int>(k) == own ? kInf : PointDistance(chain_.elements[k], p);
    };
    found.clear();
    if (near.size() <= kNearScanLimit) {
        double least = kInf;
        for (std::size_t k : near) {
            const double dist = distance(k);
            found.push_back({dist, k});
            least = std::min(least, dist);
        }
        if (KeptNearest(found, least, slack, complete)) return;
    }
    chain_.index.Nearest(p, distance, slack, found);
}

// As NearestTo with own -1 and the side's slack, from elements ranked by their distance from a
// point: one that lies farther from that point than from p by more than the way between the
// two is no nearer to p than that (a crossing slack allows for rounding), so where distances
// hold the scan stops at the first that cannot come within the slack of the least.
void PieceMeasure::NearestInOrder(Point p, const Ranked& ranked, double complete,
                                  Found& found) const {
    const double moved = Dist(p, ranked.from);
    double least = kInf;
    found.clear();
    for (const auto& [fromDist, k] : ranked.elements) {
        if (chain_.distancesHold && fromDist - moved > least + slack_ + tol_) break;
        const double dist = PointDistance(chain_.elements[k], p);
        found.push_back({dist, k});
        least = std::min(least, dist);
    }
    if (KeptNearest(found, least, slack_, complete)) return;
    chain_.index.Nearest(
        p, [&](std::size_t k) { return PointDistance(chain_.elements[k], p); }, slack_, found);
}

// The distance from the chain's elements, but own, at t along a piece: exact up to |d| and the
// slack; beyond, some distance beyond that (all that its callers, who compare it with the
// reach, need to know). Every element within |d| and the slack of the piece is near it.
double PieceMeasure::NearestDistance(const Curve& c, double t, int own, const Near& near) const {
    const Point p = CurvePoint(c, t);
    double least = kInf;
    if (near.size() <= kNearScanLimit) {
        for (std::size_t k : near) {
            if (static_cast<int>(k) != own)
                least = std::min(least, PointDistance(chain_.elements[k], p));
        }
        return least;
    }
    Found found;
    NearestTo(p, near, within_, own, 0, found);
    for (const auto& f : found) least = std::min(least, f.first);
    return least;
}

// A kept part's end that comes nearer than the reach by more than the rounding of crossings
// (an end made by a joint, not a cut) is moved inwards to where the distance reaches it. Where
// a part runs along another element's offset its distance stays within rounding of the reach,
// and there is nothing to move (RoundedCorners test TangentJointsDoNotDependOnTheWrittenDigits).
double PieceMeasure::TrimmedEnd(const Curve& c, double end, double inside, int own,
                                const Near& near) const {
    if (!(NearestDistance(c, end, own, near) < reach_ - tol_)) return end;
    return SignChange([&](double t) { return NearestDistance(c, t, own, near) - reach_; }, end,
                      inside);
}

// How element k looks at p from its point nearest to p: where that is, its direction there in
// chain order, and the turn (+1 left, -1 right) of the chain at a vertex that decides the
// side; 0 where the direction decides.
PieceMeasure::SideLook PieceMeasure::LookAt(std::size_t k, Point p) const {
    SideLook look;
    look.foot = NearestOn(chain_.elements[k], p);
    look.s = chain_.againstCurve[k] ? 1 - look.foot.t : look.foot.t;
    look.dir = ChainDirection(chain_, k, look.s);
    if (look.s >= 1 || look.s <= 0) look.turn = TurnAt(chain_, k, look.s >= 1);
    return look;
}

// Whether element k, at its point nearest to p, sees p on the row's side. Beside the element
// that is the side of its direction there. At a vertex where the chain turns, the points
// nearest to the vertex lie on the outer side of the turn, whichever of its two elements
// looks (TrueOffsetDense test ShapesOffsetFarInwardDrawNothing); at a free end or a tangent
// joint the element's direction decides. On that direction's line both sides count.
bool PieceMeasure::SeesOnRowsSide(std::size_t k, Point p) const {
    const SideLook look = LookAt(k, p);
    if (look.turn != 0) return (look.turn < 0) == left_; // a left turn's outer side is its right
    const double side = Cross(look.dir, p - look.foot.p);
    return side == 0 || (side > 0) == left_;
}

// Where element k sees p from a free end by its direction there, the line beyond that end
// along the direction, as a line from the end: a point seen from that end changes side where
// it crosses that line. False where a turn or a point inside the element decides, and at a
// linked end that runs straight on: beyond it the next element is nearer, and where it turns
// back, one of the two sees every point on the row's side.
bool PieceMeasure::EndLine(std::size_t k, Point p, Curve& line) const {
    const SideLook look = LookAt(k, p);
    std::size_t other = 0;
    if (look.turn != 0 || (look.s > 0 && look.s < 1) || Length(look.dir) == 0 ||
        LinkedNeighbour(chain_, k, look.s >= 1, other)) {
        return false;
    }
    const Point beyond = look.s >= 1 ? look.dir : look.dir * -1.0;
    line = LineCurve(look.foot.p, look.foot.p + beyond);
    return true;
}

// Whether p lies on the row's side of the chain as seen from its nearest chain points: kept
// when one of the elements nearest to it (within the slack) sees it there. Past the elements
// near the piece, the nearest are looked for in widening circles.
bool PieceMeasure::OnRowsSide(Point p, const Near& near, double complete) const {
    Found found;
    NearestTo(p, near, complete, -1, slack_, found);
    return FoundOnRowsSide(p, found);
}

// Whether one of the elements nearest to p, found with their distances, sees it on the row's
// side. An element's copies lie as near, but may run the other way or turn otherwise at their
// ends: each looks too.
bool PieceMeasure::FoundOnRowsSide(Point p, const Found& found) const {
    if (found.empty()) return true;
    double least = kInf;
    for (const auto& [dist, k] : found) least = std::min(least, dist);
    for (const auto& [dist, k] : found) {
        if (!(dist <= least + slack_)) continue;
        if (SeesOnRowsSide(k, p)) return true;
        for (std::size_t j : CopiesOf(k)) {
            if (SeesOnRowsSide(j, p)) return true;
        }
    }
    return false;
}

// The stretch of a piece that keeps the distance all along that lies on the row's side. An offset
// whose middle lies beside its own element, at the distance, is on the side it was offset to: the
// way there along the element's normal crosses no element, or one would be nearer. Beyond its
// element's ends (a joint carried it there) it is measured.
Parts PieceMeasure::OnRowsSideWhole(const Curve& c, int own,
                                    const std::vector<std::size_t>& near) const {
    const Point mid = CurvePoint(c, 0.5);
    if (own >= 0) {
        const Curve& el = chain_.elements[static_cast<std::size_t>(own)];
        const CurveFoot foot = NearestOn(el, mid);
        if (foot.t > 0 && foot.t < 1 && el.IsCircular() &&
            std::fabs(Dist(foot.p, mid) - ad_) <= slack_) {
            return {{0.0, 1.0}};
        }
    }
    Parts parts;
    SideStretches(c, 0, 1, SideSteps(c, near), near, parts);
    return parts;
}

// The side at t along a piece, and the elements nearest there, in order.
PieceMeasure::Look PieceMeasure::LookAlong(const Curve& c, double t, const Near& near) const {
    const Point p = CurvePoint(c, t);
    Found found;
    NearestTo(p, near, within_, -1, slack_, found);
    Look look{t, FoundOnRowsSide(p, found), {}};
    double least = kInf;
    for (const auto& [dist, k] : found) least = std::min(least, dist);
    for (const auto& [dist, k] : found) {
        if (!(dist <= least + slack_)) continue;
        look.nearest.push_back(k);
        for (std::size_t j : CopiesOf(k)) look.nearest.push_back(j);
    }
    std::sort(look.nearest.begin(), look.nearest.end());
    return look;
}

// The stretches of [t0, t1] that lie on the row's side, added to out. The side is looked at
// in steps (the middle and the ends; kDistanceSamples steps where an ellipse is measured), and
// each change between steps is found by halving. Where a piece passes from beside an element
// that sees it on the row's side to beside one that sees it on the other (round an element's
// end, where its distance from both keeps the row's), the side changes. Between two steps it
// can change twice unseen; where a look between them (LooksBetween) finds the other side, the
// stretch is cut round it, from the looks on the row's side nearest to it.
void PieceMeasure::SideStretches(const Curve& c, double t0, double t1, int steps, const Near& near,
                                 Parts& out) const {
    const double length = CurveLength(c);
    auto sideChange = [&](double from, double to) { return SideChange(c, from, to, length, near); };
    std::vector<Look> looks;
    for (int i = 0; i <= steps; ++i) {
        looks.push_back(LookAlong(c, t0 + (t1 - t0) * static_cast<double>(i) / steps, near));
    }
    Parts stretches;
    const std::size_t m = looks.size() - 1;
    for (std::size_t i = 0; i <= m; ++i) {
        if (!looks[i].on || (i > 0 && looks[i - 1].on)) continue;
        std::size_t j = i;
        while (j < m && looks[j + 1].on) ++j;
        const double from = i == 0 ? t0 : sideChange(looks[i].t, looks[i - 1].t);
        const double to = j == m ? t1 : sideChange(looks[j].t, looks[j + 1].t);
        stretches.push_back({from, to});
    }
    if (!stretches.empty()) {
        LooksBetween(c, t0, t1, near, looks);
        for (const Look& x : looks) {
            if (x.on) continue;
            const auto in = std::find_if(stretches.begin(), stretches.end(), [&](const auto& s) {
                return s.first < x.t && x.t < s.second;
            });
            if (in == stretches.end()) continue;
            // The looks on the side nearest to x within the stretch, or the stretch's ends.
            double before = in->first, after = in->second;
            for (const Look& y : looks) {
                if (y.on && y.t > before && y.t < x.t) before = y.t;
                if (y.on && y.t < after && y.t > x.t) after = y.t;
            }
            const std::pair<double, double> cutRound{sideChange(before, x.t),
                                                     sideChange(after, x.t)};
            const double end = in->second;
            in->second = cutRound.first;
            stretches.insert(in + 1, {cutRound.second, end});
        }
    }
    out.insert(out.end(), stretches.begin(), stretches.end());
}

// Further looks between the steps along [t0, t1] of a piece, added to looks and sorted with
// them, where the side can change twice between two looks unseen:
// - where an element sees a look from an end by its direction there, the side changes where
//   the piece crosses that direction's line beyond the end: it is looked at just before and
//   just after every such crossing;
// - where two neighbouring looks on the row's side have no nearest element in common, another
//   element may be nearest between them and see the other side: it is looked at where the
//   first nearest of the one is as near as that of the other, and so on between the new look
//   and each of the two, down to the crossing slack.
void PieceMeasure::LooksBetween(const Curve& c, double t0, double t1, const Near& near,
                                std::vector<Look>& looks) const {
    const double length = CurveLength(c);
    const double step = length > 0 ? tol_ / length : 0;
    auto byPlace = [](const Look& x, const Look& y) { return x.t < y.t; };
    if (!(step > 0)) return;
    std::vector<std::pair<std::size_t, Point>> endsFollowed;
    std::vector<double> todo;
    auto followEnds = [&](const Look& look) {
        const Point p = CurvePoint(c, look.t);
        for (std::size_t k : look.nearest) {
            Curve line;
            if (!EndLine(k, p, line)) continue;
            const auto followed = [&](const auto& e) {
                return e.first == k && e.second.x == line.a.x && e.second.y == line.a.y;
            };
            if (std::any_of(endsFollowed.begin(), endsFollowed.end(), followed)) continue;
            endsFollowed.push_back({k, line.a});
            const CarrierPoints pts = CarrierCrossings(c, line, tol_);
            for (int i = 0; i < pts.count; ++i) {
                const Point x = pts.p[static_cast<std::size_t>(i)];
                double u = 0;
                if (!(Dot(x - line.a, line.b - line.a) > 0) || !PlaceOn(c, x, tol_, u)) continue;
                for (double v : {u - step, u + step}) {
                    if (v > t0 && v < t1) todo.push_back(v);
                }
            }
        }
    };
    auto shareNone = [](const Near& x, const Near& y) {
        for (std::size_t k : x) {
            if (std::binary_search(y.begin(), y.end(), k)) return false;
        }
        return true;
    };
    // Where the distances of the first nearest elements at two looks are equal between them,
    // within the crossing slack.
    auto equalPlace = [&](const Look& x, const Look& y) {
        const Curve& ex = chain_.elements[x.nearest.front()];
        const Curve& ey = chain_.elements[y.nearest.front()];
        auto nearerX = [&](double t) {
            const Point p = CurvePoint(c, t);
            return PointDistance(ex, p) < PointDistance(ey, p);
        };
        double lo = x.t, hi = y.t;
        if (nearerX(lo) && !nearerX(hi)) {
            while (hi - lo > step) (nearerX(lo + (hi - lo) / 2) ? lo : hi) = lo + (hi - lo) / 2;
        }
        return lo + (hi - lo) / 2;
    };
    for (const Look& look : looks) followEnds(look);
    std::vector<std::pair<double, double>> split;
    while (true) {
        while (!todo.empty()) {
            const double t = todo.back();
            todo.pop_back();
            looks.push_back(LookAlong(c, t, near));
            followEnds(looks.back());
        }
        std::sort(looks.begin(), looks.end(), byPlace);
        looks.erase(std::unique(looks.begin(), looks.end(),
                                [](const Look& x, const Look& y) { return x.t == y.t; }),
                    looks.end());
        for (std::size_t i = 0; i + 1 < looks.size(); ++i) {
            const Look &x = looks[i], &y = looks[i + 1];
            if (!x.on || !y.on || !(y.t - x.t > step) || x.nearest.empty() || y.nearest.empty() ||
                !shareNone(x.nearest, y.nearest)) {
                continue;
            }
            const std::pair<double, double> pair{x.t, y.t};
            if (std::find(split.begin(), split.end(), pair) != split.end()) continue;
            split.push_back(pair);
            const double t = equalPlace(x, y);
            if (t > x.t && t < y.t) todo.push_back(t);
        }
        if (todo.empty()) return;
    }
}

// The elements that may be nearest to a point within `way` of start: those within the least
// distance at start, twice the way and the slack of it. False where they are more than are
// worth ranking; else ranked by their distance from start, with that reach.
bool PieceMeasure::RankedAround(Point start, double way, const Near& near, Ranked& ranked,
                                double& around) const {
    Found found;
    NearestTo(start, near, within_, -1, 0, found);
    double least = kInf;
    for (const auto& f : found) least = std::min(least, f.first);
    around = least + 2 * way + slack_;
    if (!std::isfinite(around)) return false;
    Near local;
    const bool few =
        chain_.index.Search([&](const Box& b) { return BoxDistance(b, start) <= around; },
                            [&](std::size_t k) {
                                if (std::find(local.begin(), local.end(), k) == local.end()) {
                                    local.push_back(k);
                                }
                                return local.size() <= kNearScanLimit;
                            });
    if (!few) return false;
    ranked.from = start;
    ranked.elements.clear();
    for (std::size_t k : local)
        ranked.elements.push_back({PointDistance(chain_.elements[k], start), k});
    std::sort(ranked.elements.begin(), ranked.elements.end());
    return true;
}

// The last place on the side between from, on it, and to, off it, halved until the place is
// known within the crossing slack along the piece (of this length). The elements that may be
// nearest to a point between the two are found once and looked at in every halving; where
// they are too many (and distances hold), they are found again from the place on the side
// every few halvings, as the way left shrinks.
double PieceMeasure::SideChange(const Curve& c, double from, double to, double length,
                                const Near& near) const {
    Ranked ranked;
    double around = 0;
    bool few =
        RankedAround(CurvePoint(c, from), std::fabs(to - from) * length, near, ranked, around);
    Found nearest;
    auto onSide = [&](Point p) {
        if (!few) return OnRowsSide(p, near, within_);
        NearestInOrder(p, ranked, around - Dist(p, ranked.from), nearest);
        return FoundOnRowsSide(p, nearest);
    };
    for (int i = 0; i < kBisectionStepCap && std::fabs(to - from) * length > tol_; ++i) {
        const double half = from + (to - from) / 2;
        if (half == from || half == to) break;
        if (onSide(CurvePoint(c, half))) {
            from = half;
        } else {
            to = half;
        }
        if (!few && chain_.distancesHold && i % kSideRankEvery == kSideRankEvery - 1) {
            few = RankedAround(CurvePoint(c, from), std::fabs(to - from) * length, near, ranked,
                               around);
        }
    }
    return from;
}

// How many steps the side is looked at in along a piece.
int PieceMeasure::SideSteps(const Curve& c, const std::vector<std::size_t>& near) const {
    bool elliptic = c.IsElliptic();
    for (std::size_t k : near) elliptic = elliptic || chain_.elements[k].IsElliptic();
    return elliptic ? kDistanceSamples : 2;
}

// A piece cut wherever an element's distance may pass the reach, each part measured at its
// middle.
PieceMeasure::CutParts PieceMeasure::PartsBetweenCuts(const Curve& c, int own, const Near& near,
                                                      bool withNearer) const {
    // The parts between the cuts, each with the elements whose distance may pass |d| at its
    // start; a cut within tol of the one before is one with it, and one within tol of the
    // piece's end is no cut.
    std::vector<Cut> cuts = LocusCuts(c, near);
    StepCuts(c, own, near, cuts);
    std::sort(cuts.begin(), cuts.end(), [](const Cut& x, const Cut& y) { return x.t < y.t; });
    std::vector<double> ts{0.0};
    std::vector<std::vector<int>> changes(1);
    Point last = c.a;
    for (const Cut& x : cuts) {
        if (Dist(x.p, c.b) <= tol_) break;
        if (Dist(x.p, last) > tol_) {
            ts.push_back(x.t);
            changes.emplace_back();
            last = x.p;
        }
        for (int e : {x.first, x.second}) {
            if (e >= 0) changes.back().push_back(e);
        }
    }
    ts.push_back(1.0);
    const std::size_t m = ts.size() - 1;
    // Between two cuts no element's distance passes |d|, so the middle point of a part tells
    // for the whole part; from one part to the next only the elements at the cut between them
    // are measured again.
    std::vector<char> nearer(near.size(), 0);
    int nearerCount = 0;
    int lastNearer = -1;
    auto measure = [&](int slot, Point mid) {
        const std::size_t s = static_cast<std::size_t>(slot);
        if (static_cast<int>(near[s]) == own) return;
        const char now = PointDistance(chain_.elements[near[s]], mid) < reach_ ? 1 : 0;
        nearerCount += now - nearer[s];
        nearer[s] = now;
        if (now) lastNearer = slot;
    };
    CutParts parts;
    parts.keeps.resize(m);
    if (withNearer) parts.nearer.assign(m, -1);
    for (std::size_t j = 0; j < m; ++j) {
        const Point mid = CurvePoint(c, (ts[j] + ts[j + 1]) / 2);
        if (j == 0) {
            for (std::size_t s = 0; s < near.size(); ++s) measure(static_cast<int>(s), mid);
        } else {
            for (int s : changes[j]) measure(s, mid);
        }
        parts.keeps[j] = nearerCount == 0;
        if (!withNearer || nearerCount == 0) continue;
        if (lastNearer < 0 || !nearer[static_cast<std::size_t>(lastNearer)]) {
            lastNearer =
                static_cast<int>(std::find(nearer.begin(), nearer.end(), 1) - nearer.begin());
        }
        parts.nearer[j] = lastNearer;
    }
    parts.ts = std::move(ts);
    return parts;
}

// The stretches of a piece that keep the distance, on the row's side, those that follow each
// other joined.
Parts PieceMeasure::KeptParts(const Curve& c, int own, const std::vector<std::size_t>& near) const {
    CutParts between = PartsBetweenCuts(c, own, near, false);
    const std::vector<double>& ts = between.ts;
    std::vector<char>& keeps = between.keeps;
    const std::size_t m = keeps.size();
    std::vector<char> undecided(m);
    const double length = CurveLength(c);
    for (std::size_t j = 0; j < m; ++j) {
        undecided[j] =
            (ts[j + 1] - ts[j]) * length < shortPart_ ||
            (keeps[j] && NearestDistance(c, (ts[j] + ts[j + 1]) / 2, own, near) < reach_ + tol_);
    }
    // Near a touching, rounding splits one touching point into two crossings a short way
    // apart, and a part that only touches the reach keeps it or not by rounding: such a part
    // decides nothing of its own; it stays only between two parts that stay (ChainProperties
    // test MovingTheDrawingFarAwayMovesTheAnswer).
    for (std::size_t j = 0; j < m; ++j) {
        if (undecided[j]) keeps[j] = j > 0 && j + 1 < m && keeps[j - 1] && keeps[j + 1];
    }
    Parts joined;
    for (std::size_t j = 0; j < m; ++j) {
        if (!keeps[j]) continue;
        if (!joined.empty() && joined.back().second == ts[j]) {
            joined.back().second = ts[j + 1];
        } else {
            joined.push_back({ts[j], ts[j + 1]});
        }
    }
    // No point of a kept part comes nearer than the reach, and none lies on the other side.
    Parts parts;
    const int steps = SideSteps(c, near);
    for (auto [t0, t1] : joined) {
        const double mid = (t0 + t1) / 2;
        t0 = TrimmedEnd(c, t0, mid, own, near);
        t1 = TrimmedEnd(c, t1, mid, own, near);
        SideStretches(c, t0, t1, steps, near, parts);
    }
    return parts;
}

// Whether the kept stretches of a piece reach its end at p.
bool KeptAt(const Parts& parts, const Curve& c, Point p) {
    const bool atStart = Dist(p, c.a) <= Dist(p, c.b);
    for (const auto& [t0, t1] : parts) {
        if (atStart ? t0 == 0.0 : t1 == 1.0) return true;
    }
    return false;
}

// Removes from the stretches the part [lo, hi].
void Subtract(Parts& parts, double lo, double hi) {
    Parts out;
    for (const auto& [t0, t1] : parts) {
        if (hi <= t0 || lo >= t1) {
            out.push_back({t0, t1});
            continue;
        }
        if (lo > t0) out.push_back({t0, lo});
        if (hi < t1) out.push_back({hi, t1});
    }
    parts = std::move(out);
}

} // namespace

// What stays of one entry: all of it, some stretches, or nothing; and whether it may lie on
// another entry.
struct TTrueOffsetFilter::Fate {
    bool whole = true;
    Parts parts; // when not whole; empty: dropped
    Curve curve; // the entry as a curve, when its numbers are finite
};

// What a row drew, found again by carrier: lines by their direction, kept in order of where
// their line passes beside a direction of the cell's; arcs by the cell of their centre.
class TTrueOffsetFilter::DrawnOnce {
  public:
    explicit DrawnOnce(double tol)
        : tol_(tol), cell_(std::max(kDrawnCellTols * tol, kDrawnCellFloor)) {}

    // The stretches of c that nothing drawn before covers: the whole of it, [0, 1], when
    // nothing does; else what is left longer than tol.
    Parts Undrawn(const Curve& c) const {
        Parts parts{{0.0, 1.0}};
        bool cut = false;
        const double length = CurveLength(c);
        if (!(length > 0)) return parts;
        auto cover = [&](double lo, double hi) {
            lo = std::max(lo, 0.0);
            hi = std::min(hi, 1.0);
            if ((hi - lo) * length <= tol_) return;
            Subtract(parts, lo, hi);
            cut = true;
        };
        if (!c.arc) {
            ForEachLineBeside(c, [&](const Curve& o) {
                if (!OnOneLine(c, o)) return;
                const Point r = c.b - c.a;
                const double l2 = Dot(r, r);
                const double ta = Dot(o.a - c.a, r) / l2, tb = Dot(o.b - c.a, r) / l2;
                cover(std::min(ta, tb), std::max(ta, tb));
            });
        } else {
            ForEachArcBeside(c, [&](const Curve& o) {
                if (!OnOneCurve(c, o) || !(c.sweep > 0)) return;
                const double w0 = NormalisedDeg(o.sa - c.sa);
                cover(w0 / c.sweep, (w0 + o.sweep) / c.sweep);
                if (w0 + o.sweep > 360.0) cover(0.0, (w0 + o.sweep - 360.0) / c.sweep);
            });
        }
        if (!cut) return parts;
        Parts longer;
        for (const auto& p : parts) {
            if ((p.second - p.first) * length > tol_) longer.push_back(p);
        }
        return longer;
    }

    void Add(const Curve& c) {
        const std::size_t i = curves_.size();
        curves_.push_back(c);
        if (!c.arc) {
            const double len = Dist(c.a, c.b);
            if (!(len > 0)) return;
            const std::int64_t cell = DirectionCell(c);
            if (cell < 0) return;
            Direction& lines = lines_.try_emplace(cell, &nodes_).first->second;
            lines.across.emplace(Across(cell, Middle(c)), i);
            lines.longest = std::max(lines.longest, len);
            return;
        }
        std::uint64_t key = 0;
        if (CentreKey(c.e.c, 0, 0, key)) arcs_.emplace(key, i);
    }

  private:
    double tol_, cell_;
    std::deque<Curve> curves_; // grows without moving what it holds
    // What a row drew is only added to, never taken out, until the row ends: the maps' nodes
    // come from one growing buffer, freed at once with it.
    std::pmr::monotonic_buffer_resource nodes_;
    // The lines of one direction cell, by where they pass beside its middle direction.
    struct Direction {
        explicit Direction(std::pmr::memory_resource* r) : across(r) {}
        std::pmr::multimap<double, std::size_t> across;
        double longest = 0;
    };
    std::pmr::unordered_map<std::int64_t, Direction> lines_{&nodes_};
    std::pmr::unordered_multimap<std::uint64_t, std::size_t> arcs_{&nodes_};

    static Point Middle(const Curve& c) { return c.a * 0.5 + c.b * 0.5; }
    static std::int64_t Cells() {
        return static_cast<std::int64_t>(std::ceil(kPi / kDrawnDirectionCell));
    }
    // The direction of a line in [0, pi) in cells; -1 when it has none.
    static std::int64_t DirectionCell(const Curve& c) {
        double a = Angle(c.b - c.a);
        if (a < 0) a += kPi;
        if (!(a >= 0 && a <= kPi)) return -1;
        return std::min(static_cast<std::int64_t>(a / kDrawnDirectionCell), Cells() - 1);
    }
    // Where a point lies across the middle direction of a cell.
    static double Across(std::int64_t cell, Point p) {
        const double a = (static_cast<double>(cell) + 0.5) * kDrawnDirectionCell;
        return Cross(Point{std::cos(a), std::sin(a)}, p);
    }
    template <typename Visit> void ForEachLineBeside(const Curve& c, Visit&& visit) const {
        const std::int64_t cell = DirectionCell(c);
        if (cell < 0 || lines_.empty()) return;
        const double len = Dist(c.a, c.b);
        for (std::int64_t dc = -1; dc <= 1; ++dc) {
            const std::int64_t n = (cell + dc + Cells()) % Cells();
            const auto found = lines_.find(n);
            if (found == lines_.end()) continue;
            // Two lines on one carrier whose directions fall in neighbouring cells pass a
            // cell's middle direction at most this far apart where they overlap.
            const double spread =
                (len + found->second.longest) * 2 * kDrawnDirectionCell + 2 * tol_;
            const double across = Across(n, Middle(c));
            const auto& m = found->second.across;
            for (auto it = m.lower_bound(across - spread);
                 it != m.end() && it->first <= across + spread; ++it) {
                visit(curves_[it->second]);
            }
        }
    }
    bool CentreKey(Point p, int dx, int dy, std::uint64_t& key) const {
        const double qx = std::floor(p.x / cell_), qy = std::floor(p.y / cell_);
        if (!(std::fabs(qx) < kLargestCell && std::fabs(qy) < kLargestCell)) return false;
        const auto ix = static_cast<std::int64_t>(qx) + dx;
        const auto iy = static_cast<std::int64_t>(qy) + dy;
        key = static_cast<std::uint64_t>(ix) * 0x100000001b3ULL ^ static_cast<std::uint64_t>(iy);
        return true;
    }
    // The arcs whose centres lie in the cells within tol of c's centre: those alone can lie
    // on its curve.
    template <typename Visit> void ForEachArcBeside(const Curve& c, Visit&& visit) const {
        if (arcs_.empty()) return;
        const double qx = std::floor(c.e.c.x / cell_), qy = std::floor(c.e.c.y / cell_);
        const int x0 = std::floor((c.e.c.x - tol_) / cell_) < qx ? -1 : 0;
        const int x1 = std::floor((c.e.c.x + tol_) / cell_) > qx ? 1 : 0;
        const int y0 = std::floor((c.e.c.y - tol_) / cell_) < qy ? -1 : 0;
        const int y1 = std::floor((c.e.c.y + tol_) / cell_) > qy ? 1 : 0;
        for (int dx = x0; dx <= x1; ++dx) {
            for (int dy = y0; dy <= y1; ++dy) {
                std::uint64_t key = 0;
                if (!CentreKey(c.e.c, dx, dy, key)) return;
                const auto range = arcs_.equal_range(key);
                for (auto it = range.first; it != range.second; ++it) visit(curves_[it->second]);
            }
        }
    }
    // Both ends of one line lie within tol of the other's carrier.
    bool OnOneLine(const Curve& c, const Curve& o) const {
        auto besideCarrier = [&](const Curve& l, Point p) {
            const Point r = l.b - l.a;
            const double len = Length(r);
            return len > 0 && std::fabs(Cross(r, p - l.a)) / len <= tol_;
        };
        return (besideCarrier(c, o.a) && besideCarrier(c, o.b)) ||
               (besideCarrier(o, c.a) && besideCarrier(o, c.b));
    }
    // The same circle or ellipse within tol.
    bool OnOneCurve(const Curve& c, const Curve& o) const {
        if (!SamePoint(c.e.c, o.e.c, tol_) || std::fabs(c.e.r - o.e.r) > tol_ ||
            std::fabs(c.e.r * c.e.f - o.e.r * o.e.f) > tol_) {
            return false;
        }
        return c.IsCircular() || std::fabs(c.e.tiltDeg - o.e.tiltDeg) <= RadToDeg(tol_ / c.e.r);
    }
};

TTrueOffsetFilter::TTrueOffsetFilter(const TrueOffsetChain& chain, double d, TPieceSink& out)
    : chain_(chain), d_(d), out_(out),
      drawn_(std::make_unique<DrawnOnce>(PieceMeasure(chain, d).Tol())) {}

TTrueOffsetFilter::~TTrueOffsetFilter() = default;

TTrueOffsetFilter::Fate TTrueOffsetFilter::FateOf(const TDataField& f) {
    Fate fate;
    // An entry holding a number that is not finite is not written at all (HostileInput test
    // HugeArcAnglesTheOtherWayRound).
    if (!Finite(f)) {
        fate.whole = false;
        return fate;
    }
    fate.curve = CurveOfEntry(f);
    const Curve& c = fate.curve;
    // A distance of 0 measures nothing.
    const PieceMeasure pass(chain_, d_);
    if (!pass.Measures()) return fate;
    std::vector<std::size_t>& near = near_;
    const int own = OwnElement(f);
    if (!pass.NearElements(c, f.element, own, near)) {
        fate.whole = false;
        return fate;
    }
    fate.parts = pass.MeasureWhole(c, own, near) != PieceMeasure::Measure::Fails
                     ? pass.OnRowsSideWhole(c, own, near)
                     : pass.KeptParts(c, own, near);
    fate.whole =
        fate.parts.size() == 1 && fate.parts[0].first == 0.0 && fate.parts[0].second == 1.0;
    return fate;
}

bool TTrueOffsetFilter::IsUsersGap(const TDataField& f) const {
    return f.role == PieceRole::GapLine && f.element > 0 &&
           static_cast<std::size_t>(f.element) < chain_.startsAtBreak.size() &&
           chain_.startsAtBreak[static_cast<std::size_t>(f.element)];
}

bool TTrueOffsetFilter::KeptAtEnd(const Fate& fate, Point p) {
    return fate.whole || KeptAt(fate.parts, fate.curve, p);
}

void TTrueOffsetFilter::Add(const TDataField& f) {
    if (f.t == PieceKind::Removed) return;
    if (IsUsersGap(f)) {
        // A gap line of the user's stays where the entries at both its ends stay there; one
        // after another gap line has a whole line before it. It waits for the entry after it.
        const bool keptBefore =
            !gaps_.empty() || (hasLast_ && KeptAtEnd(*lastFate_, Point{f.x1, f.y1}));
        gaps_.push_back(PendingGap{f, keptBefore});
        return;
    }
    Fate fate = FateOf(f);
    if (!gaps_.empty()) {
        const TDataField& lastGap = gaps_.back().line;
        const bool keptAfter = KeptAtEnd(fate, Point{lastGap.x2, lastGap.y2});
        for (std::size_t i = 0; i < gaps_.size(); ++i) {
            if (gaps_[i].keptBefore && (i + 1 < gaps_.size() || keptAfter)) out_.Add(gaps_[i].line);
        }
        gaps_.clear();
    }
    Emit(f, fate);
    lastFate_ = std::make_unique<Fate>(std::move(fate));
    hasLast_ = true;
}

void TTrueOffsetFilter::Finish() { gaps_.clear(); }

void TTrueOffsetFilter::Emit(const TDataField& f, const Fate& fate) {
    if (!Finite(f)) return;
    const Curve& c = fate.curve;
    const double tol = PieceMeasure(chain_, d_).Tol();
    Parts parts = fate.whole ? Parts{{0.0, 1.0}} : fate.parts;
    // What a kept stretch shares with a piece drawn before is not drawn again.
    Parts undrawn;
    for (const auto& [t0, t1] : parts) {
        const Curve part = CurvePart(c, t0, t1);
        for (const auto& [u0, u1] : drawn_->Undrawn(part)) {
            undrawn.push_back({t0 + u0 * (t1 - t0), t0 + u1 * (t1 - t0)});
        }
    }
    if (fate.whole && undrawn.size() == 1 && undrawn[0].first == 0.0 && undrawn[0].second == 1.0) {
        drawn_->Add(c);
        out_.Add(f);
        return;
    }
    // The stretches of an arc that runs against its sweep go out in chain order too.
    if (c.arc && Dist(Point{f.x1, f.y1}, c.b) < Dist(Point{f.x1, f.y1}, c.a)) {
        std::reverse(undrawn.begin(), undrawn.end());
    }
    for (const auto& [t0, t1] : undrawn) {
        const TDataField part = PartOf(f, c, t0, t1);
        const Curve pc = CurveOfEntry(part);
        if (HasNoLength(pc, tol)) continue;
        drawn_->Add(pc);
        out_.Add(part);
    }
}

} // namespace kelvo
