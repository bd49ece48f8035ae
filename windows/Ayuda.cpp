/*
 * Keeps the help on formulas as a table of Spanish lines, turns it into the program's language on
 * request and shows it in the expression component's syntax dialog. Showing the help calls the
 * list function again each time, so no translated copy is kept between calls. The text describes
 * the grammar and the numeric rules in words and is not derived from the recogniser, so a change
 * of either has to be made in both places.
 */
#include "windows/Ayuda.h"

#include <QCoreApplication>

#include "expr/Express.h"
#include "expr/Syndlg.h"
#include "windows/Placement.h"

// The quotes carry meaning: «…» holds a formula that is accepted, “…” one that is rejected, and
// straight quotes an error message. The last block gives values at x = 2, to be worked out by the
// rules above it: «-x^2+4*x» is -(2^2) + 8 = 4, as a leading minus applies after the power, while
// «-2^2» is (-2)^2 = 4, as there the minus belongs to the number. With the parameters at 1,
// «a*x+b» is 1*2 + 1 = 3. The limit of 255 characters is written out in the text, so it must
// follow kMaxFormulaLength if that changes.
QStringList AyudaFormulas() {
    // Every statement here is what the recogniser and the routines do; the
    // help test compiles every quoted formula through the equation window
    // and checks the value of every example.
    static const char* const kLines[] = {
        QT_TRANSLATE_NOOP("Ayuda", "Fórmulas: la función de x que el programa maximiza"),
        "",
        QT_TRANSLATE_NOOP("Ayuda", "La única variable es  x.  Las letras  a  b  c  d  e  f  son"),
        QT_TRANSLATE_NOOP("Ayuda", "parámetros; en este programa valen siempre 1:"),
        QT_TRANSLATE_NOOP("Ayuda", "«a*x» es lo mismo que «x».  Ninguna otra letra es variable."),
        QT_TRANSLATE_NOOP("Ayuda", "e es el parámetro de valor 1, no el número de Euler:"),
        QT_TRANSLATE_NOOP("Ayuda", "escriba «exp(1)».  pi (o Pi) es el número pi: «2*pi»."),
        "",
        QT_TRANSLATE_NOOP("Ayuda", "Números: con punto decimal, sin separador de miles, con"),
        QT_TRANSLATE_NOOP("Ayuda", "exponente si hace falta: «2.5»  «.5»  «1e3»  «1.5E-2»."),
        "",
        QT_TRANSLATE_NOOP("Ayuda", "Operaciones, de mayor a menor precedencia:"),
        QT_TRANSLATE_NOOP("Ayuda", "   ^  potencia"),
        QT_TRANSLATE_NOOP("Ayuda", "   *  producto          /  cociente"),
        QT_TRANSLATE_NOOP("Ayuda", "   +  suma              -  resta"),
        QT_TRANSLATE_NOOP("Ayuda", "Todas se agrupan de izquierda a derecha, también ^:"),
        QT_TRANSLATE_NOOP("Ayuda", "«x-1-1» es (x-1)-1,  «x/2*3» es (x/2)*3,"),
        QT_TRANSLATE_NOOP("Ayuda", "«2^3^2» es (2^3)^2 = 64.  Los paréntesis cambian el orden."),
        QT_TRANSLATE_NOOP("Ayuda", "El * no se sobrentiende: “2x” se rechaza, escriba «2*x»;"),
        QT_TRANSLATE_NOOP("Ayuda", "“(x+1)(x-1)” se rechaza, escriba «(x+1)*(x-1)»."),
        "",
        QT_TRANSLATE_NOOP("Ayuda", "El signo menos:"),
        QT_TRANSLATE_NOOP("Ayuda", "- al principio niega: «-x^2» es -(x^2), «-x*3» es (-x)*3;"),
        QT_TRANSLATE_NOOP("Ayuda", "- pegado a un número es su signo: «-2^2» es (-2)^2 = 4;"),
        QT_TRANSLATE_NOOP("Ayuda", "- tras otro operador solo puede ser el signo de un número:"),
        QT_TRANSLATE_NOOP("Ayuda", "  «x*-2» se acepta, “x*-x” no: escriba «x*(-x)»;"),
        QT_TRANSLATE_NOOP("Ayuda", "- no se repite: “--x” se rechaza."),
        QT_TRANSLATE_NOOP("Ayuda", "El signo + solo puede ser el de un número: «+2», no “+x”."),
        "",
        QT_TRANSLATE_NOOP("Ayuda", "Funciones de un argumento, siempre entre paréntesis:"),
        QT_TRANSLATE_NOOP("Ayuda", "   sin  cos  tan  arcsin  arccos  arctan"),
        QT_TRANSLATE_NOOP("Ayuda", "   sinh  cosh  tanh  exp  ln  sqrt  abs"),
        QT_TRANSLATE_NOOP("Ayuda", "   fr(u)     parte fraccionaria: u menos su parte entera"),
        QT_TRANSLATE_NOOP("Ayuda", "   heav(u)   escalón: 1 si u >= 0, si no 0"),
        QT_TRANSLATE_NOOP("Ayuda", "   ph(u)     u reducido módulo 2 pi, de -pi a pi"),
        QT_TRANSLATE_NOOP("Ayuda", "«sin(x)» se acepta; “sinx”, “sin x” o “Sin(x)” no."),
        "",
        QT_TRANSLATE_NOOP("Ayuda", "Funciones de dos argumentos, separados por una coma:"),
        QT_TRANSLATE_NOOP("Ayuda", "   min(u,v)  max(u,v)   el menor, el mayor de los dos"),
        QT_TRANSLATE_NOOP("Ayuda", "   r(u,v)    raíz cuadrada de u^2+v^2"),
        QT_TRANSLATE_NOOP("Ayuda", "   arg(u,v)  ángulo del punto (u,v) con el eje horizontal,"),
        QT_TRANSLATE_NOOP("Ayuda", "             de -pi a pi; arg(0,v) vale pi/2"),
        QT_TRANSLATE_NOOP("Ayuda", "   lt(u,v)   1 si u < v,   le(u,v)   1 si u <= v,"),
        QT_TRANSLATE_NOOP("Ayuda", "   eq(u,v)   1 si u = v,   ne(u,v)   1 si u <> v; si no, 0"),
        QT_TRANSLATE_NOOP("Ayuda", "   rm(u,v)   ruido normal: media u, desviación típica v"),
        QT_TRANSLATE_NOOP("Ayuda", "   rn(n,k)   1 si un entero al azar de 0 a n-1 es k, si no 0"),
        QT_TRANSLATE_NOOP("Ayuda", "Una definición por tramos: «lt(x,3)*x^2+le(3,x)*9»."),
        "",
        QT_TRANSLATE_NOOP("Ayuda", "Lo que no está definido vale 0, sin aviso:"),
        QT_TRANSLATE_NOOP("Ayuda", "   la división por cero: «x/0» vale 0;"),
        QT_TRANSLATE_NOOP("Ayuda", "   ln de un número <= 0, sqrt de uno negativo: «ln(-x)»;"),
        QT_TRANSLATE_NOOP("Ayuda", "   arcsin, arccos fuera de -1 .. 1;  tan donde cos vale 0;"),
        QT_TRANSLATE_NOOP("Ayuda", "   sin, cos, tan de un valor absoluto desde unos 9.2e18;"),
        QT_TRANSLATE_NOOP("Ayuda", "   una base <= 0 con un exponente que no es un número entero"),
        QT_TRANSLATE_NOOP("Ayuda", "   escrito tal cual: «(-x)^0.5» vale 0, «(-2)^(2)» también,"),
        QT_TRANSLATE_NOOP("Ayuda", "   pero «(-2)^2» vale 4 (un exponente entero multiplica);"),
        QT_TRANSLATE_NOOP("Ayuda", "   0 elevado a un entero negativo: «0^-1» vale 0."),
        QT_TRANSLATE_NOOP("Ayuda", "Un resultado demasiado grande no es 0 sino un error,"),
        QT_TRANSLATE_NOOP("Ayuda", "\"Floating point overflow\".  La aptitud se guarda en doble"),
        QT_TRANSLATE_NOOP("Ayuda", "precisión (hasta unos 1.8e308); la ventana Grafica dibuja en"),
        QT_TRANSLATE_NOOP("Ayuda", "precisión simple (hasta unos 3.4e38).  ph, rn con argumentos"),
        QT_TRANSLATE_NOOP("Ayuda", "enormes dan el error \"Invalid floating point operation\"."),
        "",
        QT_TRANSLATE_NOOP("Ayuda", "La aptitud (fitness) de un individuo es el valor de la"),
        QT_TRANSLATE_NOOP("Ayuda", "fórmula en su x, o 0 cuando ese valor es negativo."),
        "",
        QT_TRANSLATE_NOOP("Ayuda", "Los espacios no cuentan.  Se usan los primeros 255"),
        QT_TRANSLATE_NOOP("Ayuda", "caracteres de la fórmula; los demás se ignoran.  Una"),
        QT_TRANSLATE_NOOP("Ayuda", "fórmula que no sigue estas reglas se rechaza al pulsar"),
        QT_TRANSLATE_NOOP("Ayuda", "Regresar, con el mensaje \"Error in Expression\"."),
        "",
        QT_TRANSLATE_NOOP("Ayuda", "Ejemplos, con su valor en x = 2:"),
        QT_TRANSLATE_NOOP("Ayuda", "   «x^2»                          4"),
        QT_TRANSLATE_NOOP("Ayuda", "   «-x^2+4*x»                     4"),
        QT_TRANSLATE_NOOP("Ayuda", "   «2^3^2»                       64"),
        QT_TRANSLATE_NOOP("Ayuda", "   «-2^2»                         4"),
        QT_TRANSLATE_NOOP("Ayuda", "   «x-1-1»                        0"),
        QT_TRANSLATE_NOOP("Ayuda", "   «x/2*3»                        3"),
        QT_TRANSLATE_NOOP("Ayuda", "   «(x+1)*(x-1)»                  3"),
        QT_TRANSLATE_NOOP("Ayuda", "   «a*x+b»                        3"),
        QT_TRANSLATE_NOOP("Ayuda", "   «sqrt(x+2)*abs(-3)»            6"),
        QT_TRANSLATE_NOOP("Ayuda", "   «max(x,3)-min(x,3)»            1"),
        QT_TRANSLATE_NOOP("Ayuda", "   «r(x,1.5)»                     2.5"),
        QT_TRANSLATE_NOOP("Ayuda", "   «fr(x/4)»                      0.5"),
        QT_TRANSLATE_NOOP("Ayuda", "   «x*heav(x-3)»                  0"),
        QT_TRANSLATE_NOOP("Ayuda", "   «eq(x,2)»                      1"),
        QT_TRANSLATE_NOOP("Ayuda", "   «lt(x,3)*x^2+le(3,x)*9»        4"),
        QT_TRANSLATE_NOOP("Ayuda", "   «x/0+1»                        1"),
        QT_TRANSLATE_NOOP("Ayuda", "   «ln(x-5)»                      0"),
    };
    // QT_TRANSLATE_NOOP only marks a literal for the catalogue and leaves it in Spanish; the
    // lookup happens in the loop below, at each call, with whatever translators are installed by
    // then. The context "Ayuda" and the literal together are the key, so both must agree with the
    // catalogue. Rewording a Spanish line, even by one space, loses its translation, and that line
    // then appears in Spanish among the translated ones.
    QStringList lines;
    // In the program's language; an empty line stays empty.
    for (const char* line : kLines) lines.append(*line ? QCoreApplication::translate("Ayuda", line) : QString());
    // One entry for each row of the table, in the same order. Sentences run on from row to row, so
    // a translation has to be split at the same rows and still read on. Columns are lined up with
    // spaces inside the literals, which a translation must pad again.
    return lines;
}

// The dialog belongs to the expression component's side: it is fetched from the component given,
// used without a test for null, and not deleted here. The component must therefore be able to
// supply one whenever the help is asked for.
void MostrarAyuda(TExpress& express, QWidget* over) {
    TSyntaxDialog* dialog = express.SyntaxDialog();
    // Set before the lines are shown, so that the dialog does not first appear in other colours. A
    // palette set on the widget itself takes precedence over the application's, and it stays on
    // the dialog after this call.
    dialog->setPalette(Placement::DesignPalette());  // light, as the program's windows
    // The list is built afresh for this call, so help opened after a change of translator comes
    // out in the new language.
    dialog->ShowLines(AyudaFormulas(), over);
}
