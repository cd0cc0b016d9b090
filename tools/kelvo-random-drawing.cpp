// Writes a random selection for kelvo, for comparing the answers of two builds
// (scripts/compare-answers): JWC_TEMP.TXT on standard output and, with --settings, a settings
// file made for it.
//
//   kelvo-random-drawing [--kind KIND] [--settings FILE] SEED
//   kelvo-random-drawing --kinds
//
// The seed decides everything: the kind of drawing (seed modulo the number of kinds unless
// --kind names one), its elements, how it is disturbed and written, the indicated points and
// the settings. Kinds:
//   open       a chain of lines, circular and elliptic arcs with sharp and tangent joints
//   tangent    a smooth chain: every element tangent to the one before
//   closed     an open chain closed by a line back to its start
//   polygon    a star-shaped polygon with some corners rounded by tangent arcs
//   zigzag     lines with sharp turns and short pieces between them (offsets turn inside out)
//   branches   a chain with side chains starting at its joints
//   scattered  several unconnected chains and single elements
//   curves     circles and whole ellipses, sometimes among lines and arcs
//   degenerate zero-length lines, duplicates, collapsed and nearly full arcs, odd flatness
// On top of its kind a drawing may be shuffled, have lines written backwards, copies, gaps,
// extra elements, huge angles, a scale from 0.001 to 100,000, a far position (up to 10^7),
// a drawing-scale header, a "bz" line, a byte-order mark and LF line ends.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <initializer_list>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kDegree = kPi / 180;

// ---- Random numbers: mt19937_64 is the same everywhere; the distributions are our own so that
// a seed draws the same drawing with any standard library.
class Dice {
  public:
    explicit Dice(std::uint64_t seed) : rng_(seed * 0x9E3779B97F4A7C15ull + 12345) {}
    double Unit() { return static_cast<double>(rng_() >> 11) * 0x1.0p-53; }
    double Between(double lo, double hi) { return lo + (hi - lo) * Unit(); }
    bool Chance(double p) { return Unit() < p; }
    int Int(int lo, int hi) { return lo + static_cast<int>(Unit() * (hi - lo + 1)); }
    double Sign() { return Chance(0.5) ? 1.0 : -1.0; }
    template <typename T> T Pick(std::initializer_list<T> values) {
        return values.begin()[Int(0, static_cast<int>(values.size()) - 1)];
    }
    std::mt19937_64& Engine() { return rng_; }

  private:
    std::mt19937_64 rng_;
};

// One element of a vector (const or not), at random.
template <typename Vector> auto& AnyOf(Dice& dice, Vector& all) {
    return all[static_cast<std::size_t>(dice.Int(0, static_cast<int>(all.size()) - 1))];
}

// ---- Elements, in drawing units of a drawing about 1 wide; placed when written.
struct Pt {
    double x = 0, y = 0;
};

Pt operator+(Pt a, Pt b) { return {a.x + b.x, a.y + b.y}; }
Pt operator-(Pt a, Pt b) { return {a.x - b.x, a.y - b.y}; }
Pt operator*(double s, Pt a) { return {s * a.x, s * a.y}; }
double Length(Pt a) { return std::hypot(a.x, a.y); }
Pt Heading(double rad) { return {std::cos(rad), std::sin(rad)}; }
Pt Turned(Pt a, double rad) {
    return {a.x * std::cos(rad) - a.y * std::sin(rad), a.x * std::sin(rad) + a.y * std::cos(rad)};
}

enum class Shape { Line, Arc, Circle };

// A line a-b; an arc of the ellipse (centre c, semi-axes r and r*f, tilt in degrees) running
// counter-clockwise from eccentric angle sa to ea (degrees); a circle (c, r).
struct Element {
    Shape shape = Shape::Line;
    Pt a, b;
    Pt c;
    double r = 0, f = 1, tiltDeg = 0, sa = 0, ea = 0;
};

Element Line(Pt a, Pt b) {
    Element e;
    e.a = a;
    e.b = b;
    return e;
}

Element Circle(Pt c, double r) {
    Element e;
    e.shape = Shape::Circle;
    e.c = c;
    e.r = r;
    return e;
}

// The point of an arc's ellipse at eccentric angle t (radians).
Pt CurvePoint(const Element& e, double t) {
    return e.c + Turned({e.r * std::cos(t), e.r * e.f * std::sin(t)}, e.tiltDeg * kDegree);
}

// Direction of travel at eccentric angle t, counter-clockwise.
Pt CurveDirection(const Element& e, double t) {
    return Turned({-std::sin(t), e.f * std::cos(t)}, e.tiltDeg * kDegree);
}

Pt Start(const Element& e) { return e.shape == Shape::Line ? e.a : CurvePoint(e, e.sa * kDegree); }
Pt End(const Element& e) { return e.shape == Shape::Line ? e.b : CurvePoint(e, e.ea * kDegree); }

// A point inside the element (u in 0..1 along it).
Pt Along(const Element& e, double u) {
    if (e.shape == Shape::Line) return e.a + u * (e.b - e.a);
    if (e.shape == Shape::Circle) return e.c + e.r * Heading(u * 2 * kPi);
    return CurvePoint(e, (e.sa + u * (e.ea - e.sa)) * kDegree);
}

// ---- Chains drawn by walking: each element starts where the last one ended, either turning
// there by a random angle or going on tangentially.
struct WalkStyle {
    double arcChance = 0.4;             // an element is an arc
    double ellipseChance = 0.4;         // an arc is elliptic
    double tangentChance = 0.3;         // a joint is smooth
    double shortChance = 0.05;          // a line is very short
    double minTurn = 15, maxTurn = 170; // sharp joints turn by this many degrees either way
};

struct Walker {
    Pt at;
    double heading = 0; // radians
};

// An arc leaving w.at in direction w.heading, turning left or right, and where it leaves w.
Element ArcFrom(Walker& w, Dice& dice, bool elliptic) {
    Element e;
    e.shape = Shape::Arc;
    e.r = dice.Between(0.05, 0.4);
    e.f = elliptic ? dice.Pick({dice.Between(0.15, 0.9), dice.Between(1.1, 3.0)}) : 1.0;
    e.tiltDeg = elliptic ? dice.Between(-180, 180) : (dice.Chance(0.1) ? dice.Between(0, 90) : 0);
    const bool left = dice.Chance(0.5);
    const double phi = w.heading - e.tiltDeg * kDegree; // heading in the ellipse's axes
    // The eccentric angle at which the ellipse runs in direction phi (or against it).
    const double t0 = left ? std::atan2(-std::cos(phi), std::sin(phi) / e.f)
                           : std::atan2(std::cos(phi), -std::sin(phi) / e.f);
    e.c = w.at - Turned({e.r * std::cos(t0), e.r * e.f * std::sin(t0)}, e.tiltDeg * kDegree);
    const double sweep = dice.Chance(0.1) ? dice.Between(4.5, 6.2) : dice.Between(0.15, 2.5);
    const double t1 = left ? t0 + sweep : t0 - sweep;
    e.sa = (left ? t0 : t1) / kDegree;
    e.ea = (left ? t1 : t0) / kDegree;
    w.at = CurvePoint(e, t1);
    const Pt dir = (left ? 1.0 : -1.0) * CurveDirection(e, t1);
    w.heading = std::atan2(dir.y, dir.x);
    return e;
}

std::vector<Element> Walk(Dice& dice, Walker& w, int count, const WalkStyle& style) {
    std::vector<Element> chain;
    for (int i = 0; i < count; ++i) {
        if (i > 0 && !dice.Chance(style.tangentChance))
            w.heading += dice.Sign() * dice.Between(style.minTurn, style.maxTurn) * kDegree;
        if (dice.Chance(style.arcChance)) {
            chain.push_back(ArcFrom(w, dice, dice.Chance(style.ellipseChance)));
            continue;
        }
        const double length =
            dice.Chance(style.shortChance) ? dice.Between(1e-4, 0.02) : dice.Between(0.05, 0.5);
        const Pt next = w.at + length * Heading(w.heading);
        chain.push_back(Line(w.at, next));
        w.at = next;
    }
    return chain;
}

Walker RandomStart(Dice& dice) {
    return {{dice.Between(-0.5, 0.5), dice.Between(-0.5, 0.5)}, dice.Between(-kPi, kPi)};
}

std::vector<Element> OpenChain(Dice& dice) {
    Walker w = RandomStart(dice);
    return Walk(dice, w, dice.Int(1, dice.Chance(0.2) ? 40 : 8), WalkStyle{});
}

std::vector<Element> TangentChain(Dice& dice) {
    WalkStyle style;
    style.arcChance = 0.55;
    style.tangentChance = 1;
    Walker w = RandomStart(dice);
    return Walk(dice, w, dice.Int(2, 12), style);
}

std::vector<Element> ClosedChain(Dice& dice) {
    Walker w = RandomStart(dice);
    const Pt start = w.at;
    std::vector<Element> chain = Walk(dice, w, dice.Int(2, 10), WalkStyle{});
    chain.push_back(Line(w.at, start));
    return chain;
}

std::vector<Element> Zigzag(Dice& dice) {
    WalkStyle style;
    style.arcChance = dice.Chance(0.5) ? 0 : 0.2;
    style.tangentChance = 0;
    style.shortChance = 0.45;
    style.minTurn = 60;
    style.maxTurn = 179;
    Walker w = RandomStart(dice);
    std::vector<Element> chain = Walk(dice, w, dice.Int(3, 16), style);
    if (dice.Chance(0.3)) chain.push_back(Line(w.at, Start(chain.front())));
    return chain;
}

// A corner of a polygon rounded by an arc of radius rho tangent to both edges, or the bare
// corner when the arc does not fit.
struct Corner {
    Pt in, out; // where the edge before ends and the edge after begins
    bool rounded = false;
    Element arc;
};

Corner RoundCorner(Pt prev, Pt v, Pt next, double rho) {
    Corner k{v, v, false, {}};
    const Pt u = (1 / Length(v - prev)) * (v - prev), w = (1 / Length(next - v)) * (next - v);
    const double cosInner = -(u.x * w.x + u.y * w.y);
    const double inner = std::acos(std::clamp(cosInner, -1.0, 1.0)); // angle between the edges
    if (inner < 1e-3 || inner > kPi - 1e-3) return k;
    const double room = 0.45 * std::min(Length(v - prev), Length(next - v));
    rho = std::min(rho, room * std::tan(inner / 2));
    const double back = rho / std::tan(inner / 2);
    k.in = v - back * u;
    k.out = v + back * w;
    const Pt bisector = w - u;
    const Pt centre = v + (rho / std::sin(inner / 2) / Length(bisector)) * bisector;
    const bool left = u.x * w.y - u.y * w.x > 0;
    const double aIn = std::atan2(k.in.y - centre.y, k.in.x - centre.x) / kDegree;
    const double aOut = std::atan2(k.out.y - centre.y, k.out.x - centre.x) / kDegree;
    k.arc.shape = Shape::Arc;
    k.arc.c = centre;
    k.arc.r = rho;
    k.arc.sa = left ? aIn : aOut;
    k.arc.ea = left ? aOut : aIn;
    k.rounded = true;
    return k;
}

std::vector<Element> Polygon(Dice& dice) {
    const int n = dice.Int(3, 12);
    const double spread = dice.Pick({0.1, 0.5, 0.9});
    std::vector<double> angles;
    for (int i = 0; i < n; ++i) angles.push_back(dice.Between(0, 2 * kPi));
    std::sort(angles.begin(), angles.end());
    if (dice.Chance(0.5)) std::reverse(angles.begin(), angles.end());
    std::vector<Pt> v;
    for (double a : angles) v.push_back(dice.Between(1 - spread, 1) * 0.5 * Heading(a));
    const double roundChance = dice.Pick({0.0, 0.5, 1.0});
    std::vector<Corner> corners;
    for (int i = 0; i < n; ++i) {
        const Pt prev = v[static_cast<std::size_t>((i + n - 1) % n)];
        const Pt next = v[static_cast<std::size_t>((i + 1) % n)];
        const Pt here = v[static_cast<std::size_t>(i)];
        corners.push_back(dice.Chance(roundChance)
                              ? RoundCorner(prev, here, next, dice.Between(0.01, 0.2))
                              : Corner{here, here, false, {}});
    }
    std::vector<Element> chain;
    for (int i = 0; i < n; ++i) {
        const Corner& k = corners[static_cast<std::size_t>(i)];
        if (k.rounded) chain.push_back(k.arc);
        chain.push_back(Line(k.out, corners[static_cast<std::size_t>((i + 1) % n)].in));
    }
    return chain;
}

std::vector<Element> Branches(Dice& dice) {
    std::vector<Element> chain = OpenChain(dice);
    const int branches = dice.Int(1, 3);
    for (int b = 0; b < branches; ++b) {
        const Element& from = AnyOf(dice, chain);
        Walker w{dice.Chance(0.5) ? Start(from) : End(from), dice.Between(-kPi, kPi)};
        for (Element& e : Walk(dice, w, dice.Int(1, 3), WalkStyle{})) chain.push_back(e);
    }
    return chain;
}

Element RandomElement(Dice& dice) {
    Walker w = RandomStart(dice);
    WalkStyle style;
    style.arcChance = 0.5;
    return Walk(dice, w, 1, style).front();
}

std::vector<Element> Scattered(Dice& dice) {
    std::vector<Element> all;
    const int pieces = dice.Int(2, 4);
    for (int p = 0; p < pieces; ++p) {
        Walker w = RandomStart(dice);
        for (Element& e : Walk(dice, w, dice.Int(1, 4), WalkStyle{})) all.push_back(e);
    }
    for (int i = dice.Int(0, 3); i > 0; --i) all.push_back(RandomElement(dice));
    return all;
}

// A whole ellipse: an arc whose sweep is none or a full turn (within a hair).
Element WholeEllipse(Dice& dice, Pt c) {
    Element e;
    e.shape = Shape::Arc;
    e.c = c;
    e.r = dice.Between(0.05, 0.5);
    e.f = dice.Pick({1.0, dice.Between(0.1, 0.95), dice.Between(1.05, 4.0)});
    e.tiltDeg = dice.Between(-360, 360);
    e.sa = dice.Between(-360, 360);
    e.ea = e.sa + dice.Pick({0.0, 360.0, 720.0, -360.0, 360.0 + 5e-11});
    return e;
}

std::vector<Element> Curves(Dice& dice) {
    std::vector<Element> all;
    const Pt centre{dice.Between(-0.3, 0.3), dice.Between(-0.3, 0.3)};
    for (int i = dice.Int(1, 4); i > 0; --i) {
        const Pt c =
            dice.Chance(0.3) ? centre : Pt{dice.Between(-0.5, 0.5), dice.Between(-0.5, 0.5)};
        all.push_back(dice.Chance(0.5) ? Circle(c, dice.Between(0.02, 0.5))
                                       : WholeEllipse(dice, c));
    }
    if (dice.Chance(0.3)) {
        for (Element& e : OpenChain(dice)) all.push_back(e);
    }
    return all;
}

// ---- Disturbances, each applied by chance to any kind.
void AddZeroLengthLines(Dice& dice, std::vector<Element>& all) {
    for (int i = dice.Int(1, 3); i > 0; --i) {
        const Element& e = AnyOf(dice, all);
        const Pt p = e.shape == Shape::Circle ? e.c : (dice.Chance(0.5) ? Start(e) : End(e));
        all.push_back(Line(p, p));
    }
}

void AddCopies(Dice& dice, std::vector<Element>& all) {
    for (int i = dice.Int(1, 3); i > 0; --i) {
        Element copy = AnyOf(dice, all);
        if (copy.shape == Shape::Line && dice.Chance(0.5)) std::swap(copy.a, copy.b);
        all.push_back(copy);
    }
}

// Arcs that are almost nothing or almost a whole turn, tiny radii, flatness 0 or below.
void AddOddArcs(Dice& dice, std::vector<Element>& all) {
    for (int i = dice.Int(1, 3); i > 0; --i) {
        Element e = RandomElement(dice);
        if (e.shape != Shape::Arc) continue;
        switch (dice.Int(0, 5)) {
        case 0:
            e.ea = e.sa + dice.Pick({1e-9, 1e-11, -1e-11});
            break;
        case 1:
            e.ea = e.sa + dice.Pick({359.9999999, 360 - 1e-9, 360 + 1e-9});
            break;
        case 2:
            e.r = dice.Pick({1e-12, 1e-9, 0.0});
            break;
        case 3:
            e.f = dice.Pick({0.0, -0.5, 1e-12});
            break;
        case 4:
            e.r = -e.r;
            break;
        default:
            e.f = 1e6;
            break;
        }
        all.push_back(e);
    }
}

void AddHugeAngles(Dice& dice, std::vector<Element>& all) {
    for (Element& e : all) {
        if (e.shape != Shape::Arc || !dice.Chance(0.5)) continue;
        const double turns = dice.Pick({1.0, -1.0, 2.0, 9.0, 11.0, -30.0, 1e6, 1e12});
        e.sa += 360 * turns;
        e.ea += 360 * turns;
        if (dice.Chance(0.3)) e.ea += 360 * dice.Pick({1.0, -1.0, 10.0});
    }
}

// Moves one element (and with it its joints) a little: a gap, sometimes below the joint test.
void AddGap(Dice& dice, std::vector<Element>& all) {
    Element& e = AnyOf(dice, all);
    const Pt shift =
        dice.Pick({1e-12, 1e-10, 1e-9, 1e-6, 1e-3, 0.05}) * Heading(dice.Between(0, 7));
    if (e.shape == Shape::Line) {
        (dice.Chance(0.5) ? e.a : e.b) = (dice.Chance(0.5) ? e.a : e.b) + shift;
    } else {
        e.c = e.c + shift;
    }
}

// A branch of two lines meeting at one end of an element: more than one way to go on.
void AddFork(Dice& dice, std::vector<Element>& all) {
    const Element& e = AnyOf(dice, all);
    if (e.shape == Shape::Circle) return;
    const Pt p = dice.Chance(0.5) ? Start(e) : End(e);
    for (int i = 0; i < 2; ++i)
        all.push_back(Line(p, p + dice.Between(0.05, 0.3) * Heading(dice.Between(0, 7))));
}

void ReverseSomeLines(Dice& dice, std::vector<Element>& all) {
    for (Element& e : all)
        if (e.shape == Shape::Line && dice.Chance(0.5)) std::swap(e.a, e.b);
}

// The first element stays first when keepFirst: the pick usually lands on it.
void Shuffle(Dice& dice, std::vector<Element>& all, bool keepFirst) {
    if (all.size() < 2) return;
    std::shuffle(all.begin() + (keepFirst ? 1 : 0), all.end(), dice.Engine());
}

std::vector<Element> Degenerate(Dice& dice) {
    std::vector<Element> all = OpenChain(dice);
    AddZeroLengthLines(dice, all);
    AddCopies(dice, all);
    AddOddArcs(dice, all);
    if (dice.Chance(0.5)) AddHugeAngles(dice, all);
    return all;
}

// ---- Kinds.
struct Kind {
    const char* name;
    std::vector<Element> (*draw)(Dice&);
};

const Kind kKinds[] = {
    {"open", OpenChain},      {"tangent", TangentChain}, {"closed", ClosedChain},
    {"polygon", Polygon},     {"zigzag", Zigzag},        {"branches", Branches},
    {"scattered", Scattered}, {"curves", Curves},        {"degenerate", Degenerate},
};
constexpr int kKindCount = static_cast<int>(sizeof kKinds / sizeof kKinds[0]);

std::vector<Element> Disturbed(Dice& dice, std::vector<Element> all) {
    if (dice.Chance(0.1)) AddZeroLengthLines(dice, all);
    if (dice.Chance(0.1)) AddCopies(dice, all);
    if (dice.Chance(0.15)) AddGap(dice, all);
    if (dice.Chance(0.1)) AddFork(dice, all);
    if (dice.Chance(0.15)) all.push_back(RandomElement(dice));
    if (dice.Chance(0.08))
        all.push_back(WholeEllipse(dice, {dice.Between(-1, 1), dice.Between(-1, 1)}));
    if (dice.Chance(0.1)) AddHugeAngles(dice, all);
    if (dice.Chance(0.6)) ReverseSomeLines(dice, all);
    if (dice.Chance(0.5)) Shuffle(dice, all, dice.Chance(0.5));
    return all;
}

// ---- Placing and writing.
struct Placement {
    double scale = 1; // drawing units per unit of the generated drawing
    Pt shift;         // added after scaling
    int digits = 15;  // significant digits written
    Pt Of(Pt p) const { return shift + scale * p; }
};

Placement RandomPlacement(Dice& dice) {
    Placement pl;
    pl.scale = dice.Pick({1.0, 1.0, 10.0, 100.0, 1000.0, 0.001, 0.1, 1e5, 3.7});
    pl.digits = dice.Pick({15, 15, 17, 12});
    if (dice.Chance(0.35)) {
        pl.shift =
            dice.Pick({Pt{123456.789, -98765.4321}, Pt{1e7, 1e7}, Pt{-4e6, 2.5e6},
                       Pt{dice.Between(-1e5, 1e5), dice.Between(-1e5, 1e5)}, Pt{2500, -2500}});
        // Far away a drawing keeps some size and digits: else its rounding is all there is of it.
        pl.scale = std::max(pl.scale, 1.0);
        pl.digits = std::max(pl.digits, 15);
    }
    return pl;
}

class Writer {
  public:
    Writer(const Placement& pl, bool crlf) : pl_(pl), eol_(crlf ? "\r\n" : "\n") {}

    void Text(const std::string& line) { out_ += line + eol_; }
    void Numbers(const std::string& head, std::initializer_list<double> values) {
        std::string line = head;
        for (double v : values) {
            char buf[40];
            std::snprintf(buf, sizeof buf, "%.*g", pl_.digits, v);
            if (!line.empty()) line += ' ';
            line += buf;
        }
        Text(line);
    }
    void Point(const std::string& head, Pt p) {
        const Pt q = pl_.Of(p);
        Numbers(head, {q.x, q.y});
    }
    void Entity(const Element& e) {
        const Pt c = pl_.Of(e.c);
        const double r = pl_.scale * e.r;
        switch (e.shape) {
        case Shape::Line: {
            const Pt a = pl_.Of(e.a), b = pl_.Of(e.b);
            Numbers("", {a.x, a.y, b.x, b.y});
            break;
        }
        case Shape::Circle:
            Numbers("ci", {c.x, c.y, r});
            break;
        case Shape::Arc:
            Numbers("ci", {c.x, c.y, r, e.sa, e.ea, e.f, e.tiltDeg});
            break;
        }
    }
    const std::string& Bytes() const { return out_; }

  private:
    Placement pl_;
    std::string eol_;
    std::string out_;
};

// The drawing's header as Jw_cad writes it, with the scale of the current layer group.
struct Header {
    bool scaleLine = false;
    double groupScale[16];
    bool drawingUnits = false; // "bz": coordinates in drawing-size millimetres
    int group = 0;
    double Scale() const { return scaleLine ? groupScale[group] : 1; }
};

Header RandomHeader(Dice& dice) {
    Header h;
    h.scaleLine = dice.Chance(0.3);
    for (double& s : h.groupScale)
        s = dice.Pick({1.0, 2.0, 5.0, 10.0, 20.0, 50.0, 100.0, 0.5, 1.0 / 3});
    h.drawingUnits = h.scaleLine && dice.Chance(0.4);
    h.group = dice.Chance(0.3) ? dice.Int(0, 15) : 0;
    return h;
}

void WriteHeader(Dice& dice, const Header& h, Writer& w) {
    w.Text("hq");
    if (h.scaleLine) {
        std::string line = "hs";
        for (double s : h.groupScale) {
            char buf[40];
            std::snprintf(buf, sizeof buf, " %.15g", s);
            line += buf;
        }
        w.Text(line);
    }
    if (h.drawingUnits) w.Text("bz");
    static const char kHex[] = "0123456789ABCDEF";
    w.Text(std::string("lg") + kHex[h.group]);
    w.Text(std::string("ly") + kHex[dice.Int(0, 15)]);
    w.Text("lc" + std::to_string(dice.Int(1, 9)));
    w.Text("lt" + std::to_string(dice.Int(1, 9)));
    if (dice.Chance(0.3)) w.Text("lw" + std::to_string(dice.Int(0, 5)));
}

// The pick point: near an end, on an element, or anywhere.
Pt PickPoint(Dice& dice, const std::vector<Element>& all) {
    const Element& e = dice.Chance(0.5) ? all.front() : AnyOf(dice, all);
    const Pt jitter = dice.Pick({0.0, 1e-3, 0.02}) * Heading(dice.Between(0, 7));
    const int where = dice.Int(0, 5);
    if (where == 5) return {dice.Between(-1, 1), dice.Between(-1, 1)};
    if (where >= 3 || e.shape == Shape::Circle) return jitter + Along(e, dice.Unit());
    return jitter + (dice.Chance(0.5) ? Start(e) : End(e));
}

// The side point: beside the pick at a distance like the settings', on it, or anywhere.
Pt SidePoint(Dice& dice, Pt pick) {
    switch (dice.Int(0, 9)) {
    case 0:
        return pick;
    case 1:
    case 2:
        return {dice.Between(-1.5, 1.5), dice.Between(-1.5, 1.5)};
    default:
        return pick + dice.Between(0.005, 0.4) * Heading(dice.Between(0, 7));
    }
}

// ---- Settings file: 40 tabs of ten rows, the tab in use with several active rows.
std::string SettingsFile(Dice& dice, const Placement& pl, const Header& h) {
    const int tabInUse = dice.Pick({1, 1, 2, 7, 40});
    std::string text = "\xEF\xBB\xBF"
                       "50\r\n50\r\n" +
                       std::to_string(tabInUse) + "\r\n";
    const auto line = [&text](const std::string& s) { text += s + "\r\n"; };
    for (int t = 1; t <= 40; ++t) {
        const bool used = t == tabInUse;
        const double activeChance = used ? dice.Pick({0.3, 0.6, 1.0}) : 0.3;
        bool use[10], drawingMm[10];
        for (int r = 0; r < 10; ++r) use[r] = dice.Chance(activeChance);
        if (used && dice.Chance(0.95) && std::none_of(use, use + 10, [](bool u) { return u; }))
            use[dice.Int(0, 9)] = true;
        for (bool& m : drawingMm) m = dice.Chance(0.25);
        line(used ? "random" : "");
        for (bool u : use) line(u ? "1" : "0");
        for (int r = 0; r < 10; ++r) {
            // A distance in units of the drawing's size, stored so that the offset keeps it.
            double d = pl.scale * dice.Pick({0.005, 0.02, 0.05, 0.1, 0.2, 0.5, 1.0, 3.0}) *
                       dice.Between(0.5, 1.5);
            if (dice.Chance(0.05)) d = 0;
            if (dice.Chance(0.1)) d = -d;
            if (h.drawingUnits) d *= h.Scale();
            if (drawingMm[r]) d /= h.Scale();
            char buf[40];
            std::snprintf(buf, sizeof buf, "%.15g", d);
            line(buf);
        }
        for (bool m : drawingMm) line(m ? "1" : "0");
        for (int r = 0; r < 10; ++r)
            line(std::to_string(dice.Chance(0.9) ? dice.Int(0, 9) : dice.Int(10, 30)));
        for (int r = 0; r < 10; ++r)
            line(std::to_string(dice.Chance(0.9) ? dice.Int(0, 9) : dice.Int(10, 40)));
        for (int r = 0; r < 10; ++r) line(std::to_string(dice.Chance(0.5) ? -1 : dice.Int(0, 10)));
    }
    return text;
}

struct Drawing {
    std::string selection;
    std::string settings;
};

Drawing RandomDrawing(std::uint64_t seed, int kind) {
    Dice dice(seed);
    std::vector<Element> all = Disturbed(dice, kKinds[kind].draw(dice));
    const Placement pl = RandomPlacement(dice);
    const Header h = RandomHeader(dice);
    Writer w(pl, dice.Chance(0.9));
    WriteHeader(dice, h, w);
    const Pt pick = PickPoint(dice, all);
    if (dice.Chance(0.97)) w.Point("hp1", pick);
    if (dice.Chance(0.97)) w.Point(dice.Chance(0.1) ? "hp2ln" : "hp2", SidePoint(dice, pick));
    for (const Element& e : all) {
        if (dice.Chance(0.05)) w.Text("lc" + std::to_string(dice.Int(1, 9)));
        w.Entity(e);
    }
    Drawing d;
    d.selection = (dice.Chance(0.15) ? "\xEF\xBB\xBF" : "") + w.Bytes();
    d.settings = SettingsFile(dice, pl, h);
    return d;
}

int KindNamed(const std::string& name) {
    for (int k = 0; k < kKindCount; ++k)
        if (name == kKinds[k].name) return k;
    return -1;
}

bool WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
    return static_cast<bool>(out);
}

int Usage() {
    std::fputs("usage: kelvo-random-drawing [--kind KIND] [--settings FILE] SEED\n"
               "       kelvo-random-drawing --kinds\n",
               stderr);
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    int kind = -1;
    std::string settingsPath;
    std::string seedText;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool valueFollows = i + 1 < argc;
        if (arg == "--kinds") {
            for (const Kind& k : kKinds) std::printf("%s\n", k.name);
            return 0;
        } else if (arg == "--kind" && valueFollows) {
            kind = KindNamed(argv[++i]);
            if (kind < 0) return Usage();
        } else if (arg == "--settings" && valueFollows) {
            settingsPath = argv[++i];
        } else if (seedText.empty() && arg[0] != '-') {
            seedText = arg;
        } else {
            return Usage();
        }
    }
    char* end = nullptr;
    const std::uint64_t seed = std::strtoull(seedText.c_str(), &end, 10);
    if (seedText.empty() || *end != '\0') return Usage();
    if (kind < 0) kind = static_cast<int>(seed % kKindCount);
    const Drawing d = RandomDrawing(seed, kind);
    if (!settingsPath.empty() && !WriteFile(settingsPath, d.settings)) {
        std::fprintf(stderr, "cannot write %s\n", settingsPath.c_str());
        return 1;
    }
    std::fwrite(d.selection.data(), 1, d.selection.size(), stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
}
