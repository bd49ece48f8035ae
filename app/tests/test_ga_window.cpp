// tolvane-ga against the real main window: the same inputs, typed into the
// window's fields and given to the tool as options, make the same run.  The
// window's run is driven tick by tick as its timer would (Inicializar, one
// tick, Correr, ticks until the timer stops), recording after each tick its
// four text columns, its statistics and its population; the tool's text
// format must give the columns line for line, and its tables the very
// doubles.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSpinBox>
#include <QTableView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTimer>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/Memo.h"
#include "gui_support.h"
#include "rtl/Convert.h"
#include "rtl/Random.h"
#include "tool_process.h"
#include "formats/GaTrace.h"
#include "windows/Ecuacion.h"
#include "windows/PasoAPaso.h"

namespace {

const std::string kTool = TOLVANE_GA_TOOL;

using TShape = TRunFields;

// What the window shows and holds after one tick.
struct TTick {
    QStringList cromosomas, decimal, fitness, estadistica;  // Memo1, Memo4, Memo2, Memo3
    double maximo, promedio, minimo, suma, mejorX;
    std::vector<TIndividuo> poblacion;
};

class ToolAgainstWindow : public RunTest {
protected:
    void SetUp() override {
        RunTest::SetUp();
        // The ticks are driven by hand: the real timer must never add one.
        Ventana_ppal->Timer1->setInterval(3600 * 1000);
    }

    // A tick, and what it left.
    static void Tick() {
        ::Tick();
        const TTick tick{Lines(Ventana_ppal->Memo1),
                         Lines(Ventana_ppal->Memo4),
                         Lines(Ventana_ppal->Memo2),
                         Lines(Ventana_ppal->Memo3),
                         Maximo,
                         Promedio,
                         Minimo,
                         SumaFitness,
                         MejorX,
                         std::vector<TIndividuo>(Poblacion.begin() + 1, Poblacion.begin() + 1 + TamPoblacion)};
        ticks_.push_back(tick);
    }

    // One run as a user makes it, every tick recorded.
    static void WindowRun() {
        Click(Ventana_ppal, "Inicializar");
        Tick();
        Click(Ventana_ppal, "Todo_boton");
        for (int i = 0; i < 10000 && Ventana_ppal->Timer1->isActive(); ++i) Tick();
        EXPECT_TRUE(Reports().empty());
    }

    static std::string RunTool(std::vector<std::string> args, const std::vector<std::string>& env = {}) {
        const TProcessResult r = RunProcess(kTool, args, env);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.err, "");
        return r.out;
    }

    // The text format's blocks against the columns, line for line and cell
    // for cell.
    static void CompareText(const std::string& text, std::size_t firstTick, int run) {
        std::vector<std::string> lines = Split(text, '\n');
        std::size_t at = 0;
        for (std::size_t t = firstTick; t < ticks_.size() && at < lines.size(); ++t) {
            const TTick& tick = ticks_[t];
            const int generation = static_cast<int>(t - firstTick) + 1;
            SCOPED_TRACE("generation " + std::to_string(generation));
            if (generation > 1) {
                EXPECT_EQ(lines[at++], "");
            }
            EXPECT_EQ(lines[at++], "Corrida " + std::to_string(run) + ", generación " + std::to_string(generation));
            EXPECT_EQ(lines[at++], "Cromosomas\tDecimal\tFitness\tEstadística");
            const QStringList* columns[4] = {&tick.cromosomas, &tick.decimal, &tick.fitness, &tick.estadistica};
            const int rows = std::max<int>(tick.cromosomas.size(), tick.estadistica.size());
            ASSERT_LE(at + rows, lines.size());
            for (int row = 0; row < rows; ++row) {
                const std::vector<std::string> cells = Split(lines[at++], '\t');
                ASSERT_EQ(cells.size(), 4u) << row;
                for (int c = 0; c < 4; ++c) {
                    EXPECT_EQ(QString::fromStdString(cells[c]), columns[c]->value(row))
                        << "row " << row << " column " << c;
                }
            }
        }
        EXPECT_EQ(at, lines.size() - 1) << "every block compared, nothing after them";
    }

    // The tables' doubles against the globals and the population, exactly.
    static void CompareTables(const std::string& out, std::size_t firstTick, int run, std::size_t count) {
        const std::vector<std::string> lines = Split(out, '\n');
        std::vector<std::vector<std::string>> stats, individuals;
        bool second = false;
        for (std::size_t i = 1; i < lines.size(); ++i) {
            if (lines[i].empty()) {
                if (second) break;  // the summary follows
                second = true;
                ++i;  // its header
                continue;
            }
            std::vector<std::string> cells = Split(lines[i], '\t');
            if (cells[0] != std::to_string(run)) continue;
            (second ? individuals : stats).push_back(cells);
        }
        ASSERT_EQ(stats.size(), count);
        std::size_t next = 0;
        for (std::size_t g = 0; g < count; ++g) {
            const TTick& tick = ticks_[firstTick + g];
            SCOPED_TRACE("generation " + std::to_string(g + 1));
            EXPECT_EQ(stats[g][1], std::to_string(g + 1));
            EXPECT_EQ(Number(stats[g][2]), tick.maximo);
            EXPECT_EQ(Number(stats[g][3]), tick.promedio);
            EXPECT_EQ(Number(stats[g][4]), tick.minimo);
            EXPECT_EQ(Number(stats[g][5]), tick.suma);
            EXPECT_EQ(Number(stats[g][6]), tick.mejorX);
            for (std::size_t j = 0; j < tick.poblacion.size(); ++j, ++next) {
                ASSERT_LT(next, individuals.size());
                const std::vector<std::string>& one = individuals[next];
                EXPECT_EQ(one[1], std::to_string(g + 1));
                EXPECT_EQ(one[2], std::to_string(j + 1));
                std::string bits;
                for (int i = 1; i <= LongCromosoma; ++i) bits += tick.poblacion[j].Cromosoma[i] ? '1' : '0';
                EXPECT_EQ(one[3], bits) << j + 1;
                EXPECT_EQ(Number(one[4]), tick.poblacion[j].X) << j + 1;
                EXPECT_EQ(Number(one[5]), tick.poblacion[j].Fitness) << j + 1;
            }
        }
        EXPECT_EQ(next, individuals.size());
    }

    static inline std::vector<TTick> ticks_;
};

TEST_F(ToolAgainstWindow, SameInputsSameRun) {
    const TShape shapes[] = {
        {"defaults", "x^2", "0", "15", "6", "4", "0.6", "0.033", "10"},
        {"a hundred of ten genes", "x*sin(10*pi*x)+1", "-1", "2", "100", "10", "0.75", "0.01", "20"},
        {"odd population, seeded", "sin(x)*x+ln(x+1)", "0", "10", "7", "6", "0.9", "0.05", "12", false, "5"},
        {"scaling", "x^2", "0", "15", "20", "8", "0.6", "0.033", "15", true},
        {"reversed interval, no generations", "exp(-x^2)", "2", "-2", "9", "5", "1", "0", "0"},
    };
    for (const TShape& shape : shapes) {
        SCOPED_TRACE(shape.name);
        ticks_.clear();
        tolvane::ResetRandom();
        if (shape.seed) tolvane::RandSeed(std::strtoull(shape.seed, nullptr, 10));
        TypeRunFields(shape);
        WindowRun();
        ASSERT_FALSE(ticks_.empty());

        std::vector<std::string> text = RunOptions(shape);
        text.insert(text.end(), {"--format", "text"});
        CompareText(RunTool(text), 0, 1);
        std::vector<std::string> tables = RunOptions(shape);
        tables.push_back("--individuals");
        CompareTables(RunTool(tables), 0, 1, ticks_.size());
    }
}

// Two rounds of Inicializar and Correr in one session are the tool's two
// runs: the generator goes on from the first to the second.
TEST_F(ToolAgainstWindow, SecondRunOfASession) {
    const TShape shape{"defaults", "x^2", "0", "15", "6", "4", "0.6", "0.033", "10"};
    ticks_.clear();
    TypeRunFields(shape);
    WindowRun();
    const std::size_t first = ticks_.size();
    WindowRun();
    ASSERT_EQ(ticks_.size(), 2 * first);

    std::vector<std::string> args = RunOptions(shape);
    args.insert(args.end(), {"--runs", "2", "--individuals"});
    const std::string out = RunTool(args);
    CompareTables(out, 0, 1, first);
    CompareTables(out, first, 2, first);
    args = RunOptions(shape);
    args.insert(args.end(), {"--runs", "2", "--format", "text"});
    const std::string text = RunTool(args);
    const std::size_t second = text.find("\n\nCorrida 2, generación 1\n");
    ASSERT_NE(second, std::string::npos);
    CompareText(text.substr(second + 2, text.find("\n\ngeneration\t") + 1 - (second + 2)), first, 2);
}

// In a locale with a decimal comma the window's columns show commas, and
// so does the tool's text format, whose options still take the point.
TEST_F(ToolAgainstWindow, TextInACommaLocale) {
    const char saved = tolvane::DecimalSeparator();
    tolvane::SetDecimalSeparator(',');
    const TShape shape{"comma", "x^2/7", "0", "15", "6", "4", "0.6", "0.033", "10"};
    ticks_.clear();
    TypeRunFields(shape);
    WindowRun();
    std::vector<std::string> args = RunOptions(shape);
    args.insert(args.end(), {"--format", "text"});
    const std::string text = RunTool(args, {"LC_ALL=es_ES.UTF-8", "LANG=es_ES.UTF-8"});
    tolvane::SetDecimalSeparator(saved);
    EXPECT_NE(text.find("Promedio = "), std::string::npos);
    EXPECT_NE(ticks_[0].estadistica.join("").indexOf(','), -1) << "the window shows commas";
    CompareText(text, 0, 1);
}

// The tool's trace is what the step-by-step window recorded and showed for
// the same generator state: every generation line for line, and the pairs
// table cell for cell.
TEST_F(ToolAgainstWindow, TraceIsWhatTheStepWindowShowed) {
    const TShape shapes[] = {
        {"defaults", "x^2", "0", "15", "6", "4", "0.6", "0.033", "10"},
        {"odd, scaled, seeded", "x*sin(x)+5", "0", "10", "7", "5", "0.8", "0.1", "6", true, "11"},
    };
    Click(Ventana_ppal, "Paso_a_paso");
    ASSERT_TRUE(Frm_PasoAPaso->isVisible());
    const std::string file = testing::TempDir() + "tolvane-trace.jsonl";
    for (const TShape& shape : shapes) {
        SCOPED_TRACE(shape.name);
        ticks_.clear();
        tolvane::ResetRandom();
        if (shape.seed) tolvane::RandSeed(std::strtoull(shape.seed, nullptr, 10));
        TypeRunFields(shape);
        WindowRun();

        std::vector<std::string> args = RunOptions(shape);
        args.insert(args.end(), {"--trace", file});
        RunTool(args);
        std::ifstream in(file);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);

        const tolvane::ga::THistoria& historia = Frm_PasoAPaso->Historia();
        ASSERT_EQ(lines.size(), historia.Cantidad());
        ASSERT_EQ(lines.size(), ticks_.size());
        for (std::size_t i = 0; i < lines.size(); ++i)
            EXPECT_EQ(lines[i] + "\n", tolvane::formats::TraceLine(1, historia.Obtener(i))) << "generation " << i + 1;

        // Generation 3 in the window's pairs table, against the trace.
        Frm_PasoAPaso->GeneracionMostrada->setValue(3);
        const TTable pairs = ReadTable(Frm_PasoAPaso->TablaParejas);
        const QJsonObject g = QJsonDocument::fromJson(QByteArray::fromStdString(lines[2])).object();
        ASSERT_EQ(g["generation"].toInt(), 3);
        const QJsonArray parents = g["parents"].toArray();
        const QJsonArray traced = g["pairs"].toArray();
        ASSERT_EQ(pairs.rows.size(), traced.size());
        for (int k = 0; k < traced.size(); ++k) {
            const QJsonObject p = traced[k].toObject();
            const auto parent = [&](const char* key) {
                const int n = p[key].toInt();
                return QString::number(n) + ": " + parents[n - 1].toObject()["chromosome"].toString();
            };
            const auto loci = [&](const char* key) {
                QStringList list;
                for (const QJsonValue& v : p[key].toArray()) list << QString::number(v.toInt());
                return list.isEmpty() ? QStringLiteral("-") : list.join(", ");
            };
            EXPECT_EQ(pairs.Cell(k, "Padre 1"), parent("parent1"));
            EXPECT_EQ(pairs.Cell(k, "Padre 2"), parent("parent2"));
            EXPECT_EQ(pairs.Cell(k, "Cruce"),
                      p["site"].isNull() ? QStringLiteral("sin cruce") : QString::number(p["site"].toInt()));
            EXPECT_EQ(pairs.Cell(k, "Hijo 1"), p["child1"].toString());
            EXPECT_EQ(pairs.Cell(k, "Hijo 2").left(p["child2"].toString().size()), p["child2"].toString());
            EXPECT_EQ(pairs.Cell(k, "Mutados 1"), loci("mutated1"));
            EXPECT_EQ(pairs.Cell(k, "Mutados 2"), loci("mutated2"));
        }
    }
}

}  // namespace
