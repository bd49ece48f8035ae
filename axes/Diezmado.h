// Thinning a long line for a chart of a given width.  A line of a point per
// generation outgrows the chart's width long before a run ends; drawing all
// of its points costs more at every generation, while the chart can show no
// more than its columns of pixels.  Per column, the first, the lowest, the
// highest and the last of the points that fall there give the same picture
// as all of them: inside the column the line spans the same values, and it
// leaves the column from the same last point towards the same first point of
// the next.  Pure arithmetic, no Qt, so that every class of value (equal,
// huge, tiny, subnormal) is checked without a chart.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Diezmado {

struct TPunto {
    double x;
    double y;
    // Equal values (NaN equal to NaN): the same picture.
    bool operator==(const TPunto& other) const;
    bool operator!=(const TPunto& other) const { return !(*this == other); }
};

// The most points a column keeps.
constexpr int kPorColumna = 4;

// The column of x among `columnas` equal columns from xMin to xMax: 0 at or
// below xMin, the last at or beyond xMax.  Every x falls in column 0 when
// the range is empty, reversed or not finite, and so does a NaN; fewer than
// one column counts as one.  Worked out in extended precision, so that a
// range as wide as the double range neither overflows nor breaks the order:
// a greater x never falls in a lesser column.
int Columna(double x, double xMin, double xMax, int columnas);

// Whether a stands strictly lower (higher) than b.  A value that is not
// finite (which a chart does not draw, nor its axes follow) never stands
// lower or higher than one that is, nor than another such; the first of
// equal values counts as the lowest (highest).  So the extremes of the
// finite values are among the points kept.
bool MasBajo(double a, double b);
bool MasAlto(double a, double b);

// The points to draw for a line through `puntos` on a plot `columnas`
// columns wide showing xMin to xMax.  A line of no more points than columns
// comes back whole.  Otherwise each stretch of consecutive points in one
// column (with the points in ascending x, each column's points) keeps its
// points when it holds at most kPorColumna of them, and else its first,
// lowest, highest and last point, in their order, each once.  Every point
// is one of those given, in their order.
std::vector<TPunto> Diezmar(const std::vector<TPunto>& puntos, double xMin, double xMax, int columnas);

// A line that grows a point at a time, with its decimation at hand at a
// cost that does not grow with its length: the lowest and highest point of
// every aligned block of 2, 4, 8 ... points are kept as the points come,
// so that a column's extremes take a few blocks to find, however many
// points it spans.
class TLinea {
public:
    // Puts p after every point with an x at or below its own: at the end
    // for a line that grows in x, at a cost that does not depend on the
    // length; elsewhere the blocks are made again.
    void Agregar(TPunto p);
    // Every point replaced by these (taken in their order).
    void Asignar(std::vector<TPunto> puntos);
    void Vaciar();

    std::size_t Cantidad() const { return puntos_.size(); }
    const std::vector<TPunto>& Puntos() const { return puntos_; }

    // The same points as Diezmar(Puntos(), xMin, xMax, columnas), for a
    // line in ascending x, at a cost of a few steps per column.
    std::vector<TPunto> Diezmada(double xMin, double xMax, int columnas) const;

private:
    void Rehacer();
    void Anotar(std::size_t indice);  // the blocks that end at this point
    // The first index of the lowest (bajo) or highest point among first .. last - 1.
    std::size_t Extremo(std::size_t first, std::size_t last, bool bajo) const;

    std::vector<TPunto> puntos_;
    // bajos_[k - 1][i] and altos_[k - 1][i]: the first lowest and the first
    // highest of points i * 2^k .. (i + 1) * 2^k - 1, for each whole block.
    std::vector<std::vector<std::uint32_t>> bajos_, altos_;
};

}  // namespace Diezmado
