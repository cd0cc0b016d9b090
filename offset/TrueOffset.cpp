// The true-offset pass. Every drawn piece is measured against the chain; a piece that keeps
// the row's distance is drawn as it is. A piece that comes nearer is cut where it crosses the
// other drawn pieces and the corner circles (radius |d|) of the chain's vertices: between two
// such cuts the distance from the chain stays on one side of |d|, so each part is kept or
// dropped whole.
#include "offset/TrueOffset.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <unordered_map>
#include <utility>

#include "offset/EngineAngles.h"

namespace kelvo {

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
// Crossings count within this much of |d| beside the position tolerance: the rounding of
// computed points.
constexpr double kCrossingSlack = 1e-9;
// A piece is dropped only when it comes nearer than |d| by this much of |d| beside the position
// tolerance: a joint found on a touching moves by the square root of the rounding, and its
// distance from the chain by up to this much (ChainProperties test
// MovingTheDrawingFarAwayMovesTheAnswer).
constexpr double kDistanceSlack = 1e-6;

Point Sub(Point a, Point b) { return {a.x - b.x, a.y - b.y}; }
Point Add(Point a, Point b) { return {a.x + b.x, a.y + b.y}; }
Point Scale(Point a, double s) { return {a.x * s, a.y * s}; }
double Dot(Point a, Point b) { return a.x * b.x + a.y * b.y; }
double CrossZ(Point a, Point b) { return a.x * b.y - a.y * b.x; }
double Length(Point a) { return std::hypot(a.x, a.y); }
double Dist(Point a, Point b) { return Length(Sub(a, b)); }

bool IsCircular(const Curve& c) { return !c.arc || c.e.f == 1.0; }

// A point of the ellipse at eccentric angle deg, and the eccentric angle of a point.
Point EllipseAt(const EllipseDeg& e, double deg) {
    const double t = DegToRad(deg), k = DegToRad(e.tiltDeg);
    const double u = e.r * std::cos(t), v = e.r * e.f * std::sin(t);
    return {e.c.x + u * std::cos(k) - v * std::sin(k), e.c.y + u * std::sin(k) + v * std::cos(k)};
}
// The point turned into the ellipse's own axes, relative to its centre.
Point InOwnAxes(const EllipseDeg& e, Point p) {
    const double k = DegToRad(e.tiltDeg);
    const Point q = Sub(p, e.c);
    return {q.x * std::cos(k) + q.y * std::sin(k), q.y * std::cos(k) - q.x * std::sin(k)};
}
Point FromOwnAxes(const EllipseDeg& e, Point q) {
    const double k = DegToRad(e.tiltDeg);
    return {e.c.x + q.x * std::cos(k) - q.y * std::sin(k),
            e.c.y + q.x * std::sin(k) + q.y * std::cos(k)};
}
double AngleOnEllipse(const EllipseDeg& e, Point p) {
    const Point q = InOwnAxes(e, p);
    return NormalisedDeg(RadToDeg(std::atan2(q.y / e.f, q.x)));
}

// Where along the curve a point on its carrier lies, when it lies on the curve within tol.
bool PlaceOn(const Curve& c, Point p, double tol, double& t) {
    if (!c.arc) {
        const Point r = Sub(c.b, c.a);
        const double l2 = Dot(r, r);
        if (l2 == 0) {
            t = 0;
            return Dist(p, c.a) <= tol;
        }
        t = Dot(Sub(p, c.a), r) / l2;
        const double slack = tol / std::sqrt(l2);
        if (t < -slack || t > 1 + slack) return false;
        t = std::clamp(t, 0.0, 1.0);
        return true;
    }
    const double w = NormalisedDeg(AngleOnEllipse(c.e, p) - c.sa);
    const double slack = RadToDeg(tol / (c.e.r * std::min(1.0, c.e.f)));
    if (w <= c.sweep) {
        t = c.sweep > 0 ? w / c.sweep : 0;
    } else if (w <= c.sweep + slack) {
        t = 1;
    } else if (w >= 360.0 - slack) {
        t = 0;
    } else {
        return false;
    }
    return true;
}

// The points where the unbounded line through a and b meets the circle (c, r): one point where
// they touch within tol.
int LineCirclePoints(Point a, Point b, Point c, double r, double tol, Point out[2]) {
    const Point d = Sub(b, a);
    const double l2 = Dot(d, d);
    if (l2 == 0) return 0;
    const Point foot = Add(a, Scale(d, Dot(Sub(c, a), d) / l2));
    const double h = Dist(foot, c);
    if (h > r + tol) return 0;
    if (h >= r - tol) {
        out[0] = foot;
        return 1;
    }
    const double k = std::sqrt(r * r - h * h) / std::sqrt(l2);
    out[0] = Sub(foot, Scale(d, k));
    out[1] = Add(foot, Scale(d, k));
    return 2;
}

// The points where two circles meet; one point where they touch within tol, none for one
// centre.
int CircleCirclePoints(Point c1, double r1, Point c2, double r2, double tol, Point out[2]) {
    const double D = Dist(c1, c2);
    if (D <= tol) return 0;
    if (D > r1 + r2 + tol || D < std::fabs(r1 - r2) - tol) return 0;
    const Point u = Scale(Sub(c2, c1), 1 / D);
    if (std::fabs(D - (r1 + r2)) <= tol || std::fabs(D - std::fabs(r1 - r2)) <= tol) {
        // Touching on the centre line: towards the other centre, or away from it when the
        // other circle holds this one.
        out[0] = Add(c1, Scale(u, (D - std::fabs(r1 - r2) <= tol && r1 < r2) ? -r1 : r1));
        return 1;
    }
    const double along = (D * D + r1 * r1 - r2 * r2) / (2 * D);
    const double across = std::sqrt(std::max(0.0, r1 * r1 - along * along));
    const Point m = Add(c1, Scale(u, along));
    const Point n{-u.y, u.x};
    out[0] = Add(m, Scale(n, across));
    out[1] = Sub(m, Scale(n, across));
    return 2;
}

// The points where a line meets an ellipse: a circle in the ellipse's axes with its second axis
// stretched.
int LineEllipsePoints(Point a, Point b, const EllipseDeg& e, double tol, Point out[2]) {
    Point qa = InOwnAxes(e, a), qb = InOwnAxes(e, b);
    qa.y /= e.f;
    qb.y /= e.f;
    const int n = LineCirclePoints(qa, qb, Point{}, e.r, tol / std::min(1.0, e.f), out);
    for (int i = 0; i < n; ++i) out[i] = FromOwnAxes(e, Point{out[i].x, out[i].y * e.f});
    return n;
}

int CarrierPoints(const Curve& a, const Curve& b, double tol, Point out[4]) {
    if (!a.arc && !b.arc) {
        const Point r = Sub(a.b, a.a), s = Sub(b.b, b.a);
        const double den = CrossZ(r, s);
        if (std::fabs(den) <= kNullVector * Length(r) * Length(s)) return 0;
        out[0] = Add(a.a, Scale(r, CrossZ(Sub(b.a, a.a), s) / den));
        return 1;
    }
    if (!a.arc) {
        return IsCircular(b) ? LineCirclePoints(a.a, a.b, b.e.c, b.e.r, tol, out)
                             : LineEllipsePoints(a.a, a.b, b.e, tol, out);
    }
    if (!b.arc) return CarrierPoints(b, a, tol, out);
    // Two arcs of which one is elliptic are not crossed here: their crossings are found only
    // by a sampled search, too slow for every piece and not exact.
    if (!IsCircular(a) || !IsCircular(b)) return 0;
    return CircleCirclePoints(a.e.c, a.e.r, b.e.c, b.e.r, tol, out);
}

// The distance of a point from a line or a circular arc.
double PointDistance(const Curve& c, Point p) {
    if (!c.arc) {
        const Point r = Sub(c.b, c.a);
        const double l2 = Dot(r, r);
        const double t = l2 > 0 ? std::clamp(Dot(Sub(p, c.a), r) / l2, 0.0, 1.0) : 0.0;
        return Dist(p, Add(c.a, Scale(r, t)));
    }
    const double rho = Dist(p, c.e.c);
    if (rho == 0) return c.e.r;
    const double w = NormalisedDeg(AngleOnEllipse(c.e, p) - c.sa);
    if (w <= c.sweep) return std::fabs(rho - c.e.r);
    return std::min(Dist(p, c.a), Dist(p, c.b));
}

// Whether the point of the circular arc's carrier lies within its sweep.
bool WithinSweep(const Curve& c, Point p) {
    return NormalisedDeg(AngleOnEllipse(c.e, p) - c.sa) <= c.sweep;
}

// Nearest approaches between the insides of a line and an arc, or of two arcs: they lie on the
// perpendicular from the arc's centre, or on the line through both centres.
double InsideApproach(const Curve& a, const Curve& b) {
    double m = kInf;
    if (!a.arc && b.arc) {
        const Point r = Sub(a.b, a.a);
        const double l2 = Dot(r, r);
        if (l2 > 0) {
            const double t = Dot(Sub(b.e.c, a.a), r) / l2;
            if (t > 0 && t < 1) m = PointDistance(b, Add(a.a, Scale(r, t)));
        }
        return m;
    }
    if (a.arc && !b.arc) return InsideApproach(b, a);
    if (!a.arc) return m;
    const double D = Dist(a.e.c, b.e.c);
    if (D == 0) return m;
    const Point u = Scale(Sub(b.e.c, a.e.c), 1 / D);
    for (double s : {-1.0, 1.0}) {
        const Point pa = Add(a.e.c, Scale(u, s * a.e.r));
        if (WithinSweep(a, pa)) m = std::min(m, PointDistance(b, pa));
        const Point pb = Add(b.e.c, Scale(u, s * b.e.r));
        if (WithinSweep(b, pb)) m = std::min(m, PointDistance(a, pb));
    }
    return m;
}

// The whole circle of radius r around v, as an arc.
Curve CornerCircle(Point v, double r) {
    Curve c = ArcCurve(EllipseDeg{v, r, 1, 0}, 0, 0);
    c.sweep = 360.0;
    return c;
}

bool Crosses(const Curve& a, const Curve& b, double tol) {
    Point pts[4];
    const int n = CarrierPoints(a, b, tol, pts);
    double t = 0, u = 0;
    for (int i = 0; i < n; ++i) {
        if (PlaceOn(a, pts[i], tol, t) && PlaceOn(b, pts[i], tol, u)) return true;
    }
    return false;
}

} // namespace

Curve LineCurve(Point a, Point b) {
    Curve c;
    c.a = a;
    c.b = b;
    return c;
}

Curve ArcCurve(const EllipseDeg& e, double sa, double ea) {
    Curve c;
    c.arc = true;
    c.e = e;
    c.sa = NormalisedDeg(sa);
    c.sweep = NormalisedSweep(sa, ea);
    c.a = EllipseAt(e, c.sa);
    c.b = EllipseAt(e, c.sa + c.sweep);
    return c;
}

Point CurvePoint(const Curve& c, double t) {
    if (t <= 0) return c.a;
    if (t >= 1) return c.b;
    if (!c.arc) return Add(c.a, Scale(Sub(c.b, c.a), t));
    return EllipseAt(c.e, c.sa + t * c.sweep);
}

void CurveCrossings(const Curve& a, const Curve& b, double tol, std::vector<CurveCrossing>& out) {
    Point pts[4];
    const int n = CarrierPoints(a, b, tol, pts);
    for (int i = 0; i < n; ++i) {
        CurveCrossing x;
        if (PlaceOn(a, pts[i], tol, x.t) && PlaceOn(b, pts[i], tol, x.u)) out.push_back(x);
    }
}

double CurveDistance(const Curve& a, const Curve& b, double tol) {
    if (Crosses(a, b, tol)) return 0;
    double m = std::min({PointDistance(b, a.a), PointDistance(b, a.b), PointDistance(a, b.a),
                         PointDistance(a, b.b)});
    return std::min(m, InsideApproach(a, b));
}

Box CurveBox(const Curve& c) {
    Box b{std::min(c.a.x, c.b.x), std::min(c.a.y, c.b.y), std::max(c.a.x, c.b.x),
          std::max(c.a.y, c.b.y)};
    if (!c.arc) return b;
    // An arc reaches its ellipse's extreme points that lie within its sweep: the whole
    // ellipse's box holds them, and is cheap; a sweep that passes no extreme point stays
    // within its ends' box only for a circle, so the whole box is taken for an ellipse.
    const double k = DegToRad(c.e.tiltDeg);
    const double rx = std::hypot(c.e.r * std::cos(k), c.e.r * c.e.f * std::sin(k));
    const double ry = std::hypot(c.e.r * std::sin(k), c.e.r * c.e.f * std::cos(k));
    if (!IsCircular(c)) return Box{c.e.c.x - rx, c.e.c.y - ry, c.e.c.x + rx, c.e.c.y + ry};
    for (int q = 0; q < 4; ++q) {
        const Point p = EllipseAt(c.e, 90.0 * q - c.e.tiltDeg);
        if (!WithinSweep(c, p)) continue;
        b = Box{std::min(b.x0, p.x), std::min(b.y0, p.y), std::max(b.x1, p.x),
                std::max(b.y1, p.y)};
    }
    return b;
}

BoxTree::BoxTree(std::vector<Box> boxes) : boxes_(std::move(boxes)) {
    const std::size_t blocks = (boxes_.size() + kLeaf - 1) / kLeaf;
    while (leaves_ < blocks) leaves_ *= 2;
    const Box none{kInf, kInf, -kInf, -kInf};
    nodes_.assign(2 * leaves_, none);
    for (std::size_t i = 0; i < boxes_.size(); ++i) {
        Box& n = nodes_[leaves_ + i / kLeaf];
        const Box& b = boxes_[i];
        n = Box{std::min(n.x0, b.x0), std::min(n.y0, b.y0), std::max(n.x1, b.x1),
                std::max(n.y1, b.y1)};
    }
    for (std::size_t i = leaves_ - 1; i >= 1; --i) {
        const Box& l = nodes_[2 * i];
        const Box& r = nodes_[2 * i + 1];
        nodes_[i] = Box{std::min(l.x0, r.x0), std::min(l.y0, r.y0), std::max(l.x1, r.x1),
                        std::max(l.y1, r.y1)};
    }
}

TrueOffsetChain TrueOffsetChainOf(const std::vector<TPntField>& P, const TChainFrames& frames,
                                  const PositionFrame& frame, double largestCoordinate) {
    TrueOffsetChain chain;
    const std::size_t n = P.size() / 2;
    chain.elements.reserve(n);
    chain.startsAtBreak.assign(n, false);
    std::vector<Box> boxes;
    boxes.reserve(n);
    for (std::size_t k = 0; k < n; ++k) {
        const TPntField& s = P[2 * k];
        const TPntField& e = P[2 * k + 1];
        Curve c = LineCurve(Point{s.x, s.y}, Point{e.x, e.y});
        if (s.t1 != 0) {
            const ArcDeg& arc = frames.arcs[frames.elements[k].arc].arc;
            c = ArcCurve(arc.curve, arc.sa, arc.ea);
        }
        chain.elements.push_back(c);
        boxes.push_back(CurveBox(c));
        if (k > 0) chain.startsAtBreak[k] = !frame.Same(P[2 * k - 1].x, P[2 * k - 1].y, s.x, s.y);
    }
    chain.tree = BoxTree(std::move(boxes));
    chain.positionTol = PositionTolerance(largestCoordinate);
    return chain;
}

namespace {

// One drawn piece of the row: the curve, the output entry it came from, the chain element it
// offsets (none for a corner arc or a gap line) and whether it is a gap line that bridges a
// break in the selection.
struct Piece {
    Curve curve;
    std::size_t entry = 0;
    int own = -1;
    bool userGap = false;
};

Curve CurveOfEntry(const TOutputField& f) {
    if (f.t == OutputKind::Line) return LineCurve(Point{f.x1, f.y1}, Point{f.x2, f.y2});
    return ArcCurve(EllipseDeg{{f.cx, f.cy}, f.cr, f.ch, f.ka}, f.sa, f.ea);
}

class Pass {
  public:
    Pass(const std::vector<TOutputField>& out, const TrueOffsetChain& chain, double d)
        : out_(out), chain_(chain), ad_(std::fabs(d)),
          tol_(kCrossingSlack * ad_ + chain.positionTol),
          reach_(ad_ - (kDistanceSlack * ad_ + chain.positionTol)),
          shortPart_(std::sqrt(8 * tol_ * ad_)) {}

    std::vector<TOutputField> Run();

  private:
    const std::vector<TOutputField>& out_;
    const TrueOffsetChain& chain_;
    double ad_, tol_, reach_;
    double shortPart_; // how far apart rounding can put the two crossings of a touching
    std::vector<Piece> pieces_;
    std::vector<Box> pieceBoxes_;
    std::unique_ptr<BoxTree> pieceTree_;

    void CollectPieces();
    bool KeepsDistance(const Curve& c, int own, bool whole);
    bool CrossesAnotherPiece(std::size_t i);
    const BoxTree& PieceTree();
    std::vector<double> Cuts(std::size_t i);
    std::vector<std::pair<double, double>> KeptParts(std::size_t i);
    std::vector<TOutputField> Emit(const std::vector<std::vector<std::pair<double, double>>>& kept,
                                   const std::vector<bool>& whole);
};

void Pass::CollectPieces() {
    for (std::size_t i = 0; i < out_.size(); ++i) {
        const TOutputField& f = out_[i];
        if (f.t == OutputKind::Removed) continue;
        Piece p;
        p.curve = CurveOfEntry(f);
        p.entry = i;
        const bool element = !f.gap && !f.corner;
        p.own = element ? f.element : -1;
        p.userGap = f.gap && f.element > 0 &&
                    chain_.startsAtBreak[static_cast<std::size_t>(f.element)];
        pieces_.push_back(p);
        pieceBoxes_.push_back(CurveBox(p.curve));
    }
}

const BoxTree& Pass::PieceTree() {
    if (!pieceTree_) pieceTree_ = std::make_unique<BoxTree>(pieceBoxes_);
    return *pieceTree_;
}

// Whether a line or circular arc keeps the distance from the chain: its nearest approach to
// each line and circular arc of the chain, exactly; a whole piece leaves out its own element,
// to which it lies parallel. An elliptic element counts only where a line crosses it inside
// the line.
bool Pass::KeepsDistance(const Curve& c, int own, bool whole) {
    return chain_.tree.Near(CurveBox(c), reach_, [&](std::size_t k) {
        if (whole && static_cast<int>(k) == own) return true;
        const Curve& el = chain_.elements[k];
        if (IsCircular(el)) return CurveDistance(c, el, tol_) >= reach_;
        std::vector<CurveCrossing> xs;
        CurveCrossings(c, el, tol_, xs);
        for (const CurveCrossing& x : xs) {
            if (x.t > 0 && x.t < 1) return false;
        }
        return true;
    });
}

// Where a piece is cut: its crossings with the other pieces and with the corner circles of
// the chain's vertices, each at least tol from its ends and from the cut before it.
std::vector<double> Pass::Cuts(std::size_t i) {
    const Curve& c = pieces_[i].curve;
    std::vector<double> cuts;
    std::vector<CurveCrossing> xs;
    PieceTree().Near(pieceBoxes_[i], tol_, [&](std::size_t j) {
        if (j != i) CurveCrossings(c, pieces_[j].curve, tol_, xs);
        return true;
    });
    chain_.tree.Near(pieceBoxes_[i], ad_ + tol_, [&](std::size_t k) {
        const Curve& el = chain_.elements[k];
        for (const Point& v : {el.a, el.b}) CurveCrossings(c, CornerCircle(v, ad_), tol_, xs);
        return true;
    });
    for (const CurveCrossing& x : xs) cuts.push_back(x.t);
    std::sort(cuts.begin(), cuts.end());
    std::vector<double> kept;
    Point last = c.a;
    for (double t : cuts) {
        const Point p = CurvePoint(c, t);
        if (Dist(p, last) <= tol_ || Dist(p, c.b) <= tol_) continue;
        kept.push_back(t);
        last = p;
    }
    return kept;
}

// Whether the kept parts of a piece reach its end at p.
bool KeptAt(const std::vector<std::pair<double, double>>& parts, const Curve& c, Point p) {
    const bool atStart = Dist(p, c.a) <= Dist(p, c.b);
    for (const auto& [t0, t1] : parts) {
        if (atStart ? t0 == 0.0 : t1 == 1.0) return true;
    }
    return false;
}

// The part of a piece from t0 to t1 as an output entry.
TOutputField PartOf(const TOutputField& f, const Curve& c, double t0, double t1) {
    TOutputField p = f;
    if (f.t == OutputKind::Line) {
        const Point a = CurvePoint(c, t0), b = CurvePoint(c, t1);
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

bool SameEnds(const Curve& a, const Curve& b, double tol) {
    auto same = [tol](Point p, Point q) {
        return std::fabs(p.x - q.x) <= tol && std::fabs(p.y - q.y) <= tol;
    };
    return (same(a.a, b.a) && same(a.b, b.b)) || (same(a.a, b.b) && same(a.b, b.a));
}

// The same element twice: the same kind, the same ends either way round and, for arcs, the
// same curve.
bool SameElement(const Curve& a, const Curve& b, double tol) {
    if (a.arc != b.arc || !SameEnds(a, b, tol)) return false;
    if (!a.arc) return true;
    return Dist(a.e.c, b.e.c) <= tol && std::fabs(a.e.r - b.e.r) <= tol &&
           std::fabs(a.e.r * a.e.f - b.e.r * b.e.f) <= tol &&
           std::fabs(a.sweep - b.sweep) <= RadToDeg(tol / a.e.r);
}

std::vector<TOutputField> Pass::Emit(
    const std::vector<std::vector<std::pair<double, double>>>& kept,
    const std::vector<bool>& whole) {
    std::vector<TOutputField> result;
    result.reserve(out_.size());
    std::vector<Curve> drawn;
    // Entries drawn so far, by the cell of their lower end, to find one drawn twice.
    const double cell = std::max(1e3 * tol_, 1e-6);
    auto key = [cell](const Curve& c) {
        const Point p = (c.a.x < c.b.x || (c.a.x == c.b.x && c.a.y <= c.b.y)) ? c.a : c.b;
        return std::pair<long long, long long>{static_cast<long long>(std::floor(p.x / cell)),
                                               static_cast<long long>(std::floor(p.y / cell))};
    };
    struct CellHash {
        std::size_t operator()(const std::pair<long long, long long>& k) const {
            return std::hash<long long>()(k.first * 1000003LL ^ k.second);
        }
    };
    std::unordered_multimap<std::pair<long long, long long>, std::size_t, CellHash> cells;
    auto drawnBefore = [&](const Curve& c) {
        const auto k = key(c);
        for (long long dx = -1; dx <= 1; ++dx) {
            for (long long dy = -1; dy <= 1; ++dy) {
                auto range = cells.equal_range({k.first + dx, k.second + dy});
                for (auto it = range.first; it != range.second; ++it) {
                    if (SameElement(drawn[it->second], c, tol_)) return true;
                }
            }
        }
        return false;
    };
    for (std::size_t i = 0; i < pieces_.size(); ++i) {
        const Piece& p = pieces_[i];
        const TOutputField& f = out_[p.entry];
        // The parts of an arc that runs against its sweep go out in chain order too.
        std::vector<std::pair<double, double>> parts = kept[i];
        if (p.curve.arc && Dist(Point{f.x1, f.y1}, p.curve.b) < Dist(Point{f.x1, f.y1}, p.curve.a)) {
            std::reverse(parts.begin(), parts.end());
        }
        for (const auto& [t0, t1] : parts) {
            TOutputField part = whole[i] ? f : PartOf(f, p.curve, t0, t1);
            const Curve c = whole[i] ? p.curve : CurveOfEntry(part);
            // An arc whose ends are one point and that turns by less than half a turn has no
            // length.
            if (c.arc && c.sweep < 180.0 && SameEnds(c, LineCurve(c.a, c.a), tol_)) continue;
            if (drawnBefore(c)) continue;
            cells.emplace(key(c), drawn.size());
            drawn.push_back(c);
            result.push_back(part);
        }
    }
    return result;
}

// The parts of a failing piece that keep the distance, cut where the piece crosses the other
// pieces and the corner circles, parts kept one after the other joined into one.
std::vector<std::pair<double, double>> Pass::KeptParts(std::size_t i) {
    const Curve& c = pieces_[i].curve;
    std::vector<double> ts = Cuts(i);
    ts.insert(ts.begin(), 0.0);
    ts.push_back(1.0);
    const std::size_t m = ts.size() - 1;
    std::vector<char> keeps(m), shortPart(m);
    for (std::size_t j = 0; j < m; ++j) {
        const Curve part = c.arc ? ArcCurve(c.e, c.sa + ts[j] * c.sweep, c.sa + ts[j + 1] * c.sweep)
                                 : LineCurve(CurvePoint(c, ts[j]), CurvePoint(c, ts[j + 1]));
        keeps[j] = KeepsDistance(part, pieces_[i].own, false);
        shortPart[j] = Dist(part.a, part.b) < shortPart_;
    }
    // Near a touching, rounding splits one touching point into two crossings a short way
    // apart: a part that short decides nothing of its own; it stays only between two parts that
    // stay (ChainProperties test MovingTheDrawingFarAwayMovesTheAnswer).
    for (std::size_t j = 0; j < m; ++j) {
        if (shortPart[j]) keeps[j] = j > 0 && j + 1 < m && keeps[j - 1] && keeps[j + 1];
    }
    std::vector<std::pair<double, double>> parts;
    for (std::size_t j = 0; j < m; ++j) {
        if (!keeps[j]) continue;
        if (!parts.empty() && parts.back().second == ts[j]) {
            parts.back().second = ts[j + 1];
        } else {
            parts.push_back({ts[j], ts[j + 1]});
        }
    }
    return parts;
}

std::vector<TOutputField> Pass::Run() {
    if (!(reach_ > 0)) return out_;
    CollectPieces();
    const std::size_t n = pieces_.size();
    std::vector<bool> whole(n, true);
    std::vector<std::vector<std::pair<double, double>>> kept(n);
    bool changed = false;
    std::vector<std::size_t> failing;
    for (std::size_t i = 0; i < n; ++i) {
        const Piece& p = pieces_[i];
        kept[i].push_back({0.0, 1.0});
        // An ellipse's offset keeps semi-axes a + d and b + d, so its distance from the
        // chain varies by design: it is drawn as it is (TrueOffset test
        // EllipticOffsetsAreKeptAsTheyAre).
        if (p.userGap || !IsCircular(p.curve)) continue;
        if (!KeepsDistance(p.curve, p.own, true)) failing.push_back(i);
    }
    for (std::size_t i : failing) {
        std::vector<std::pair<double, double>> parts = KeptParts(i);
        if (parts.size() == 1 && parts[0].first == 0.0 && parts[0].second == 1.0) continue;
        kept[i] = std::move(parts);
        whole[i] = false;
        changed = true;
    }
    // A gap line of the user's stays where the pieces at both its ends stay there.
    for (std::size_t i = 0; i < n; ++i) {
        if (!pieces_[i].userGap) continue;
        const Curve& g = pieces_[i].curve;
        const bool before = i > 0 && KeptAt(kept[i - 1], pieces_[i - 1].curve, g.a);
        const bool after = i + 1 < n && KeptAt(kept[i + 1], pieces_[i + 1].curve, g.b);
        if (before && after) continue;
        kept[i].clear();
        changed = true;
    }
    std::vector<TOutputField> result = Emit(kept, whole);
    if (!changed && result.size() == n) return out_;
    return result;
}

} // namespace

std::vector<TOutputField> TrueOffsetPass(const std::vector<TOutputField>& out,
                                         const TrueOffsetChain& chain, double d) {
    return Pass(out, chain, d).Run();
}

} // namespace kelvo
