/*
 * Reduces a line to a few points per pixel column, in two ways that share the column rule, the
 * comparisons and the final selection. Diezmar scans every point and needs no preparation. TLinea
 * keeps tables of block extremes beside its points: Agregar and Asignar update them through
 * Anotar, and Diezmada finds each column's end by bisection and reads its extremes through
 * Extremo. The tables hold indices into the points, so both must change together, and Anotar must
 * be given the indices in ascending order without gaps.
 */
#include "axes/Diezmado.h"

#include <algorithm>
#include <cmath>

namespace Diezmado {

namespace {

bool Igual(double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); }

// Appends the points a stretch first .. last - 1 keeps, given its first
// lowest and first highest point.
void Conservar(const std::vector<TPunto>& puntos, std::size_t first, std::size_t last, std::size_t bajo,
               std::size_t alto, std::vector<TPunto>& out) {
    if (last - first <= static_cast<std::size_t>(kPorColumna)) {
        out.insert(out.end(), puntos.begin() + static_cast<std::ptrdiff_t>(first),
                   puntos.begin() + static_cast<std::ptrdiff_t>(last));
        return;
    }
    // The highest point may come before the lowest, and any of the four may coincide. Sorting
    // restores the line's order and puts duplicates side by side for the test below: 10, 17, 10,
    // 19 becomes 10, 10, 17, 19 and gives three points.
    std::size_t indices[4] = {first, bajo, alto, last - 1};
    std::sort(indices, indices + 4);
    for (int i = 0; i < 4; ++i)
        if (i == 0 || indices[i] != indices[i - 1]) out.push_back(puntos[indices[i]]);
}

// floor(log2(n)) for n >= 1.
unsigned Log2(std::size_t n) { return 63u - static_cast<unsigned>(__builtin_clzll(n)); }

}  // namespace

bool TPunto::operator==(const TPunto& other) const { return Igual(x, other.x) && Igual(y, other.y); }

int Columna(double x, double xMin, double xMax, int columnas) {
    if (columnas <= 1) return 0;
    if (!std::isfinite(xMin) || !std::isfinite(xMax) || !(xMax > xMin)) return 0;
    // Each step is monotonic, so the order of the x is kept.
    const long double t = (static_cast<long double>(x) - xMin) / (static_cast<long double>(xMax) - xMin) * columnas;
    // Written as a negation so that a NaN, which fails every comparison, stops here and never
    // reaches the cast.
    if (!(t >= 0)) return 0;
    // On a range of 0 to 8 with 4 columns, x = 5 gives t = 2.5 and column 2, while x = 8 gives t =
    // 4 and is brought back to column 3.
    if (t >= columnas) return columnas - 1;
    return static_cast<int>(t);
}

// A finite a beats a b that is not, so a search starting on a NaN moves on to the first finite
// point.
bool MasBajo(double a, double b) { return std::isfinite(a) && (!std::isfinite(b) || a < b); }

bool MasAlto(double a, double b) { return std::isfinite(a) && (!std::isfinite(b) || a > b); }

std::vector<TPunto> Diezmar(const std::vector<TPunto>& puntos, double xMin, double xMax, int columnas) {
    columnas = std::max(columnas, 1);
    if (puntos.size() <= static_cast<std::size_t>(columnas)) return puntos;
    std::vector<TPunto> out;
    std::size_t first = 0;
    while (first < puntos.size()) {
        const int columna = Columna(puntos[first].x, xMin, xMax, columnas);
        // A stretch ends at any change of column, so with x out of order a column visited twice
        // gives two stretches.
        std::size_t last = first + 1, bajo = first, alto = first;
        while (last < puntos.size() && Columna(puntos[last].x, xMin, xMax, columnas) == columna) {
            if (MasBajo(puntos[last].y, puntos[bajo].y)) bajo = last;
            if (MasAlto(puntos[last].y, puntos[alto].y)) alto = last;
            ++last;
        }
        Conservar(puntos, first, last, bajo, alto, out);
        first = last;
    }
    return out;
}

void TLinea::Agregar(TPunto p) {
    if (puntos_.empty() || puntos_.back().x <= p.x) {
        puntos_.push_back(p);
        // Appending leaves the finished blocks valid; only those this point completes are added.
        Anotar(puntos_.size() - 1);
        return;
    }
    // The first point with a greater x, found as the charts find it.
    std::size_t low = 0, high = puntos_.size();
    while (low < high) {
        const std::size_t middle = low + (high - low) / 2;
        if (puntos_[middle].x <= p.x)
            low = middle + 1;
        else
            high = middle;
    }
    puntos_.insert(puntos_.begin() + static_cast<std::ptrdiff_t>(low), p);
    // The insertion shifted every later index, so blocks from there on no longer match their
    // points.
    Rehacer();
}

void TLinea::Asignar(std::vector<TPunto> puntos) {
    puntos_ = std::move(puntos);
    Rehacer();
}

void TLinea::Vaciar() {
    puntos_.clear();
    bajos_.clear();
    altos_.clear();
}

void TLinea::Rehacer() {
    bajos_.clear();
    altos_.clear();
    for (std::size_t i = 0; i < puntos_.size(); ++i) Anotar(i);
}

// The point at `indice` completes the blocks of every size 2^k that divides
// the count of points; each takes the better of its two halves, the left
// one on equal values.
void TLinea::Anotar(std::size_t indice) {
    const std::size_t n = indice + 1;
    // The eighth point (n = 8) completes a block of 2, one of 4 and one of 8; the seventh
    // completes none. Sizes go upwards because each level reads the entries just added to the one
    // below.
    for (unsigned k = 1; k < 64 && (n & ((std::size_t{1} << k) - 1)) == 0; ++k) {
        if (bajos_.size() < k) {
            bajos_.emplace_back();
            altos_.emplace_back();
        }
        const std::size_t bloque = (n >> k) - 1;
        std::uint32_t bajoIzq, bajoDer, altoIzq, altoDer;
        if (k == 1) {
            bajoIzq = altoIzq = static_cast<std::uint32_t>(2 * bloque);
            bajoDer = altoDer = static_cast<std::uint32_t>(2 * bloque + 1);
        } else {
            bajoIzq = bajos_[k - 2][2 * bloque];
            bajoDer = bajos_[k - 2][2 * bloque + 1];
            altoIzq = altos_[k - 2][2 * bloque];
            altoDer = altos_[k - 2][2 * bloque + 1];
        }
        bajos_[k - 1].push_back(MasBajo(puntos_[bajoDer].y, puntos_[bajoIzq].y) ? bajoDer : bajoIzq);
        altos_[k - 1].push_back(MasAlto(puntos_[altoDer].y, puntos_[altoIzq].y) ? altoDer : altoIzq);
    }
}

// From left to right, the largest whole block that starts at the next
// point and ends inside the range: at most two blocks of each size.
std::size_t TLinea::Extremo(std::size_t first, std::size_t last, bool bajo) const {
    std::size_t mejor = first;
    for (std::size_t a = first; a < last;) {
        // The block size is limited by the alignment of a, the points left and the levels built;
        // zero is set apart because __builtin_ctzll is undefined for it. With 12 points, the range
        // 3 to 11 is read as point 3, block 4 to 7 and block 8 to 11.
        unsigned k = a == 0 ? 63u : static_cast<unsigned>(__builtin_ctzll(a));
        k = std::min({k, Log2(last - a), static_cast<unsigned>(bajos_.size())});
        const std::size_t i = k == 0 ? a : (bajo ? bajos_ : altos_)[k - 1][a >> k];
        if (bajo ? MasBajo(puntos_[i].y, puntos_[mejor].y) : MasAlto(puntos_[i].y, puntos_[mejor].y)) mejor = i;
        a += std::size_t{1} << k;
    }
    return mejor;
}

std::vector<TPunto> TLinea::Diezmada(double xMin, double xMax, int columnas) const {
    columnas = std::max(columnas, 1);
    const std::size_t n = puntos_.size();
    if (n <= static_cast<std::size_t>(columnas)) return puntos_;
    std::vector<TPunto> out;
    out.reserve(std::min(n, static_cast<std::size_t>(kPorColumna) * static_cast<std::size_t>(columnas)));
    std::size_t first = 0;
    while (first < n) {
        const int columna = Columna(puntos_[first].x, xMin, xMax, columnas);
        // The first point of a later column.
        std::size_t low = first + 1, high = n;
        // Bisection needs columns that never decrease along the line, hence the ascending x.
        // Starting at first + 1 makes every round take at least one point.
        while (low < high) {
            const std::size_t middle = low + (high - low) / 2;
            if (Columna(puntos_[middle].x, xMin, xMax, columnas) <= columna)
                low = middle + 1;
            else
                high = middle;
        }
        Conservar(puntos_, first, low, Extremo(first, low, true), Extremo(first, low, false), out);
        first = low;
    }
    return out;
}

}  // namespace Diezmado
