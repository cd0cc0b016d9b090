// Linking through the index of end points gives exactly the order of the plain pairwise search,
// on random selections made to be hard: ends shared by several elements, jittered around the
// same-position tolerance, breaks, coincident elements, closed chains, large coordinates.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <tuple>
#include <vector>

#include "myfunc/GeometryTypes.h"
#include "offset/ChainLinking.h"
#include "offset/Positions.h"

namespace kelvo {
namespace {

class HardSelection {
  public:
    explicit HardSelection(unsigned seed) : rng_(seed) {}

    // A selection of 2 to maxElements + 1 elements on up to maxVertices vertices.
    std::vector<TPntField> Make(std::size_t maxElements = 40, std::size_t maxVertices = 0) {
        static constexpr double kScales[] = {1, 100, 2500, 1e5, 3e7, 1e12};
        scale_ = kScales[Pick(std::size(kScales))];
        // Few vertices for many ends: several candidates at most ends.
        const std::size_t elements = 2 + Pick(maxElements);
        std::vector<Point> vertices(1 + Pick(maxVertices == 0 ? elements : maxVertices));
        for (Point& v : vertices) v = {Coordinate(), Coordinate()};
        const bool ring = Chance(0.3);
        std::vector<TPntField> P;
        for (std::size_t k = 0; k < elements; ++k) {
            Point a, b;
            if (ring) { // a closed outline through the vertices in turn
                a = vertices[k % vertices.size()];
                b = vertices[(k + 1) % vertices.size()];
            } else {
                a = vertices[Pick(vertices.size())];
                b = vertices[Pick(vertices.size())];
            }
            if (Chance(0.1)) a = {Coordinate(), Coordinate()}; // a break
            if (Chance(0.1) && k > 0) {                        // coincident with an earlier element
                const std::size_t e = Pick(k);
                a = {P[2 * e].x, P[2 * e].y};
                b = {P[2 * e + 1].x, P[2 * e + 1].y};
            }
            const int t1 = Chance(0.5) ? 1 : 0;
            P.push_back(End(Jitter(a), t1, 0, static_cast<int>(k)));
            P.push_back(End(Jitter(b), t1, 1, static_cast<int>(k)));
        }
        if (Chance(0.02)) P[Pick(P.size())].x = std::numeric_limits<double>::infinity();
        return P;
    }

  private:
    std::size_t Pick(std::size_t n) {
        return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng_);
    }
    bool Chance(double p) { return std::uniform_real_distribution<double>(0, 1)(rng_) < p; }
    double Coordinate() { return scale_ * std::uniform_real_distribution<double>(-1, 1)(rng_); }

    // Moves a point by nothing, or by about the tolerance in use there: just inside, exactly
    // at, or just beyond it, in each coordinate on its own.
    Point Jitter(Point p) {
        const double tol = PositionTolerance(std::max(std::fabs(p.x), std::fabs(p.y)));
        static constexpr double kFactors[] = {0, 0, 0, 0.5, 0.999999, 1, 1.000001, 2};
        const auto shift = [&](double v) {
            const double f = kFactors[Pick(std::size(kFactors))] * (Chance(0.5) ? 1 : -1);
            return v + f * tol;
        };
        return {shift(p.x), shift(p.y)};
    }

    static TPntField End(Point p, int t1, int t2, int n) {
        TPntField e;
        e.x = p.x;
        e.y = p.y;
        e.t1 = t1;
        e.t2 = t2;
        e.n = n;
        return e;
    }

    std::mt19937 rng_;
    double scale_ = 1;
};

void ExpectSameList(const std::vector<TPntField>& a, const std::vector<TPntField>& b) {
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(a[i].x, b[i].x);
        EXPECT_EQ(a[i].y, b[i].y);
        EXPECT_EQ(a[i].t1, b[i].t1);
        EXPECT_EQ(a[i].t2, b[i].t2);
        EXPECT_EQ(a[i].n, b[i].n);
    }
}

TEST(ChainLinking, IndexGivesThePairwiseOrderOnHardSelections) {
    HardSelection make(15);
    int exchanged = 0, turned = 0;
    for (int s = 0; s < 3000; ++s) {
        SCOPED_TRACE(s);
        const std::vector<TPntField> original = make.Make();
        std::vector<TPntField> pairwise = original, indexed = original;
        LinkChainPairwise(pairwise);
        LinkChain(indexed);
        ExpectSameList(pairwise, indexed);
        if (::testing::Test::HasFailure()) return;
        for (std::size_t i = 0; i < original.size(); i += 2) {
            if (pairwise[i].n != original[i].n) ++exchanged;
            if (pairwise[i].t2 == 1) ++turned;
        }
    }
    // The selections did make the search exchange and turn elements.
    EXPECT_GT(exchanged, 1000);
    EXPECT_GT(turned, 1000);
}

// Thousands of ends in one cell: all ends of a selection lie at one to three vertices, each
// end at the vertex or jittered around the tolerance from it.
TEST(ChainLinking, IndexGivesThePairwiseOrderWhereManyEndsMeet) {
    HardSelection make(21);
    for (int s = 0; s < 12; ++s) {
        SCOPED_TRACE(s);
        const std::vector<TPntField> original = make.Make(4000, 3);
        std::vector<TPntField> pairwise = original, indexed = original;
        LinkChainPairwise(pairwise);
        LinkChain(indexed);
        ExpectSameList(pairwise, indexed);
        if (::testing::Test::HasFailure()) return;
    }
}

TEST(ChainLinking, EndsJustBeyondTheScaledToleranceStayApart) {
    // At x = 1e6 the tolerance is 4e-8.
    const double tol = PositionTolerance(1e6);
    std::vector<TPntField> P(6);
    const double xs[] = {0, 1e6, 1e6 + 1.5 * tol, 2e6, 1e6 + 0.5 * tol, 5};
    for (std::size_t i = 0; i < P.size(); ++i) {
        P[i].x = xs[i];
        P[i].t2 = static_cast<int>(i % 2);
        P[i].n = static_cast<int>(i / 2);
    }
    LinkChain(P);
    // Element 2 is linked through its first end; element 1 is beyond the tolerance.
    EXPECT_EQ(P[2].n, 2);
    EXPECT_EQ(P[4].n, 1);
}

// ---- Bridging the breaks, and the closed runs of a selection

// The bridging rule stated plainly: free ends found by comparing every end with every other,
// the nearest free end and the next linked end by scanning the list.
int BridgedPlainly(std::vector<TPntField>& P, int linked) {
    const std::size_t n = P.size();
    for (const TPntField& p : P)
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return 0;
    std::vector<bool> free(n, true), placed(n, false);
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = 0; j < n; ++j)
            if (i != j && SamePosition(P[i].x, P[i].y, P[j].x, P[j].y)) free[i] = false;
    for (std::size_t j = 0; j < 2 * static_cast<std::size_t>(linked); ++j) placed[j] = true;
    const auto d2 = [](Point a, const TPntField& b) {
        return (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y);
    };
    const auto nearestFree = [&](Point q, double& best) {
        int found = -1;
        for (std::size_t j = 0; j < n; ++j) {
            if (placed[j] || !free[j]) continue;
            const auto key = [&P](std::size_t i) { return std::tuple{P[i].t1, P[i].n, P[i].t2}; };
            if (found < 0 || d2(q, P[j]) < best ||
                (d2(q, P[j]) == best && key(j) < key(static_cast<std::size_t>(found)))) {
                found = static_cast<int>(j);
                best = d2(q, P[j]);
            }
        }
        return found;
    };
    const auto firstSame = [&](Point q) {
        for (std::size_t j = 0; j < n; ++j)
            if (!placed[j] && SamePosition(q.x, q.y, P[j].x, P[j].y)) return static_cast<int>(j);
        return -1;
    };
    std::vector<TPntField> ahead, behind;
    Point head{P[0].x, P[0].y};
    Point tail{P[2 * static_cast<std::size_t>(linked) - 1].x,
               P[2 * static_cast<std::size_t>(linked) - 1].y};
    for (;;) {
        double da = 0, db = 0;
        const int a = nearestFree(tail, da), b = nearestFree(head, db);
        if (a < 0) break;
        const bool forward = da <= db;
        Point& from = forward ? tail : head;
        for (int j = forward ? a : b; j >= 0; j = firstSame(from)) {
            placed[static_cast<std::size_t>(j)] = placed[static_cast<std::size_t>(j ^ 1)] = true;
            (forward ? ahead : behind).push_back(P[static_cast<std::size_t>(j)]);
            (forward ? ahead : behind).push_back(P[static_cast<std::size_t>(j ^ 1)]);
            from =
                Point{P[static_cast<std::size_t>(j ^ 1)].x, P[static_cast<std::size_t>(j ^ 1)].y};
        }
    }
    std::vector<TPntField> chain(behind.rbegin(), behind.rend());
    chain.insert(chain.end(), P.begin(), P.begin() + 2 * linked);
    chain.insert(chain.end(), ahead.begin(), ahead.end());
    P = chain;
    return static_cast<int>(behind.size() / 2);
}

// The tree of free ends and the index of end points give what the plain rule gives, on
// selections with many ends at one point, ends about the tolerance apart, equally near free
// ends (ties) and coordinates that are no finite number.
TEST(ChainLinking, BridgingFollowsThePlainRuleOnHardSelections) {
    HardSelection make(29);
    for (int c = 0; c < 3000; ++c) {
        SCOPED_TRACE(c);
        std::vector<TPntField> P = make.Make(c % 10 == 0 ? 300 : 40, c % 3 == 0 ? 6 : 0);
        const int linked = 1 + c % 2 * static_cast<int>(P.size() / 4);
        std::vector<TPntField> plain = P;
        const int plainBefore = BridgedPlainly(plain, linked);
        EXPECT_EQ(BridgeBreaks(P, linked), plainBefore);
        ExpectSameList(P, plain);
        if (HasFailure()) return;
    }
}

// Every closed run is found once, and nothing else: each ends where it starts, each element of
// the selection lies in at most one of them.
TEST(ChainLinking, ClosedRunsAreRunsThatEndWhereTheyStart) {
    HardSelection make(31);
    for (int c = 0; c < 2000; ++c) {
        SCOPED_TRACE(c);
        const std::vector<TPntField> P = make.Make(40, c % 2 == 0 ? 5 : 0);
        std::vector<int> seen(P.size() / 2, 0);
        for (const std::vector<TPntField>& run : ClosedRuns(P)) {
            ASSERT_GE(run.size(), 4u);
            EXPECT_TRUE(SamePosition(run.back().x, run.back().y, run[0].x, run[0].y));
            for (std::size_t k = 0; k + 2 < run.size(); k += 2)
                EXPECT_TRUE(SamePosition(run[k + 1].x, run[k + 1].y, run[k + 2].x, run[k + 2].y));
            for (std::size_t k = 0; k < run.size(); k += 2)
                EXPECT_EQ(++seen[static_cast<std::size_t>(run[k].n)], 1);
        }
        if (HasFailure()) return;
    }
}

} // namespace
} // namespace kelvo
