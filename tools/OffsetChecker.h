// An independent judge of a row's answer: the chain's elements as parametric curves, distances
// found by dense sampling and golden-section refinement (no code of the engine's), and the
// checks a true offset must pass: every drawn point keeps the distance, lies on the row's side,
// is drawn once, and every point of the true offset is drawn. The unit tests judge the engine's
// answers with it, and kelvo-offset-judge whole answer files.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <sstream>
#include <string>
#include <unordered_map>
#include <vector>

#include "myfunc/GeometryTypes.h"

namespace kelvo::testing {

constexpr double kCheckerPi = 3.14159265358979323846;

// A curve of the chain or of the answer, run in its own direction: a line, or an arc of an
// ellipse (centre c, semi-axes r and r f, tilt in degrees) from eccentric angle from by turn
// degrees (negative: clockwise). A drawn curve may lie up to written from where it was computed:
// its numbers were rounded when the answer was written.
struct CheckCurve {
    bool arc = false;
    Point a, b;
    Point c;
    double r = 0, f = 1, tiltDeg = 0, from = 0, turn = 0;
    double written = 0;

    Point At(double s) const {
        if (!arc) return a + (b - a) * s;
        const double t = (from + s * turn) * kCheckerPi / 180, k = tiltDeg * kCheckerPi / 180;
        const double u = r * std::cos(t), v = r * f * std::sin(t);
        return {c.x + u * std::cos(k) - v * std::sin(k), c.y + u * std::sin(k) + v * std::cos(k)};
    }
    // The direction of travel at s (not of unit length).
    Point Direction(double s) const {
        if (!arc) return b - a;
        const double t = (from + s * turn) * kCheckerPi / 180, k = tiltDeg * kCheckerPi / 180;
        const double way = turn > 0 ? 1 : -1;
        const double u = -r * std::sin(t) * way, v = r * f * std::cos(t) * way;
        return {u * std::cos(k) - v * std::sin(k), u * std::sin(k) + v * std::cos(k)};
    }
    double Length() const {
        if (!arc) return Dist(a, b);
        double len = 0;
        Point last = At(0);
        for (int i = 1; i <= 256; ++i) {
            const Point p = At(i / 256.0);
            len += Dist(last, p);
            last = p;
        }
        return len;
    }
    Box Bounds() const {
        Box box{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
        if (!arc) return box;
        for (int i = 0; i <= 512; ++i) {
            const Point p = At(i / 512.0);
            box = Box{std::min(box.x0, p.x), std::min(box.y0, p.y), std::max(box.x1, p.x),
                      std::max(box.y1, p.y)};
        }
        const double grow = r * std::abs(turn) * kCheckerPi / 180 / 512; // between samples
        return Box{box.x0 - grow, box.y0 - grow, box.x1 + grow, box.y1 + grow};
    }
};

inline CheckCurve CheckLine(Point a, Point b) {
    CheckCurve c;
    c.a = a;
    c.b = b;
    return c;
}
inline CheckCurve CheckArc(Point centre, double r, double f, double tiltDeg, double from,
                           double turn) {
    // A negative radius or flatness draws the same points as the positive one half a turn on,
    // or run the other way: kept positive, a circular arc is measured exactly.
    if (r < 0) {
        r = -r;
        from += 180;
    }
    if (f < 0) {
        f = -f;
        from = -from;
        turn = -turn;
    }
    CheckCurve c;
    c.arc = true;
    c.c = centre;
    c.r = r;
    c.f = f;
    c.tiltDeg = tiltDeg;
    c.from = from;
    c.turn = turn;
    c.a = c.At(0);
    c.b = c.At(1);
    return c;
}

// The nearest point of a curve: where s lies and how far.
struct CheckFoot {
    double s = 0, dist = 0;
};
inline CheckFoot NearestPoint(const CheckCurve& c, Point p) {
    if (!c.arc) {
        const Point r = c.b - c.a;
        const double l2 = Dot(r, r);
        const double s = l2 > 0 ? std::clamp(Dot(p - c.a, r) / l2, 0.0, 1.0) : 0.0;
        return {s, Dist(p, c.At(s))};
    }
    if (c.f == 1) {
        // A circular arc: the direction of p from the centre, if the arc turns through it.
        CheckFoot best{0, Dist(p, c.a)};
        if (Dist(p, c.b) < best.dist) best = {1, Dist(p, c.b)};
        if (Dist(p, c.c) == 0) return best;
        // The arc's angles count from its tilted axis.
        const double deg = std::atan2(p.y - c.c.y, p.x - c.c.x) * 180 / kCheckerPi - c.tiltDeg;
        double w = std::fmod((deg - c.from) * (c.turn > 0 ? 1 : -1), 360.0);
        if (w < 0) w += 360;
        if (w <= std::abs(c.turn)) {
            const double s = w / std::abs(c.turn);
            const double ds = std::abs(Dist(p, c.c) - c.r);
            if (ds < best.dist) best = {s, ds};
        }
        return best;
    }
    constexpr int kSteps = 256;
    std::vector<double> d(kSteps + 1);
    for (int i = 0; i <= kSteps; ++i)
        d[static_cast<std::size_t>(i)] = Dist(p, c.At(double(i) / kSteps));
    CheckFoot best{0, d[0]};
    if (d[kSteps] < best.dist) best = {1, d[kSteps]};
    for (int i = 0; i <= kSteps; ++i) {
        const double here = d[static_cast<std::size_t>(i)];
        if ((i > 0 && here > d[static_cast<std::size_t>(i - 1)]) ||
            (i < kSteps && here > d[static_cast<std::size_t>(i + 1)])) {
            continue;
        }
        double lo = std::max(0.0, (i - 1.0) / kSteps), hi = std::min(1.0, (i + 1.0) / kSteps);
        for (int k = 0; k < 70; ++k) {
            const double m1 = lo + (hi - lo) / 3, m2 = hi - (hi - lo) / 3;
            if (Dist(p, c.At(m1)) < Dist(p, c.At(m2))) {
                hi = m2;
            } else {
                lo = m1;
            }
        }
        const double s = (lo + hi) / 2, ds = Dist(p, c.At(s));
        if (ds < best.dist) best = {s, ds};
    }
    return best;
}

// How far a curve may move when its numbers are written with 15 significant digits: each
// coordinate, radius and angle by half a unit of its last digit, a point of the curve by a few
// of these (an angle below a turn moves it less than its radius does).
inline double WrittenRounding(const CheckCurve& c) {
    const double largest =
        c.arc ? std::max({std::abs(c.c.x), std::abs(c.c.y), c.r, c.r * c.f})
              : std::max({std::abs(c.a.x), std::abs(c.a.y), std::abs(c.b.x), std::abs(c.b.y)});
    return 5e-14 * largest;
}

// The curves of one row's answer ("x1 y1 x2 y2" and "ci cx cy r [sa ea [f tilt]]").
inline std::vector<CheckCurve> DrawnCurves(const std::vector<std::string>& rows) {
    std::vector<CheckCurve> out;
    for (const std::string& line : rows) {
        std::istringstream in(line);
        std::vector<double> v;
        std::string word, tok;
        while (in >> tok) {
            char* end = nullptr;
            const double x = std::strtod(tok.c_str(), &end);
            if (*end == '\0' && end != tok.c_str()) {
                v.push_back(x);
            } else {
                word += tok;
            }
        }
        const std::size_t before = out.size();
        if (word.empty() && v.size() == 4) out.push_back(CheckLine({v[0], v[1]}, {v[2], v[3]}));
        if (word == "ci" && v.size() == 3)
            out.push_back(CheckArc({v[0], v[1]}, v[2], 1, 0, 0, 360));
        if (word == "ci" && v.size() >= 5) {
            const double turn = std::fmod(std::fmod(v[4] - v[3], 360) + 360, 360);
            out.push_back(CheckArc({v[0], v[1]}, v[2], v.size() > 5 ? v[5] : 1,
                                   v.size() > 6 ? v[6] : 0, v[3], turn == 0 ? 360 : turn));
        }
        if (out.size() > before) out.back().written = WrittenRounding(out.back());
    }
    return out;
}

// Curves in cells of a grid, for the curves near a point.
class CurveGrid {
  public:
    CurveGrid(const std::vector<CheckCurve>& curves, double cell) : curves_(curves), cell_(cell) {
        for (std::size_t i = 0; i < curves.size(); ++i) {
            bounds_.push_back(curves[i].Bounds());
            // The cells along the curve, by points at most half a cell apart.
            const int steps = 1 + static_cast<int>(std::min(1e6, 2 * curves[i].Length() / cell));
            std::uint64_t last = 0;
            for (int k = 0; k <= steps; ++k) {
                const Point p = curves[i].At(static_cast<double>(k) / steps);
                const std::uint64_t key = Key(Cell(p.x), Cell(p.y));
                if (k > 0 && key == last) continue;
                last = key;
                std::vector<std::size_t>& bucket = cells_[key];
                if (bucket.empty() || bucket.back() != i) bucket.push_back(i);
            }
        }
    }
    // The curves within reach of p (and maybe some farther), each once.
    std::vector<std::size_t> Near(Point p, double reach) const {
        std::vector<std::size_t> out;
        // A curve passes within half a cell of a point registered for it.
        const double around = reach + cell_;
        for (std::int64_t x = Cell(p.x - around); x <= Cell(p.x + around); ++x) {
            for (std::int64_t y = Cell(p.y - around); y <= Cell(p.y + around); ++y) {
                const auto it = cells_.find(Key(x, y));
                if (it == cells_.end()) continue;
                for (std::size_t i : it->second) {
                    const Box& b = bounds_[i];
                    const double dx = std::max({b.x0 - p.x, 0.0, p.x - b.x1});
                    const double dy = std::max({b.y0 - p.y, 0.0, p.y - b.y1});
                    if (std::hypot(dx, dy) <= reach) out.push_back(i);
                }
            }
        }
        std::sort(out.begin(), out.end());
        out.erase(std::unique(out.begin(), out.end()), out.end());
        return out;
    }
    const std::vector<CheckCurve>& Curves() const { return curves_; }

  private:
    std::vector<CheckCurve> curves_;
    std::vector<Box> bounds_;
    double cell_;
    std::unordered_map<std::uint64_t, std::vector<std::size_t>> cells_;
    std::int64_t Cell(double v) const { return static_cast<std::int64_t>(std::floor(v / cell_)); }
    static std::uint64_t Key(std::int64_t x, std::int64_t y) {
        return static_cast<std::uint64_t>(x) * 0x9E3779B97F4A7C15ULL ^
               static_cast<std::uint64_t>(y);
    }
};

// What a row's answer breaks of a true offset at signed distance d (left of the chain
// positive), as counts of sampled points, with a description of the first of each.
struct OffsetFaults {
    int tooNear = 0, wrongSide = 0, drawnTwice = 0, missing = 0;
    std::string what; // the first fault, where it was found, and the drawn curve at fault
    Point at;         // (-1 for a part not drawn)
    int piece = -1;
    bool None() const { return tooNear + wrongSide + drawnTwice + missing == 0; }
    std::string First() const {
        std::ostringstream s;
        s.precision(17);
        s << what << " at " << at.x << " " << at.y;
        return s.str();
    }
};

// The grid's cell for a row at distance ad: a quarter of the distance (a point is measured
// against the elements in the cells within the distance and a cell of it), and at least a
// ten-thousandth of the chain's size, so that a row at distance 0 does not need countless cells.
inline double CheckCell(const std::vector<CheckCurve>& chain, double ad) {
    double size = 0;
    for (const CheckCurve& c : chain) {
        const Box b = c.Bounds();
        if (std::isfinite(b.x1 - b.x0) && std::isfinite(b.y1 - b.y0))
            size = std::max({size, b.x1 - b.x0, b.y1 - b.y0});
    }
    const double cell = std::max(ad / 4, 1e-4 * size);
    return cell > 0 ? cell : 1;
}

inline OffsetFaults CheckTrueOffset(const std::vector<CheckCurve>& chain, double d,
                                    const std::vector<CheckCurve>& drawn, bool complete = true) {
    OffsetFaults faults;
    const double ad = std::abs(d);
    // Beside the millionth, what rounding leaves of a distance computed here or by kelvo.
    const double keep = ad * (1 - 1e-6 - 1e-9) - 1e-9;
    const double cell = CheckCell(chain, ad);
    const CurveGrid elements(chain, cell);
    const CurveGrid pieces(drawn, cell);
    auto note = [&](const std::string& what, Point p, std::size_t piece) {
        if (faults.what.empty()) {
            faults.what = what;
            faults.at = p;
            faults.piece = piece < drawn.size() ? static_cast<int>(piece) : -1;
        }
    };
    // The nearest chain distance, and whether some nearest element sees p on the row's side.
    // Where two elements meet, and whether the chain turns left there (0: it runs straight on).
    auto linked = [&](Point p, Point q) { return Dist(p, q) <= 1e-9 * (1 + Length(p)); };
    auto turnAt = [&](const CheckCurve& in, const CheckCurve& out) {
        const Point a = in.Direction(1), b = out.Direction(0);
        const double turn = Cross(a, b);
        return std::abs(turn) <= 1e-9 * Length(a) * Length(b) ? 0 : turn > 0 ? 1 : -1;
    };
    // Whether element k, at its nearest point to p, sees p on the row's side: at a vertex where
    // the chain turns, p lies on the outer side of the turn.
    auto seesOnSide = [&](std::size_t k, const CheckFoot& foot, Point p) {
        const std::size_t n = chain.size();
        const bool closed = linked(chain.back().b, chain.front().a);
        int turn = 0;
        if (foot.s >= 1 && (k + 1 < n || closed) && linked(chain[k].b, chain[(k + 1) % n].a)) {
            turn = turnAt(chain[k], chain[(k + 1) % n]);
        } else if (foot.s <= 0 && (k > 0 || closed) &&
                   linked(chain[(k + n - 1) % n].b, chain[k].a)) {
            turn = turnAt(chain[(k + n - 1) % n], chain[k]);
        }
        if (turn != 0) return (turn < 0) == (d > 0);
        // An element of no length (a point) has no side.
        const Point dir = chain[k].Direction(foot.s);
        if (Length(dir) == 0) return false;
        const double side = Cross(dir, p - chain[k].At(foot.s));
        return side == 0 || (side > 0) == (d > 0);
    };
    // An elliptic piece keeps the semi-axes' distance from the ellipse it offsets, not its
    // distance: that ellipse does not count for its distance (it does for its side).
    auto offsetOf = [](const CheckCurve& piece, const CheckCurve& el) {
        return piece.arc && piece.f != 1 && el.arc && Dist(piece.c, el.c) < 1e-6 &&
               std::abs(piece.tiltDeg - el.tiltDeg) < 1e-6;
    };
    // Elements as near as the nearest within this much are nearest too.
    const double tie = 1e-6 * ad + 1e-9;
    auto measure = [&](Point p, bool& onSide, const CheckCurve& piece) {
        const double reach = ad + cell;
        std::vector<std::size_t> near = elements.Near(p, reach);
        std::vector<CheckFoot> feet(chain.size());
        double least = std::numeric_limits<double>::infinity(), nearest = least;
        auto look = [&](std::size_t k) {
            feet[k] = NearestPoint(chain[k], p);
            nearest = std::min(nearest, feet[k].dist);
            if (!offsetOf(piece, chain[k])) least = std::min(least, feet[k].dist);
        };
        for (std::size_t k : near) look(k);
        if (!(nearest + tie <= reach)) { // the nearest may lie beyond reach: look at all
            near.clear();
            for (std::size_t k = 0; k < chain.size(); ++k) {
                near.push_back(k);
                look(k);
            }
        }
        onSide = false;
        for (std::size_t k : near) {
            if (feet[k].dist <= nearest + tie && seesOnSide(k, feet[k], p)) onSide = true;
        }
        return least;
    };
    // Every drawn point: far enough, on the row's side, on no other drawn piece.
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        const CheckCurve& piece = drawn[i];
        const int samples = 8 + static_cast<int>(std::min(200.0, 4 * piece.Length() / ad));
        for (int s = 0; s <= samples; ++s) {
            const Point p = piece.At(static_cast<double>(s) / samples);
            bool onSide = true;
            const double dist = measure(p, onSide, piece);
            if (dist < keep - piece.written) {
                ++faults.tooNear;
                std::ostringstream what;
                what.precision(12);
                what << "drawn at " << dist << " from the chain";
                note(what.str(), p, i);
            } else if (!onSide && s > 0 && s < samples && ad > 0) {
                // An end may be where the side turns; a row at distance 0 lies on the chain and
                // has no side.
                ++faults.wrongSide;
                note("drawn on the other side", p, i);
            }
            if (s == 0 || s == samples) continue;
            // Inside a piece, a point on another piece that runs the same way is drawn twice.
            const Point dir = piece.Direction(static_cast<double>(s) / samples);
            for (std::size_t j : pieces.Near(p, 1e-6)) {
                if (j == i) continue;
                const CheckFoot f = NearestPoint(drawn[j], p);
                if (f.dist > 1e-7 * std::max(1.0, ad) || f.s <= 1e-9 || f.s >= 1 - 1e-9) continue;
                const Point other = drawn[j].Direction(f.s);
                if (std::abs(Cross(dir, other)) <= 1e-6 * Length(dir) * Length(other)) {
                    ++faults.drawnTwice;
                    note("drawn twice", p, i);
                }
            }
        }
    }
    // Every point at the distance on the row's side beside a line or circular arc that keeps
    // the distance from everything lies on a drawn piece, or near the end of one. (Around a
    // vertex the joints draw a mitre, not the circle at the distance; beside an elliptic
    // element the joints follow its offset, no parallel curve: complete says whether to look.)
    // Rounding may drop a stretch of a piece this long next to where it is cut (twice the
    // distance of the two crossings a touching can split into).
    const double guard = 2 * std::sqrt(8 * (1e-9 * ad + 1e-10) * ad);
    const double onPiece = 1e-6 * ad + 1e-7;
    double mostWritten = 0;
    for (const CheckCurve& piece : drawn) mostWritten = std::max(mostWritten, piece.written);
    auto expectDrawn = [&](Point p) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return; // beside a point-like element
        bool onSide = true;
        if (measure(p, onSide, CheckCurve{}) < ad * (1 - 1e-9) - 1e-9) return;
        double nearest = std::numeric_limits<double>::infinity(), nearestEnd = nearest;
        for (std::size_t j : pieces.Near(p, std::max(guard, onPiece + mostWritten))) {
            nearest = std::min(nearest, NearestPoint(drawn[j], p).dist - drawn[j].written);
            nearestEnd = std::min({nearestEnd, Dist(p, drawn[j].a), Dist(p, drawn[j].b)});
        }
        if (!(nearest <= onPiece) && !(nearestEnd <= guard)) {
            ++faults.missing;
            note("true offset not drawn", p, drawn.size());
        }
    };
    const double sign = d > 0 ? 1 : -1;
    auto normalAt = [&](const CheckCurve& c, double s) {
        const Point dir = c.Direction(s);
        return LeftTurn(dir) * (sign / Length(dir));
    };
    // Whether element k's start (its end) meets the element before (after) it.
    const std::size_t n = chain.size();
    const bool closed = n > 0 && linked(chain.back().b, chain.front().a);
    auto startMeets = [&](std::size_t k) {
        return (k > 0 || closed) && linked(chain[(k + n - 1) % n].b, chain[k].a);
    };
    auto endMeets = [&](std::size_t k) {
        return (k + 1 < n || closed) && linked(chain[k].b, chain[(k + 1) % n].a);
    };
    for (std::size_t k = 0; complete && k < n; ++k) {
        const CheckCurve& el = chain[k];
        const int samples = 4 + static_cast<int>(std::min(100.0, 4 * el.Length() / ad));
        // Circular elements only: an elliptic offset is no parallel curve. At a free end (the
        // chain's or a break's) kelvo starts an arc's offset where the offset of its half-chord
        // from that end ends, up to a quarter of its sweep in.
        const bool parallel = !el.arc || el.f == 1;
        const double freeStart = el.arc && !startMeets(k) ? 0.25 : 0;
        const double freeEnd = el.arc && !endMeets(k) ? 0.75 : 1;
        for (int s = 1; parallel && s < samples; ++s) {
            const double at = static_cast<double>(s) / samples;
            if (at > freeStart && at < freeEnd) expectDrawn(el.At(at) + normalAt(el, at) * ad);
        }
    }
    return faults;
}

inline OffsetFaults CheckTrueOffset(const std::vector<CheckCurve>& chain, double d,
                                    const std::vector<std::string>& rows, bool complete = true) {
    return CheckTrueOffset(chain, d, DrawnCurves(rows), complete);
}

} // namespace kelvo::testing
