#include "offset/EndCaps.h"

#include <cmath>
#include <numbers>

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

// The cap at end point p, where the chain travels in direction dir (pointing out of the chain
// at its end, into it at its start: out says which way is out).
Segment CapAt(Point p, Point dir, double outSign, CapSpan span, double projection) {
    const Point left{-dir.y, dir.x};
    const Point base{p.x + outSign * projection * dir.x, p.y + outSign * projection * dir.y};
    return {{base.x + span.right * left.x, base.y + span.right * left.y},
            {base.x + span.left * left.x, base.y + span.left * left.y}};
}

} // namespace

std::vector<Segment> EndCaps(const ChainElements& chain, CapSpan span, double projection) {
    if (chain.empty() || IsClosedChain(chain) || !(span.left > span.right)) return {};
    const ChainElement& first = chain.front();
    const ChainElement& last = chain.back();
    return {CapAt(first.first, TravelDirection(first, first.first), -1, span, projection),
            CapAt(last.last, TravelDirection(last, last.last), 1, span, projection)};
}

} // namespace kelvo
