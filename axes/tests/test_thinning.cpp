// Thinning a long line to a chart's columns: the points kept draw the same
// picture (each column's first, lowest, highest and last point), never more
// than four a column, the whole line when it has no more points than
// columns; and the growing line answers as the plain function does.
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <limits>
#include <ostream>
#include <random>
#include <vector>

#include "axes/Diezmado.h"

namespace Diezmado {
void PrintTo(const TPunto& p, std::ostream* out) { *out << "(" << p.x << ", " << p.y << ")"; }
}  // namespace Diezmado

namespace {

using Diezmado::TPunto;
using Line = std::vector<TPunto>;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// What a column of a line shows: its first and last point and its lowest
// and highest finite value (NaN when it has none).
struct TColumn {
    TPunto first, last;
    double lowest = kNaN, highest = kNaN;
    int count = 0;
};

std::vector<TColumn> Columns(const Line& line, double xMin, double xMax, int columns) {
    std::vector<TColumn> result(static_cast<std::size_t>(std::max(columns, 1)));
    for (const TPunto& p : line) {
        TColumn& c = result[static_cast<std::size_t>(Diezmado::Columna(p.x, xMin, xMax, columns))];
        if (c.count++ == 0) c.first = p;
        c.last = p;
        if (std::isfinite(p.y)) {
            if (!(c.lowest <= p.y)) c.lowest = p.y;
            if (!(c.highest >= p.y)) c.highest = p.y;
        }
    }
    return result;
}

bool Same(double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); }

// The points of `kept` appear in `line` in the same order.
bool InOrderWithin(const Line& kept, const Line& line) {
    std::size_t i = 0;
    for (const TPunto& p : kept) {
        while (i < line.size() && line[i] != p) ++i;
        if (i == line.size()) return false;
        ++i;
    }
    return true;
}

void ExpectSamePicture(const Line& line, double xMin, double xMax, int columns, const std::string& where) {
    const Line kept = Diezmado::Diezmar(line, xMin, xMax, columns);
    ASSERT_TRUE(InOrderWithin(kept, line)) << where << ": a point that is not the line's, or out of order";
    if (line.size() <= static_cast<std::size_t>(std::max(columns, 1))) {
        ASSERT_EQ(kept, line) << where << ": no more points than columns come back whole";
        return;
    }
    const std::vector<TColumn> all = Columns(line, xMin, xMax, columns);
    const std::vector<TColumn> shown = Columns(kept, xMin, xMax, columns);
    for (std::size_t c = 0; c < all.size(); ++c) {
        const std::string at = where + ", column " + std::to_string(c);
        ASSERT_EQ(shown[c].count > 0, all[c].count > 0) << at;
        if (all[c].count == 0) continue;
        ASSERT_LE(shown[c].count, Diezmado::kPorColumna) << at;
        ASSERT_EQ(shown[c].first, all[c].first) << at;
        ASSERT_EQ(shown[c].last, all[c].last) << at;
        ASSERT_TRUE(Same(shown[c].lowest, all[c].lowest)) << at << ": " << shown[c].lowest << " for " << all[c].lowest;
        ASSERT_TRUE(Same(shown[c].highest, all[c].highest))
            << at << ": " << shown[c].highest << " for " << all[c].highest;
    }
}

Line Generations(const std::vector<double>& values) {
    Line line;
    for (std::size_t i = 0; i < values.size(); ++i) line.push_back({static_cast<double>(i + 1), values[i]});
    return line;
}

TEST(Thinning, ColumnsKeepOrderAndBounds) {
    EXPECT_EQ(Diezmado::Columna(0, 0, 10, 5), 0);
    EXPECT_EQ(Diezmado::Columna(1.99, 0, 10, 5), 0);
    EXPECT_EQ(Diezmado::Columna(2, 0, 10, 5), 1);
    EXPECT_EQ(Diezmado::Columna(10, 0, 10, 5), 4) << "the end of the range is in the last column";
    EXPECT_EQ(Diezmado::Columna(-1e300, 0, 10, 5), 0);
    EXPECT_EQ(Diezmado::Columna(1e300, 0, 10, 5), 4);
    EXPECT_EQ(Diezmado::Columna(0, -DBL_MAX, DBL_MAX, 100), 50) << "a range of twice the largest double";
    EXPECT_EQ(Diezmado::Columna(DBL_MAX, -DBL_MAX, DBL_MAX, 100), 99);
    EXPECT_EQ(Diezmado::Columna(3 * DBL_TRUE_MIN, 0, 4 * DBL_TRUE_MIN, 4), 3) << "subnormal";
    for (const auto& [xMin, xMax] :
         std::vector<std::pair<double, double>>{{5, 5}, {10, 0}, {kNaN, 1}, {0, kInf}, {-kInf, 0}}) {
        EXPECT_EQ(Diezmado::Columna(3, xMin, xMax, 7), 0) << xMin << " .. " << xMax;
    }
    EXPECT_EQ(Diezmado::Columna(kNaN, 0, 10, 5), 0);
    EXPECT_EQ(Diezmado::Columna(kInf, 0, 10, 5), 4);
    EXPECT_EQ(Diezmado::Columna(5, 0, 10, 0), 0) << "no columns counts as one";

    // A greater x never falls in a lesser column, whatever the rounding.
    std::mt19937_64 random(21);
    std::uniform_real_distribution<double> unit(0, 1);
    for (int i = 0; i < 20000; ++i) {
        const double low = std::ldexp(unit(random) - 0.5, static_cast<int>(random() % 2000) - 1000);
        const double high = low + std::ldexp(unit(random), static_cast<int>(random() % 2000) - 1000);
        double a = low + (high - low) * unit(random), b = std::nextafter(a, kInf);
        const int columns = 1 + static_cast<int>(random() % 1000);
        const int ca = Diezmado::Columna(a, low, high, columns), cb = Diezmado::Columna(b, low, high, columns);
        ASSERT_LE(ca, cb) << a << " " << b << " in " << low << " .. " << high;
        ASSERT_GE(ca, 0);
        ASSERT_LT(cb, columns);
    }
}

TEST(Thinning, Examples) {
    // Fewer points than columns: the whole line, whatever it holds.
    const Line few = Generations({3, kNaN, -kInf, 1e308, DBL_TRUE_MIN, 3});
    EXPECT_EQ(Diezmado::Diezmar(few, 1, 6, 190), few);

    // Eleven generations on a chart 200 columns wide: every point.
    const Line run = Generations({1, 4, 9, 16, 25, 36, 49, 64, 81, 100, 121});
    EXPECT_EQ(Diezmado::Diezmar(run, 1, 11, 200), run);

    // A zigzag in one column: its first, lowest, highest and last point.
    const Line zigzag = Generations({5, 2, 8, 1, 9, 3, 7, 4});
    EXPECT_EQ(Diezmado::Diezmar(zigzag, 1, 8, 1), (Line{{1, 5}, {4, 1}, {5, 9}, {8, 4}}));

    // Equal x: one column, whatever the range.
    Line equalX;
    for (double y : {2.0, 7.0, 7.0, 1.0, 1.0, 5.0}) equalX.push_back({3, y});
    EXPECT_EQ(Diezmado::Diezmar(equalX, 3, 3, 4), (Line{{3, 2}, {3, 7}, {3, 1}, {3, 5}}))
        << "the first of equal extremes";

    // A constant line: the first and the last point of each column.
    const Line flat = Generations(std::vector<double>(1000, 225));
    const Line kept = Diezmado::Diezmar(flat, 1, 1000, 10);
    ASSERT_EQ(kept.size(), 20u);
    for (const TPunto& p : kept) EXPECT_EQ(p.y, 225);

    // Columns of at most four points keep them all.
    const Line pairs = Generations({1, 2, 3, 4, 5, 6, 7, 8});
    EXPECT_EQ(Diezmado::Diezmar(pairs, 1, 8, 2), pairs);

    // Values that are not finite are kept as first or last, never as the
    // extremes of the finite ones.
    const Line odd = Generations({kNaN, 1, kInf, 5, -kInf, 3, kNaN});
    EXPECT_EQ(Diezmado::Diezmar(odd, 1, 7, 1), (Line{{1, kNaN}, {2, 1}, {4, 5}, {7, kNaN}}));
}

// Random lines of every class of value (generation counts, equal x,
// clusters, huge, tiny and subnormal magnitudes, constants, big jumps) on
// ranges that fit them, cut them, are equal or reversed, on 1 to 600
// columns: the same picture, and the growing line gives the same points.
TEST(ThinningProperty, SamePictureFewerPoints) {
    std::mt19937_64 random(2024);
    std::uniform_real_distribution<double> unit(0, 1);
    auto magnitude = [&]() -> double {
        switch (random() % 6) {
            case 0:
                return DBL_MAX * unit(random);
            case 1:
                return std::ldexp(unit(random), -1000);
            case 2:
                return DBL_TRUE_MIN * static_cast<double>(random() % 64);
            case 3:
                return std::ldexp(unit(random), static_cast<int>(random() % 200) - 100);
            default:
                return static_cast<double>(random() % 1000);
        }
    };
    for (int round = 0; round < 400; ++round) {
        const std::size_t n = round % 5 == 0 ? random() % 20 : random() % 3000;
        const int columns = 1 + static_cast<int>(random() % 600);
        // The x, ascending.
        std::vector<double> xs;
        switch (random() % 4) {
            case 0:  // generations
                for (std::size_t i = 0; i < n; ++i) xs.push_back(static_cast<double>(i + 1));
                break;
            case 1: {  // all equal
                const double x = magnitude();
                xs.assign(n, x);
                break;
            }
            case 2:  // clusters: many points per column
                for (std::size_t i = 0; i < n; ++i) xs.push_back(static_cast<double>(i / 97));
                break;
            default:
                for (std::size_t i = 0; i < n; ++i) xs.push_back(random() % 2 ? magnitude() : -magnitude());
                std::sort(xs.begin(), xs.end());
                break;
        }
        // The values.
        const int kind = static_cast<int>(random() % 4);
        const double constant = magnitude();
        Line line;
        for (std::size_t i = 0; i < n; ++i) {
            double y;
            switch (kind) {
                case 0:
                    y = constant;
                    break;
                case 1:
                    y = (random() % 2 ? 1 : -1) * magnitude();
                    break;
                case 2:
                    y = static_cast<double>(random() % 5);
                    break;  // many equal values
                default:
                    y = std::sin(static_cast<double>(i) / 10) * constant;
                    break;
            }
            line.push_back({xs[i], y});
        }
        // The range.
        double xMin = n ? line.front().x : 0, xMax = n ? line.back().x : 1;
        switch (random() % 6) {
            case 0:
                std::swap(xMin, xMax);
                break;
            case 1:
                xMax = xMin;
                break;
            case 2:
                xMin = -DBL_MAX, xMax = DBL_MAX;
                break;
            case 3:
                if (n > 2) xMin = line[n / 3].x, xMax = line[2 * n / 3].x;  // cuts the line
                break;
            default:
                break;
        }
        const std::string where = "round " + std::to_string(round) + " (" + std::to_string(n) + " points, " +
                                  std::to_string(columns) + " columns)";
        ExpectSamePicture(line, xMin, xMax, columns, where);
        if (HasFatalFailure()) return;

        // The growing line, point by point, now and then out of order.
        Diezmado::TLinea growing;
        Line given = line;
        if (random() % 4 == 0 && n > 1) std::swap(given[random() % n], given[random() % n]);
        for (const TPunto& p : given) growing.Agregar(p);
        Line sorted = given;
        std::stable_sort(sorted.begin(), sorted.end(), [](const TPunto& a, const TPunto& b) { return a.x < b.x; });
        ASSERT_EQ(growing.Puntos(), sorted) << where << ": every point kept, in order of x";
        ASSERT_EQ(growing.Diezmada(xMin, xMax, columns), Diezmado::Diezmar(sorted, xMin, xMax, columns)) << where;
        Diezmado::TLinea assigned;
        assigned.Asignar(sorted);
        ASSERT_EQ(assigned.Diezmada(xMin, xMax, columns), Diezmado::Diezmar(sorted, xMin, xMax, columns)) << where;
    }
}

// A long run on a chart's width: every generation kept, at most four
// points a column shown, the extremes of the whole run among them.
TEST(Thinning, ALongRunKeepsEveryPointAndShowsAFew) {
    Diezmado::TLinea run;
    std::mt19937 random(7);
    for (int g = 1; g <= 200000; ++g) run.Agregar({static_cast<double>(g), static_cast<double>(random() % 1000)});
    ASSERT_EQ(run.Cantidad(), 200000u);
    const Line shown = run.Diezmada(1, 200000, 190);
    EXPECT_LE(shown.size(), 4u * 190);
    EXPECT_EQ(shown.front(), run.Puntos().front());
    EXPECT_EQ(shown.back(), run.Puntos().back());
    ExpectSamePicture(run.Puntos(), 1, 200000, 190, "200,000 generations");
    run.Vaciar();
    EXPECT_TRUE(run.Diezmada(0, 1, 190).empty());
}

}  // namespace
