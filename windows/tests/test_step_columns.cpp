// The step-by-step window's tables fit their columns: on the real window,
// headless, at the size it opens with and at its smallest, in Spanish and
// in English, on every page and with every operator choice, each table's
// columns stand inside the table (none scrolled out of view), every
// header's text is shown whole (on several lines where it wraps), and no
// cell's text is elided or clipped, and the window stays inside the
// screen.  Its ctest registration gives it a screen of 1366 by 768
// (windows/tests/screens/).  With
// TOLVANE_SHOTS set to a folder, each case leaves a picture of each page
// there, to be looked at.
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QHeaderView>
#include <QLineEdit>
#include <QScreen>
#include <QScrollBar>
#include <QSpinBox>
#include <QStyleOptionHeader>
#include <QTabWidget>
#include <QTableView>
#include <QTranslator>
#include <QtMath>
#include <memory>
#include <cstdlib>
#include <functional>
#include <string>
#include <tuple>

#include "gui_support.h"
#include "windows/Operadores.h"
#include "windows/PaginaEsquemas.h"
#include "windows/PasoAPaso.h"

namespace {

// An operator choice, made in the window of the operator choices before
// "Inicializar", and the run it is watched on.
struct TChoice {
    const char* name;
    std::function<void()> make;
    const char* population = "30";
};

const TChoice kChoices[] = {
    {"roulette", [] {}},
    {"universal", [] { Frm_Operadores->Seleccion->setCurrentIndex(1); }},
    {"tournament", [] { Frm_Operadores->Seleccion->setCurrentIndex(2); }},
    {"ranking", [] { Frm_Operadores->Seleccion->setCurrentIndex(3); }},
    {"gray", [] { Frm_Operadores->Codificacion->setCurrentIndex(1); }},
    {"two_points_odd_population", [] { Frm_Operadores->Recombinacion->setCurrentIndex(1); }, "31"},
    {"uniform", [] { Frm_Operadores->Recombinacion->setCurrentIndex(2); }},
    {"elitism", [] { Frm_Operadores->Elite->setValue(3); }},
    {"scaling", [] { Frm_Operadores->Escalado->setChecked(true); }},
    {"everything",
     [] {
         Frm_Operadores->Seleccion->setCurrentIndex(3);
         Frm_Operadores->Recombinacion->setCurrentIndex(2);
         Frm_Operadores->Codificacion->setCurrentIndex(1);
         Frm_Operadores->Elite->setValue(2);
         Frm_Operadores->Escalado->setChecked(true);
     },
     "31"},
};

enum class TLanguage { Spanish, English };
enum class TSize { Opened, Smallest };

using TCase = std::tuple<const TChoice*, TLanguage, TSize>;

std::string CaseName(const ::testing::TestParamInfo<TCase>& info) {
    const auto& [choice, language, size] = info.param;
    return std::string(choice->name) + (language == TLanguage::English ? "_english" : "_spanish") +
           (size == TSize::Smallest ? "_smallest" : "_opened");
}

class StepColumns : public ::testing::TestWithParam<TCase> {
protected:
    void SetUp() override {
        if (std::get<1>(GetParam()) == TLanguage::English) {
            translator_ = std::make_unique<QTranslator>();
            ASSERT_TRUE(translator_->load(QStringLiteral(":/i18n/tolvane_en.qm")));
            QCoreApplication::installTranslator(translator_.get());
        }
        g_reports.clear();
        ReportHook = [](const QString& message) { g_reports.push_back(message); };
        CreateWindows();
        Ventana_ppal->show();
        Ventana_ppal->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Ventana_ppal));
        tolvane::ResetRandom();
        AlgoritmoGenetico.Reiniciar();
        Ventana_ppal->Timer1->setInterval(3600 * 1000);
    }

    void TearDown() override {
        DestroyWindows();
        EXPECT_TRUE(Reports().empty()) << "a report no test looked at";
        ReportHook = nullptr;
        if (translator_) QCoreApplication::removeTranslator(translator_.get());
    }

    std::unique_ptr<QTranslator> translator_;
};

// The width a cell's text takes as the style lays it out: its advance and
// the margins of the focus frame on either side.
int TextWidth(const QTableView* table, const QFont& font, const QString& text) {
    const int margin = table->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, table) + 1;
    int widest = 0;
    for (const QString& line : text.split(QLatin1Char('\n')))
        widest = std::max(widest, qCeil(QFontMetricsF(font).horizontalAdvance(line)));
    return widest + 2 * margin;
}

// What stands cut in a table as it is drawn now: a column beyond the
// table's right edge, a header's text beyond its section, a cell's text
// beyond its column (in the cell's own font: the highlighted rows are
// bold).
QStringList Cut(QTableView* table) {
    QStringList cut;
    const QString where = table->objectName() + QStringLiteral(": ");
    QAbstractItemModel* model = table->model();
    QHeaderView* header = table->horizontalHeader();
    if (table->horizontalScrollBar()->maximum() > 0)
        cut << where + QStringLiteral("scrolls sideways (%1 steps)").arg(table->horizontalScrollBar()->maximum());
    const int grid = table->showGrid() ? 1 : 0;
    for (int c = 0; c < model->columnCount(); ++c) {
        const QString title = model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        const int left = header->sectionViewportPosition(c);
        const int width = header->sectionSize(c);
        if (left < 0 || left + width > table->viewport()->width() + 1)
            cut << where + QStringLiteral("column \"%1\" at %2 to %3 beyond the view's %4 px")
                               .arg(title)
                               .arg(left)
                               .arg(left + width)
                               .arg(table->viewport()->width());
        // The header's label as the style lays it out in its section, the
        // text wrapped at its spaces.
        QStyleOptionHeader option;
        option.initFrom(header);
        option.rect = QRect(0, 0, width, header->height());
        option.section = c;
        option.text = title;
        const QRect label = header->style()->subElementRect(QStyle::SE_HeaderLabel, &option, header);
        const QRect needed = header->fontMetrics().boundingRect(
            QRect(0, 0, label.width(), 10000), Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, title);
        if (needed.width() > label.width() || needed.height() > label.height())
            cut << where + QStringLiteral("header \"%1\" needs %2x%3 in %4x%5")
                               .arg(title)
                               .arg(needed.width())
                               .arg(needed.height())
                               .arg(label.width())
                               .arg(label.height());
        for (int r = 0; r < model->rowCount(); ++r) {
            const QModelIndex index = model->index(r, c);
            const QString text = index.data(Qt::DisplayRole).toString();
            const QVariant font = index.data(Qt::FontRole);
            const QFont shown = font.isValid() ? font.value<QFont>().resolve(table->font()) : table->font();
            const int needs = TextWidth(table, shown, text) + grid;
            if (needs > width) {
                cut << where + QStringLiteral("\"%1\" (row %2 of \"%3\") needs %4 px of %5")
                                   .arg(text)
                                   .arg(r + 1)
                                   .arg(title)
                                   .arg(needs)
                                   .arg(width);
                break;
            }
        }
    }
    return cut;
}

TEST_P(StepColumns, EveryColumnFitsItsTable) {
    const auto& [choice, language, size] = GetParam();
    Type(Ventana_ppal, "No_ind", QString::fromLatin1(choice->population));
    Type(Ventana_ppal, "Tam_cad", QStringLiteral("10"));
    Type(Ventana_ppal, "Max_gen", QStringLiteral("120"));
    SetFormula("x^2", "0", "1023");
    choice->make();
    Click(Ventana_ppal, "Paso_a_paso");
    ASSERT_TRUE(Frm_PasoAPaso->isVisible());
    if (size == TSize::Smallest)
        Frm_PasoAPaso->resize(Frm_PasoAPaso->minimumSizeHint().expandedTo(Frm_PasoAPaso->minimumSize()));
    TPaginaEsquemas* schemata = Frm_PasoAPaso->Esquemas;
    schemata->Esquema->setText(QStringLiteral("1*********,1********1,**********"));
    emit schemata->Esquema->editingFinished();
    Click(Ventana_ppal, "Inicializar");
    Tick();
    Click(Ventana_ppal, "Todo_boton");
    for (int i = 0; i < 200 && Ventana_ppal->Timer1->isActive(); ++i) Tick();
    ASSERT_TRUE(Reports().empty());
    // A generation in the middle of the run: the highlighted rows of the
    // schemata are among others, and the view is scrolled to them.
    Frm_PasoAPaso->GeneracionMostrada->setValue(60);
    QCoreApplication::processEvents();
    const char* const shots = std::getenv("TOLVANE_SHOTS");
    for (int page = 0; page < Frm_PasoAPaso->Paginas->count(); ++page) {
        Frm_PasoAPaso->Paginas->setCurrentIndex(page);
        QCoreApplication::processEvents();
        // The smallest the window can be with what it shows now: its
        // tables' columns ask for room as their numbers grow.
        if (size == TSize::Smallest)
            Frm_PasoAPaso->resize(Frm_PasoAPaso->minimumSizeHint().expandedTo(Frm_PasoAPaso->minimumSize()));
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        const std::string name = Frm_PasoAPaso->Paginas->tabText(page).toStdString();
        if (shots)
            Frm_PasoAPaso->grab().save(
                QDir(QString::fromLocal8Bit(shots))
                    .filePath(QString::fromStdString(CaseName({GetParam(), 0}) + "_" + std::to_string(page) + ".png")));
        const QRect screen = Frm_PasoAPaso->screen()->availableGeometry();
        EXPECT_LE(Frm_PasoAPaso->frameGeometry().width(), screen.width()) << "on page " << name;
        EXPECT_LE(Frm_PasoAPaso->frameGeometry().height(), screen.height()) << "on page " << name;
        for (QTableView* table : Frm_PasoAPaso->Paginas->widget(page)->findChildren<QTableView*>()) {
            if (!table->isVisible()) continue;
            EXPECT_GT(table->model()->rowCount(), 0) << table->objectName().toStdString();
            const QStringList cut = Cut(table);
            EXPECT_TRUE(cut.isEmpty()) << "on page " << name << " at " << Frm_PasoAPaso->width() << "x"
                                       << Frm_PasoAPaso->height() << ":\n  "
                                       << cut.join(QStringLiteral("\n  ")).toStdString();
        }
    }
}

// Followed generation after generation, a table's columns stay as wide as
// the widest text they have held: none shrinks to the texts of one
// generation to grow again at the next (the table would shift at every
// generation, and be laid out and painted whole).  Every text still fits.
using StepColumnsFollowed = StepColumns;

// The width of the column's widest text, with the grid's line.
int Widest(QTableView* table, int column) {
    int widest = 0;
    for (int r = 0; r < table->model()->rowCount(); ++r) {
        const QModelIndex index = table->model()->index(r, column);
        const QVariant font = index.data(Qt::FontRole);
        widest = std::max(widest,
                          TextWidth(table, font.isValid() ? font.value<QFont>().resolve(table->font()) : table->font(),
                                    index.data(Qt::DisplayRole).toString()));
    }
    return widest + (table->showGrid() ? 1 : 0);
}

TEST_P(StepColumnsFollowed, NoColumnShrinksBelowWhatItHeld) {
    Type(Ventana_ppal, "No_ind", QStringLiteral("100"));
    Type(Ventana_ppal, "Tam_cad", QStringLiteral("10"));
    SetFormula("x^2", "0", "1023");
    std::get<0>(GetParam())->make();
    Click(Ventana_ppal, "Paso_a_paso");
    Frm_PasoAPaso->Esquemas->Esquema->setText(QStringLiteral("1*********,*****1***0"));
    emit Frm_PasoAPaso->Esquemas->Esquema->editingFinished();
    Click(Ventana_ppal, "Inicializar");
    Tick();
    for (int page = 1; page < Frm_PasoAPaso->Paginas->count(); ++page) {
        Frm_PasoAPaso->Paginas->setCurrentIndex(page);
        QCoreApplication::processEvents();
        const std::string name = Frm_PasoAPaso->Paginas->tabText(page).toStdString();
        for (QTableView* table : Frm_PasoAPaso->Paginas->widget(page)->findChildren<QTableView*>()) {
            if (!table->isVisible()) continue;
            const int columns = table->model()->columnCount();
            std::vector<int> held(static_cast<std::size_t>(columns), 0);
            for (int g = 0; g < 30; ++g) {
                for (int c = 0; c < columns; ++c)
                    held[static_cast<std::size_t>(c)] = std::max(held[static_cast<std::size_t>(c)], Widest(table, c));
                Tick();
                QCoreApplication::processEvents();
                for (int c = 0; c < columns; ++c)
                    EXPECT_GE(table->columnWidth(c), held[static_cast<std::size_t>(c)])
                        << table->objectName().toStdString() << " column " << c << " on page " << name << " at tick "
                        << g;
            }
            const QStringList cut = Cut(table);
            EXPECT_TRUE(cut.isEmpty()) << cut.join(QStringLiteral("\n  ")).toStdString();
        }
    }
    EXPECT_TRUE(Reports().empty());
}

std::vector<const TChoice*> Choices() {
    std::vector<const TChoice*> choices;
    for (const TChoice& c : kChoices) choices.push_back(&c);
    return choices;
}

INSTANTIATE_TEST_SUITE_P(Choices, StepColumns,
                         ::testing::Combine(::testing::ValuesIn(Choices()),
                                            ::testing::Values(TLanguage::Spanish, TLanguage::English),
                                            ::testing::Values(TSize::Opened, TSize::Smallest)),
                         CaseName);

INSTANTIATE_TEST_SUITE_P(Choices, StepColumnsFollowed,
                         ::testing::Combine(::testing::Values(&kChoices[0], &kChoices[2], &kChoices[4], &kChoices[9]),
                                            ::testing::Values(TLanguage::Spanish), ::testing::Values(TSize::Opened)),
                         CaseName);

}  // namespace
