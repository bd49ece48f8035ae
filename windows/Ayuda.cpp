#include "windows/Ayuda.h"

#include "expr/Express.h"
#include "expr/Syndlg.h"
#include "windows/Placement.h"

QStringList AyudaFormulas() {
    // Every statement here is what the recogniser and the routines do; the
    // help test compiles every quoted formula through the equation window
    // and checks the value of every example.
    static const char* const kLines[] = {
        "Fórmulas: la función de x que el programa maximiza",
        "",
        "La única variable es  x.  Las letras  a  b  c  d  e  f  son",
        "parámetros; en este programa valen siempre 1:",
        "«a*x» es lo mismo que «x».  Ninguna otra letra es variable.",
        "e es el parámetro de valor 1, no el número de Euler:",
        "escriba «exp(1)».  pi (o Pi) es el número pi: «2*pi».",
        "",
        "Números: con punto decimal, sin separador de miles, con",
        "exponente si hace falta: «2.5»  «.5»  «1e3»  «1.5E-2».",
        "",
        "Operaciones, de mayor a menor precedencia:",
        "   ^  potencia",
        "   *  producto          /  cociente",
        "   +  suma              -  resta",
        "Todas se agrupan de izquierda a derecha, también ^:",
        "«x-1-1» es (x-1)-1,  «x/2*3» es (x/2)*3,",
        "«2^3^2» es (2^3)^2 = 64.  Los paréntesis cambian el orden.",
        "El * no se sobrentiende: “2x” se rechaza, escriba «2*x»;",
        "“(x+1)(x-1)” se rechaza, escriba «(x+1)*(x-1)».",
        "",
        "El signo menos:",
        "- al principio niega: «-x^2» es -(x^2), «-x*3» es (-x)*3;",
        "- pegado a un número es su signo: «-2^2» es (-2)^2 = 4;",
        "- tras otro operador solo puede ser el signo de un número:",
        "  «x*-2» se acepta, “x*-x” no: escriba «x*(-x)»;",
        "- no se repite: “--x” se rechaza.",
        "El signo + solo puede ser el de un número: «+2», no “+x”.",
        "",
        "Funciones de un argumento, siempre entre paréntesis:",
        "   sin  cos  tan  arcsin  arccos  arctan",
        "   sinh  cosh  tanh  exp  ln  sqrt  abs",
        "   fr(u)     parte fraccionaria: u menos su parte entera",
        "   heav(u)   escalón: 1 si u >= 0, si no 0",
        "   ph(u)     u reducido módulo 2 pi, de -pi a pi",
        "«sin(x)» se acepta; “sinx”, “sin x” o “Sin(x)” no.",
        "",
        "Funciones de dos argumentos, separados por una coma:",
        "   min(u,v)  max(u,v)   el menor, el mayor de los dos",
        "   r(u,v)    raíz cuadrada de u^2+v^2",
        "   arg(u,v)  ángulo del punto (u,v) con el eje horizontal,",
        "             de -pi a pi; arg(0,v) vale pi/2",
        "   lt(u,v)   1 si u < v,   le(u,v)   1 si u <= v,",
        "   eq(u,v)   1 si u = v,   ne(u,v)   1 si u <> v; si no, 0",
        "   rm(u,v)   ruido normal: media u, desviación típica v",
        "   rn(n,k)   1 si un entero al azar de 0 a n-1 es k, si no 0",
        "Una definición por tramos: «lt(x,3)*x^2+le(3,x)*9».",
        "",
        "Lo que no está definido vale 0, sin aviso:",
        "   la división por cero: «x/0» vale 0;",
        "   ln de un número <= 0, sqrt de uno negativo: «ln(-x)»;",
        "   arcsin, arccos fuera de -1 .. 1;  tan donde cos vale 0;",
        "   sin, cos, tan de un valor absoluto desde unos 9.2e18;",
        "   una base <= 0 con un exponente que no es un número entero",
        "   escrito tal cual: «(-x)^0.5» vale 0, «(-2)^(2)» también,",
        "   pero «(-2)^2» vale 4 (un exponente entero multiplica);",
        "   0 elevado a un entero negativo: «0^-1» vale 0.",
        "Un resultado demasiado grande no es 0 sino un error,",
        "\"Floating point overflow\".  La aptitud se guarda en doble",
        "precisión (hasta unos 1.8e308); la ventana Grafica dibuja en",
        "precisión simple (hasta unos 3.4e38).  ph, rn con argumentos",
        "enormes dan el error \"Invalid floating point operation\".",
        "",
        "La aptitud (fitness) de un individuo es el valor de la",
        "fórmula en su x, o 0 cuando ese valor es negativo.",
        "",
        "Los espacios no cuentan.  Se usan los primeros 255",
        "caracteres de la fórmula; los demás se ignoran.  Una",
        "fórmula que no sigue estas reglas se rechaza al pulsar",
        "Regresar, con el mensaje \"Error in Expression\".",
        "",
        "Ejemplos, con su valor en x = 2:",
        "   «x^2»                          4",
        "   «-x^2+4*x»                     4",
        "   «2^3^2»                       64",
        "   «-2^2»                         4",
        "   «x-1-1»                        0",
        "   «x/2*3»                        3",
        "   «(x+1)*(x-1)»                  3",
        "   «a*x+b»                        3",
        "   «sqrt(x+2)*abs(-3)»            6",
        "   «max(x,3)-min(x,3)»            1",
        "   «r(x,1.5)»                     2.5",
        "   «fr(x/4)»                      0.5",
        "   «x*heav(x-3)»                  0",
        "   «eq(x,2)»                      1",
        "   «lt(x,3)*x^2+le(3,x)*9»        4",
        "   «x/0+1»                        1",
        "   «ln(x-5)»                      0",
    };
    QStringList lines;
    for (const char* line : kLines) lines.append(QString::fromUtf8(line));
    return lines;
}

void MostrarAyuda(TExpress& express, QWidget* over) {
    TSyntaxDialog* dialog = express.SyntaxDialog();
    dialog->setPalette(Placement::DesignPalette());  // light, as the program's windows
    dialog->ShowLines(AyudaFormulas(), over);
}
