// The language the program speaks: Spanish, its own, or English.  The
// desktop's preferred languages decide (LANGUAGE, LC_MESSAGES, LANG, as in
// every Qt program) unless the command line names one.  The number formats
// follow the locale's decimal separator whatever the language.
#pragma once

#include <QString>
#include <QStringList>

enum class TIdioma { Espanol, Ingles };

// The first of the preferred languages that the program speaks: English
// for "en..." and Spanish for "es..."; the C and POSIX locales and a list
// without either mean Spanish.
TIdioma IdiomaPreferido(const QStringList& uiLanguages);

// "es" or "en" from the command line; false for any other text.
bool IdiomaDeTexto(const QString& text, TIdioma& idioma);

// The code of the language the program's catalogue in force speaks ("es",
// "en"), as a run file names the languages of its notes.
QString CodigoDelIdioma();

// Installs the program's catalogue for the language (none for Spanish, the
// language of its texts) and Qt's own, so that the standard dialogs speak
// it too.  Call once, before the first window is built.
void InstalarIdioma(TIdioma idioma);
