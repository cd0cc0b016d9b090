// Writes a benchmark case for kelvo: a large shuffled selection as JWC_TEMP.TXT and a settings
// file with ten active rows on tab 1.
//
//   kelvo-bench-input staircase|walk|comb|scattered|rooms|spiral elements folder
//
// staircase: one open chain alternating lines and quarter arcs (steps with rounded corners).
// walk: a random walk of lines and arcs with sharp corners between them; half of the lines are
// written from their far end. In both the first element stays first (the pick point is its
// start) and the others are shuffled, so that the chain must be found by linking.
// comb: a closed comb of teeth 4 wide and 20 long, offset inside: from a distance of 2 on the
// teeth's offsets turn inside out and are dropped.
// scattered: short lines of length 1 strewn over a square, none touching another: the picked
// line first, every other one bridged in by the nearest free end.
// rooms: rooms of 4 lines, 300 by 250, in rows 20 apart, shuffled, for run mode 3 (every
// outline at once) with the side point inside the first.
// spiral: a spiral polyline from its centre, 62 segments a turn, the turns 10 apart: every
// turn lies near the next, whose offsets cross it inside.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr double kPi = 3.14159265358979323846;

std::string Numbers(std::initializer_list<double> values) {
    std::string out;
    for (double v : values) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.15g", v);
        if (!out.empty()) out += ' ';
        out += buf;
    }
    return out;
}

std::vector<std::string> Staircase(int elements) {
    std::vector<std::string> pieces;
    double x = 0, y = 0;
    for (int i = 0; i < elements; ++i) {
        if (i % 2 == 0) {
            pieces.push_back(Numbers({x, y, x + 10, y}));
            x += 10;
        } else {
            // Quarter arc from (x, y) to (x + 5, y + 5) around (x, y + 5).
            pieces.push_back("ci " + Numbers({x, y + 5, 5, 270, 360, 1, 0}));
            x += 5;
            y += 5;
        }
    }
    return pieces;
}

double Normalised(double deg) {
    while (deg >= 360) deg -= 360;
    while (deg < 0) deg += 360;
    return deg;
}

std::vector<std::string> Walk(int elements, std::mt19937& rng) {
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const auto between = [&](double lo, double hi) { return lo + (hi - lo) * unit(rng); };
    std::vector<std::string> pieces;
    double x = 0, y = 0, heading = 0; // heading in degrees
    for (int i = 0; i < elements; ++i) {
        // A sharp corner before every element but the first.
        if (i > 0) heading += (unit(rng) < 0.5 ? -1 : 1) * between(30, 160);
        const double h = heading * kPi / 180;
        if (unit(rng) < 0.5) {
            const double len = between(2, 20);
            const double x2 = x + len * std::cos(h), y2 = y + len * std::sin(h);
            pieces.push_back(unit(rng) < 0.5 ? Numbers({x, y, x2, y2}) : Numbers({x2, y2, x, y}));
            x = x2;
            y = y2;
            continue;
        }
        const double r = between(2, 15), sweep = between(20, 150);
        const bool left = unit(rng) < 0.5; // counter-clockwise
        const double side = left ? 1 : -1;
        const double cx = x - side * r * std::sin(h), cy = y + side * r * std::cos(h);
        const double a0 = heading - side * 90, a1 = a0 + side * sweep;
        const double sa = Normalised(left ? a0 : a1), ea = Normalised(left ? a1 : a0);
        pieces.push_back("ci " + Numbers({cx, cy, r, sa, ea, 1, 0}));
        // The next element starts where the arc ends, as the written numbers give it.
        char buf[32];
        const auto written = [&buf](double v) {
            std::snprintf(buf, sizeof buf, "%.15g", v);
            return std::strtod(buf, nullptr);
        };
        const double wcx = written(cx), wcy = written(cy), wr = written(r);
        const double end = (left ? written(ea) : written(sa)) * kPi / 180;
        x = wcx + wr * std::cos(end);
        y = wcy + wr * std::sin(end);
        heading += side * sweep;
    }
    return pieces;
}

// A closed comb, counter-clockwise from (0, 0): the bottom edge, the right side, the teeth
// from right to left on top of a band 20 high, and the left side down.
std::vector<std::string> Comb(int elements) {
    const int teeth = std::max(1, (elements - 3) / 4);
    const double width = 8.0 * teeth;
    std::vector<std::string> pieces;
    pieces.push_back(Numbers({0, 0, width, 0}));
    pieces.push_back(Numbers({width, 0, width, 20}));
    double x = width;
    for (int t = 0; t < teeth; ++t) {
        pieces.push_back(Numbers({x, 20, x, 40}));
        pieces.push_back(Numbers({x, 40, x - 4, 40}));
        pieces.push_back(Numbers({x - 4, 40, x - 4, 20}));
        pieces.push_back(Numbers({x - 4, 20, x - 8, 20}));
        x -= 8;
    }
    pieces.push_back(Numbers({0, 20, 0, 0}));
    return pieces;
}

std::vector<std::string> Scattered(int elements, std::mt19937& rng) {
    std::uniform_real_distribution<double> unit(0, 1);
    const double side = 10 * std::sqrt(static_cast<double>(elements));
    std::vector<std::string> pieces{Numbers({0, 0, 1, 0})};
    for (int i = 1; i < elements; ++i) {
        const double x = side * unit(rng), y = side * unit(rng) + 2, a = 2 * kPi * unit(rng);
        pieces.push_back(Numbers({x, y, x + std::cos(a), y + std::sin(a)}));
    }
    return pieces;
}

std::vector<std::string> Spiral(int elements) {
    std::vector<std::string> pieces;
    double x = 0, y = 0;
    for (int i = 1; i <= elements; ++i) {
        const double t = 2 * kPi * i / 62, r = 10.0 * i / 62;
        const double nx = r * std::cos(t), ny = r * std::sin(t);
        pieces.push_back(Numbers({x, y, nx, ny}));
        x = nx;
        y = ny;
    }
    return pieces;
}

std::vector<std::string> Rooms(int elements) {
    const int rooms = std::max(1, elements / 4);
    const int perRow = std::max(1, static_cast<int>(std::sqrt(static_cast<double>(rooms))));
    std::vector<std::string> pieces;
    for (int k = 0; k < rooms; ++k) {
        const double x = 320.0 * (k % perRow), y = 270.0 * (k / perRow);
        pieces.push_back(Numbers({x, y, x + 300, y}));
        pieces.push_back(Numbers({x + 300, y, x + 300, y + 250}));
        pieces.push_back(Numbers({x + 300, y + 250, x, y + 250}));
        pieces.push_back(Numbers({x, y + 250, x, y}));
    }
    return pieces;
}

// Tab 1 with ten active rows; the other 39 tabs empty.
std::string Settings() {
    std::string text = "\xEF\xBB\xBF"
                       "50\r\n50\r\n1\r\nbench\r\n";
    const auto field = [&text](auto value) {
        for (int r = 1; r <= 10; ++r) text += value(r) + "\r\n";
    };
    field([](int) { return std::string("1"); });            // draw
    field([](int r) { return Numbers({0.5 * r}); });        // distance
    field([](int) { return std::string("0"); });            // drawing mm
    field([](int r) { return std::to_string(r % 9 + 1); }); // colour
    field([](int r) { return std::to_string(r % 2 + 1); }); // line type
    field([](int) { return std::string("0"); });            // width
    for (int t = 2; t <= 40; ++t) {
        text += "\r\n";
        for (int f = 0; f < 60; ++f) text += "0\r\n";
    }
    return text;
}

bool WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
    return static_cast<bool>(out);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fputs("usage: kelvo-bench-input staircase|walk|comb|scattered|rooms|spiral elements "
                   "folder\n",
                   stderr);
        return 2;
    }
    const std::string kind = argv[1];
    const int elements = std::atoi(argv[2]);
    const std::string folder = argv[3];
    std::mt19937 rng(static_cast<unsigned>(elements) * 2654435761u + 15);
    std::vector<std::string> pieces;
    if (kind == "staircase") {
        pieces = Staircase(elements);
    } else if (kind == "walk") {
        pieces = Walk(elements, rng);
    } else if (kind == "comb") {
        pieces = Comb(elements);
    } else if (kind == "scattered") {
        pieces = Scattered(elements, rng);
    } else if (kind == "rooms") {
        pieces = Rooms(elements);
    } else if (kind == "spiral") {
        pieces = Spiral(elements);
    } else {
        std::fputs("kind must be staircase, walk, comb, scattered, rooms or spiral\n", stderr);
        return 2;
    }
    if (pieces.size() > 1) std::shuffle(pieces.begin() + 1, pieces.end(), rng);
    // The comb and the rooms are offset inside; the others to the right of their first element.
    const bool inside = kind == "comb" || kind == "rooms";
    const std::string side = inside ? "hp2 5 5\r\n" : "hp2 5 -5\r\n";
    std::string text = "hq\r\nlg0\r\nly0\r\nlc1\r\nlt1\r\nhp1 0 0\r\n" + side;
    for (const std::string& p : pieces) text += p + "\r\n";
    if (!WriteFile(folder + "/JWC_TEMP.TXT", text) ||
        !WriteFile(folder + "/kelvo.dat", Settings())) {
        std::fputs("cannot write the case\n", stderr);
        return 1;
    }
    return 0;
}
