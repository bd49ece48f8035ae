// The language the program speaks, as its library chooses it: from the
// desktop's preferred languages, from the command line's --lang, from the
// locale the process starts in; and Qt's own catalogues built in for both
// languages.
#include <gtest/gtest.h>

#include <QColorDialog>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QLocale>
#include <QPushButton>
#include <QTranslator>
#include <cstdlib>

#include "language/Idioma.h"
#include "row_name.h"

namespace {

// A button's text as it is shown, without its mnemonic mark.
QString Shown(QString text) { return text.remove(QLatin1Char('&')); }

struct LanguageRow {
    const char* name;
    QStringList languages;
    TIdioma expected;
};

class Language : public ::testing::TestWithParam<LanguageRow> {};

TEST_P(Language, FollowsTheDesktopsPreferences) {
    EXPECT_EQ(IdiomaPreferido(GetParam().languages), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Rows, Language,
                         ::testing::Values(LanguageRow{"english", {"en-US", "en"}, TIdioma::Ingles},
                                           LanguageRow{"british", {"en-GB"}, TIdioma::Ingles},
                                           LanguageRow{"spanish", {"es-ES", "es"}, TIdioma::Espanol},
                                           LanguageRow{"mexican", {"es-MX"}, TIdioma::Espanol},
                                           LanguageRow{"c_locale", {"C"}, TIdioma::Espanol},
                                           LanguageRow{"posix", {"POSIX"}, TIdioma::Espanol},
                                           // No catalogue for German: the first that has one.
                                           LanguageRow{"german_then_english", {"de-DE", "en-US"}, TIdioma::Ingles},
                                           LanguageRow{"german_only", {"de-DE"}, TIdioma::Espanol},
                                           LanguageRow{"none", {}, TIdioma::Espanol}),
                         RowName<LanguageRow>);

TEST(LanguageOption, TakesEsOrEn) {
    TIdioma idioma = TIdioma::Espanol;
    EXPECT_TRUE(IdiomaDeTexto("en", idioma));
    EXPECT_EQ(idioma, TIdioma::Ingles);
    EXPECT_TRUE(IdiomaDeTexto("es", idioma));
    EXPECT_EQ(idioma, TIdioma::Espanol);
    for (const char* bad : {"", "EN", "english", "fr", "es_ES"}) EXPECT_FALSE(IdiomaDeTexto(bad, idioma)) << bad;
}

// Run with LANG (and no LANGUAGE) set by the test's registration: the
// language the program would choose there.
TEST(LanguageOfTheProcess, IsTheOneItsLocaleAsksFor) {
    const char* expected = std::getenv("TOLVANE_EXPECT_LANGUAGE");
    if (!expected) GTEST_SKIP() << "run by the locale registrations only";
    EXPECT_EQ(IdiomaPreferido(QLocale::system().uiLanguages()),
              QByteArray(expected) == "en" ? TIdioma::Ingles : TIdioma::Espanol)
        << QLocale::system().uiLanguages().join(',').toStdString();
}

// Qt's own dialogs speak the program's language, Spanish included: the
// colour dialog's and the message boxes' buttons.
TEST(QtCatalogues, AreBuiltInForBothLanguages) {
    struct Row {
        const char* catalogue;
        const char* ok;
        const char* cancel;
    };
    for (const Row& row :
         {Row{":/i18n/qtbase_es.qm", "&Aceptar", "&Cancelar"}, Row{":/i18n/qtbase_en.qm", "&OK", "&Cancel"}}) {
        QTranslator translator;
        ASSERT_TRUE(translator.load(QString::fromLatin1(row.catalogue))) << row.catalogue;
        QCoreApplication::installTranslator(&translator);
        QColorDialog dialog;
        const auto* buttons = dialog.findChild<QDialogButtonBox*>();
        ASSERT_NE(buttons, nullptr);
        EXPECT_EQ(Shown(buttons->button(QDialogButtonBox::Ok)->text()), Shown(QString::fromUtf8(row.ok)))
            << row.catalogue;
        EXPECT_EQ(Shown(buttons->button(QDialogButtonBox::Cancel)->text()), Shown(QString::fromUtf8(row.cancel)))
            << row.catalogue;
        QCoreApplication::removeTranslator(&translator);
    }
}

}  // namespace
