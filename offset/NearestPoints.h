// The nearest of a fixed set of points to a query point, while points are taken out one by one:
// the free ends of the selection, between which the chain is bridged.
#pragma once

#include <vector>

#include "myfunc/GeometryTypes.h"

namespace kelvo {

// A tree of boxes over finite points, each box knowing how many of its points are still in.
// Building costs n log n; a query looks only into boxes that still hold points and could hold
// one as near as the nearest found.
class TNearestPoints {
  public:
    explicit TNearestPoints(std::vector<Point> points);

    // The index of the point still in that lies nearest to q (by Euclidean distance); of equally
    // near ones, the lowest index. -1 when none is left.
    int Nearest(Point q) const;
    // Takes point i out (once).
    void Remove(int i);

  private:
    struct Node {
        double minX = 0, minY = 0, maxX = 0, maxY = 0;
        int begin = 0, end = 0;    // its points: order_[begin .. end - 1]
        int left = -1, right = -1; // children; -1 for a leaf
        int parent = -1;
        int live = 0; // points still in
    };
    int Build(int begin, int end, int parent);
    void Search(int node, Point q, double& bestD2, int& best) const;

    double scale_ = 1;          // by which points and queries are multiplied
    std::vector<Point> points_; // scaled
    std::vector<int> order_;    // point indices, grouped by leaf
    std::vector<int> leafOf_;   // by point: its leaf
    std::vector<char> out_;     // by point: taken out
    std::vector<Node> nodes_;
};

// The squared distance the nearest search compares.
inline double SquaredDistance(Point a, Point b) {
    const double dx = a.x - b.x, dy = a.y - b.y;
    return dx * dx + dy * dy;
}

} // namespace kelvo
