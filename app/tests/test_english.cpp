// Tolvane in English: every window built with the English catalogue
// walked widget by widget: no text a user reads (captions, titles, menus,
// tabs, table headers and cells, chart titles, accessible names, tool tips,
// the columns and statistics after a tick, the formula help) is left in
// Spanish.  Which language the program chooses is tested with its library,
// in language/tests.
#include <QAbstractItemModel>
#include <QAction>
#include <QChartView>
#include <QCheckBox>
#include <QCoreApplication>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTranslator>
#include <QValueAxis>
#include <QXmlStreamReader>
#include <set>
#include <utility>

#include "app/Memo.h"
#include "gui_support.h"
#include "rtl/Random.h"
#include "windows/AcercaDeEcuacion.h"
#include "windows/Ayuda.h"
#include "charts/ChartLook.h"
#include "windows/Ecuacion.h"
#include "windows/Evo_Fitness.h"
#include "windows/Evo_Grafica.h"
#include "windows/Grafica.h"
#include "language/Idioma.h"
#include "windows/PasoAPaso.h"

namespace {

// ---------------------------------------------------------------------------
// Every window in English

// The Spanish source texts whose English differs, from the catalogue's
// source file, without their mnemonic marks.
std::set<QString> SpanishTexts() {
    QFile file(QStringLiteral(TOLVANE_TS_FILE));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << TOLVANE_TS_FILE;
    QXmlStreamReader xml(&file);
    std::set<QString> spanish;
    QString source;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement()) continue;
        if (xml.name() == QLatin1String("source")) source = xml.readElementText();
        if (xml.name() == QLatin1String("translation")) {
            const QString english = xml.readElementText();
            if (english != source) spanish.insert(Shown(source).trimmed());
        }
    }
    return spanish;
}

class English : public WindowsTest {
protected:
    void SetUp() override {
        translator_ = new QTranslator;
        ASSERT_TRUE(translator_->load(QStringLiteral(":/i18n/tolvane_en.qm")));
        QCoreApplication::installTranslator(translator_);
        WindowsTest::SetUp();
        tolvane::ResetRandom();
        AlgoritmoGenetico.Reiniciar();
    }
    void TearDown() override {
        WindowsTest::TearDown();
        QCoreApplication::removeTranslator(translator_);
        delete translator_;
    }

    // Every text a user can read in the window and its children.
    static QStringList Texts(QWidget* window) {
        QStringList texts{window->windowTitle()};
        QList<QWidget*> widgets = window->findChildren<QWidget*>();
        widgets.prepend(window);
        for (QWidget* w : widgets) {
            texts << w->accessibleName() << w->toolTip();
            if (auto* label = qobject_cast<QLabel*>(w)) texts << label->text();
            if (auto* button = qobject_cast<QAbstractButton*>(w)) texts << button->text();
            if (auto* tabs = qobject_cast<QTabWidget*>(w))
                for (int i = 0; i < tabs->count(); ++i) texts << tabs->tabText(i);
            if (auto* bar = qobject_cast<QMenuBar*>(w))
                for (QAction* menu : bar->actions()) {
                    texts << menu->text();
                    if (menu->menu())
                        for (QAction* item : menu->menu()->actions()) texts << item->text();
                }
            if (auto* memo = qobject_cast<QPlainTextEdit*>(w)) texts << memo->toPlainText().split('\n');
            if (auto* table = qobject_cast<QTableView*>(w)) {
                const QAbstractItemModel* model = table->model();
                for (int c = 0; c < model->columnCount(); ++c)
                    texts << model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
                for (int r = 0; r < model->rowCount(); ++r)
                    for (int c = 0; c < model->columnCount(); ++c) {
                        texts << model->index(r, c).data(Qt::DisplayRole).toString();
                        texts << model->index(r, c).data(Qt::ToolTipRole).toString();
                    }
            }
            if (auto* chart = qobject_cast<QChartView*>(w))
                for (QAbstractAxis* axis : chart->chart()->axes()) texts << axis->titleText();
        }
        return texts;
    }

    QTranslator* translator_ = nullptr;
};

TEST_F(English, NoTextIsLeftInSpanish) {
    // A run with an odd population, so that every cell of the step window
    // has something to say, and both charts fed.
    Click(Ventana_ppal, "Paso_a_paso");
    Type(Ventana_ppal, "No_ind", "7");
    Click(Ventana_ppal, "Inicializar");
    Tick();
    ASSERT_TRUE(Reports().empty());

    const std::set<QString> spanish = SpanishTexts();
    ASSERT_GT(spanish.size(), 100u);
    QStringList texts;
    for (QWidget* window : std::initializer_list<QWidget*>{Ventana_ppal, Frm_Ecuacion, Frm_Grafica, Frm_evo_grafica,
                                                           Frm_evo_fitness, AboutBox, Frm_PasoAPaso})
        texts << Texts(window);
    texts << AyudaFormulas();
    int checked = 0;
    for (const QString& raw : texts) {
        const QString text = Shown(raw).trimmed();
        if (text.isEmpty()) continue;
        ++checked;
        for (const QString& source : spanish) {
            // A whole text, or the start of a line built from one ("Máximo = ").
            const bool prefix = source.endsWith('=') && text.startsWith(source);
            EXPECT_FALSE(text == source || prefix) << "still Spanish: " << text.toStdString();
        }
    }
    EXPECT_GT(checked, 150);
    // And what was read is the English.
    EXPECT_EQ(Ventana_ppal->windowTitle(), QStringLiteral("Simple Genetic Algorithm"));
    EXPECT_EQ(Shown(Ventana_ppal->Inicializar->text()), QStringLiteral("Initialise"));
    EXPECT_TRUE(Ventana_ppal->Memo3->toPlainText().startsWith(QStringLiteral("Maximum = ")));
    EXPECT_EQ(Frm_PasoAPaso->TablaParejas->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Pair"));
}

// A count reads in the singular or the plural as English says it.
TEST_F(English, CountsTakeTheirNumber) {
    Click(Ventana_ppal, "Paso_a_paso");
    for (const auto& [population, words] : {std::pair{"1", "1 individual of"}, std::pair{"7", "7 individuals of"}}) {
        Type(Ventana_ppal, "No_ind", QString::fromLatin1(population));
        Click(Ventana_ppal, "Inicializar");
        Tick();
        EXPECT_TRUE(Frm_PasoAPaso->Resumen->text().contains(QString::fromLatin1(words)))
            << Frm_PasoAPaso->Resumen->text().toStdString();
    }
    ASSERT_TRUE(Reports().empty());
}

// The messages the program raises name the field in English too.
TEST_F(English, MessagesSpeakEnglish) {
    Type(Ventana_ppal, "No_ind", "500");
    Click(Ventana_ppal, "Inicializar");
    EXPECT_EQ(Reports(),
              std::vector<QString>{QStringLiteral("Population size must be between 1 and 100; '500' was typed.")});
    Type(Ventana_ppal, "No_ind", "6");
    Type(Ventana_ppal, "Max_gen", "1e3");
    Click(Ventana_ppal, "Inicializar");
    EXPECT_EQ(Reports(), std::vector<QString>{QStringLiteral("Generations: '1e3' is not a valid integer value")});
}

// In English the captions still fit the window's given geometry: every
// label and button of the fixed-size windows shows its whole text.
TEST_F(English, CaptionsFit) {
    for (QWidget* window : std::initializer_list<QWidget*>{Ventana_ppal, Frm_Ecuacion, Frm_Grafica, Frm_evo_grafica,
                                                           Frm_evo_fitness, AboutBox}) {
        for (QWidget* w : window->findChildren<QWidget*>()) {
            if (!qobject_cast<QLabel*>(w) && !qobject_cast<QAbstractButton*>(w)) continue;
            if (!w->isVisibleTo(window) || w->objectName().startsWith(QLatin1String("qt_"))) continue;
            // A label's own least size; a button's text and icon with a
            // little room at the sides (a style's least button width is no
            // matter of the caption's).
            int needed = w->minimumSizeHint().width();
            if (auto* button = qobject_cast<QAbstractButton*>(w)) {
                needed = w->fontMetrics().horizontalAdvance(Shown(button->text())) + 8;
                if (!button->icon().isNull()) needed += button->iconSize().width() + 4;
                if (qobject_cast<QCheckBox*>(w)) needed += 20;  // the box itself
            }
            EXPECT_GE(w->width(), needed) << window->objectName().toStdString() << "/" << w->objectName().toStdString();
            // Nothing sticks out of the window.
            const QRect inWindow(w->mapTo(window, QPoint(0, 0)), w->size());
            EXPECT_TRUE(window->rect().contains(inWindow))
                << window->objectName().toStdString() << "/" << w->objectName().toStdString();
        }
    }
}

}  // namespace
