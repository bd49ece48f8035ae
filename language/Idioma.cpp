/*
 * Settles on Spanish or English and loads the matching catalogues into the Qt application. A
 * TIdioma from IdiomaPreferido or IdiomaDeTexto goes to InstalarIdioma; CodigoDelIdioma then
 * answers through the installed catalogue, as no variable here keeps the choice.
 */
#include "language/Idioma.h"

#include <QCoreApplication>
#include <QTranslator>

TIdioma IdiomaPreferido(const QStringList& uiLanguages) {
    for (const QString& language : uiLanguages) {
        const QString l = language.toLower();
        if (l == QLatin1String("c") || l == QLatin1String("posix")) return TIdioma::Espanol;
        // The separator is part of the match, so a longer code that merely begins with "en" is not
        // taken for English.
        if (l == QLatin1String("en") || l.startsWith(QLatin1String("en-")) || l.startsWith(QLatin1String("en_")))
            return TIdioma::Ingles;
        if (l == QLatin1String("es") || l.startsWith(QLatin1String("es-")) || l.startsWith(QLatin1String("es_")))
            return TIdioma::Espanol;
    }
    return TIdioma::Espanol;
}

// The match is case-sensitive, and idioma keeps its value when the result is false.
bool IdiomaDeTexto(const QString& text, TIdioma& idioma) {
    if (text == QLatin1String("es"))
        idioma = TIdioma::Espanol;
    else if (text == QLatin1String("en"))
        idioma = TIdioma::Ingles;
    else
        return false;
    return true;
}

QString CodigoDelIdioma() {
    // Translated like every text, so that it follows the catalogue the
    // windows speak.
    return QCoreApplication::translate("Idioma", "es", "the code of the language the program speaks");
}

void InstalarIdioma(TIdioma idioma) {
    // The catalogues are built into the program (see windows/CMakeLists.txt).
    const char* const catalogues[] = {idioma == TIdioma::Ingles ? ":/i18n/tolvane_en.qm" : nullptr,
                                      idioma == TIdioma::Ingles ? ":/i18n/qtbase_en.qm" : ":/i18n/qtbase_es.qm"};
    for (const char* file : catalogues) {
        if (!file) continue;
        // The application owns the translator, so it must exist before this call.
        auto* translator = new QTranslator(QCoreApplication::instance());
        // A catalogue that fails to load is dropped silently, leaving its texts untranslated.
        if (translator->load(QString::fromLatin1(file)))
            QCoreApplication::installTranslator(translator);
        else
            delete translator;
    }
}
