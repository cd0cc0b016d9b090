#include "offset/EndCaps.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "myfunc/Geometry.h"

namespace kelvo {

namespace {

Point Unit(Point v) {
    const double n = std::hypot(v.x, v.y);
    return n > 0 ? Point{v.x / n, v.y / n} : Point{};
}

// The direction of travel of an element at its point p (its first or last point): a line's
// own direction; an arc's tangent at p, counter-clockwise along its source or back.
Point TravelDirection(const ChainElement& el, Point p) {
    if (!el.IsArc()) return Unit({el.last.x - el.first.x, el.last.y - el.first.y});
    const EllipseDeg& e = el.arc.curve;
    const double tilt = e.tiltDeg * std::numbers::pi / 180;
    const double c = std::cos(tilt), s = std::sin(tilt);
    // p in the ellipse's own frame, and its eccentric angle there.
    const double dx = p.x - e.c.x, dy = p.y - e.c.y;
    const double u = dx * c + dy * s, v = -dx * s + dy * c;
    const double t = std::atan2(v / e.f, u);
    // d/dt (r cos t, r f sin t), turned back by the tilt.
    const double tu = -e.r * std::sin(t), tv = e.r * e.f * std::cos(t);
    Point d = Unit({tu * c - tv * s, tu * s + tv * c});
    if (el.travel == Travel::AgainstSource) d = {-d.x, -d.y};
    return d;
}

// The end of an offset entry near its approximate end point p: a line's own end; the end of an
// arc as it is drawn, from sa or ea, which the approximate point only comes near.
Point EntryEnd(const TDataField& f, Point p) {
    if (f.t != PieceKind::Arc) return p;
    const EllipseDeg curve{{f.cx, f.cy}, f.cr, f.ch, f.ka};
    const Point s = EllipsePoint(curve, f.sa * std::numbers::pi / 180);
    const Point e = EllipsePoint(curve, f.ea * std::numbers::pi / 180);
    const auto far = [p](Point q) { return std::hypot(q.x - p.x, q.y - p.y); };
    return far(s) <= far(e) ? s : e;
}

// Where the row at signed distance d starts and ends; the chain itself for d = 0. False when the
// row yields no offset.
bool RowEnds(const ChainElements& chain, double d, const ChainOrigin& frame, Segment& ends) {
    if (d == 0) {
        ends = {chain.front().first, chain.back().last};
        return true;
    }
    const std::vector<TDataField> row = OffsetChain(chain, d, false, frame);
    if (row.empty()) return false;
    ends = {EntryEnd(row.front(), {row.front().x1, row.front().y1}),
            EntryEnd(row.back(), {row.back().x2, row.back().y2})};
    return true;
}

Point Moved(Point p, Point dir, double by) { return {p.x + by * dir.x, p.y + by * dir.y}; }

} // namespace

OutermostRows OutermostOf(const std::vector<double>& dists) {
    OutermostRows o;
    for (std::size_t k = 0; k < dists.size(); ++k) {
        const double d = dists[k];
        o.span.left = std::max(o.span.left, d);
        o.span.right = std::min(o.span.right, d);
        if (o.pen < 0 || std::fabs(d) > std::fabs(dists[static_cast<std::size_t>(o.pen)]))
            o.pen = static_cast<int>(k);
    }
    return o;
}

std::vector<Segment> EndCaps(const ChainElements& chain, CapSpan span, double projection,
                             const ChainOrigin& frame) {
    if (chain.empty() || IsClosedChain(chain) || !(span.left > span.right)) return {};
    Segment left, right;
    if (!RowEnds(chain, span.left, frame, left) || !RowEnds(chain, span.right, frame, right)) {
        return {};
    }
    const ChainElement& first = chain.front();
    const ChainElement& last = chain.back();
    // Out of the chain: against the travel at its start, with it at its end.
    const Point in = TravelDirection(first, first.first);
    const Point out = TravelDirection(last, last.last);
    return {{Moved(right.a, in, -projection), Moved(left.a, in, -projection)},
            {Moved(right.b, out, projection), Moved(left.b, out, projection)}};
}

} // namespace kelvo
