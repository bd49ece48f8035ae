// What tolvane-ga writes: the rows of its tables and the text blocks that
// copy the main window's four columns.  Plain functions of the algorithm's
// state, without Qt and without any output of their own, so that each
// format can be checked on its own.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ga/Esquemas.h"
#include "ga/Genetico.h"

namespace tolvane::formats {

// The shortest text that reads back as the same double (std::to_chars
// without a precision): "0.1", "15", "1e-300", "-0".  Always '.' as the
// separator, whatever the locale.
std::string Real(double value);

// Median of the values: the middle one, or halfway between the two middle
// ones for an even count, taken in extended precision so that two values
// near the double's limit do not overflow.  NaN for no values.
double Median(std::vector<double> values);

// Mean of the values, summed in extended precision for the same reason.
// NaN for no values.
double Mean(const std::vector<double>& values);

// Genes 1..length as '0' and '1', gene 1 first.
std::string Bits(const TCromosoma& chromosome, std::int32_t length);

// One generation's statistics, as the window holds them after a tick.
struct TStats {
    double Maximo;
    double Promedio;
    double Minimo;
    double SumaFitness;
    double MejorX;
};
TStats StatsOf(const ga::TGenetico& ag);

// The best fitness of one generation over the runs.
struct TSummary {
    double mean;
    double median;
    double minimum;
    double maximum;
};
TSummary Summarise(const std::vector<double>& best);

// The tables, one line each with its '\n'; `sep` is '\t' or ','.
std::string StatsHeader(char sep);
std::string StatsRow(char sep, std::int64_t run, std::int64_t generation, const TStats& stats);
std::string IndividualsHeader(char sep);
// One line per individual 1..TamPoblacion of the population.
std::string IndividualRows(char sep, std::int64_t run, std::int64_t generation, const ga::TGenetico& ag);
// The schemata's table: per generation and schema its order, defining
// length, instances, their average fitness and the bound, the last two
// empty where there is none.
std::string SchemaHeader(char sep);
std::string SchemaRows(char sep, std::int64_t run, const std::vector<ga::TFilaEsquema>& rows);
std::string SummaryHeader(char sep);
std::string SummaryRow(char sep, std::int64_t generation, const TSummary& summary);

// The words of the text format, in the program's language: Spanish, its
// own, unless the tool sets them from the English catalogue.  "%1" and "%2"
// in the heading stand for the run and the generation.
struct TTextos {
    std::string encabezado = "Corrida %1, generación %2";
    std::string columnas = "Cromosomas\tDecimal\tFitness\tEstadística";
    std::string maximo = "Máximo = ";
    std::string promedio = "Promedio = ";
    std::string minimo = "Mínimo = ";
    std::string suma = "Suma Fitness = ";
    // The schemata's table: the run, then the step-by-step window's
    // columns, and its words for a bound that does not apply.
    std::string columnasEsquemas =
        "Corrida\tGeneración\tEsquema\tOrden\tLongitud de definición\tInstancias\tFitness medio\tCota";
    std::string noAplica = "no aplica";
};
TTextos& Textos();

// One generation as the main window shows it after a tick: a heading
// "Corrida R, generación G", the four column captions, then one line per
// row of the columns (at least four: the statistics column has four),
// each holding Memo1, Memo4, Memo2 and Memo3's lines tab-separated, an
// empty cell where a column has no line.  Numbers in the window's fixed
// notation with DecimalSeparator().
std::string TextBlock(std::int64_t run, std::int64_t generation, const ga::TGenetico& ag);
// The schemata's table in the text format: the window's captions, its
// numbers, "-" for the average of no instances and its words for a bound
// that does not apply.
std::string TextSchemaHeader();
std::string TextSchemaRows(std::int64_t run, const std::vector<ga::TFilaEsquema>& rows);
// The summary in the text format: the same columns in the fixed notation.
std::string TextSummaryHeader();
std::string TextSummaryRow(std::int64_t generation, const TSummary& summary);

}  // namespace tolvane::formats
