<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="es">
<context>
    <name>Ayuda</name>
    <message>
        <source>Fórmulas: la función de x que el programa maximiza</source>
        <translation>Formulas: the function of x that the program maximises</translation>
    </message>
    <message>
        <source>La única variable es  x.  Las letras  a  b  c  d  e  f  son</source>
        <translation>The only variable is  x.  The letters  a  b  c  d  e  f  are</translation>
    </message>
    <message>
        <source>parámetros; en este programa valen siempre 1:</source>
        <translation>parameters; in this program they are always worth 1:</translation>
    </message>
    <message>
        <source>«a*x» es lo mismo que «x».  Ninguna otra letra es variable.</source>
        <translation>«a*x» is the same as «x».  No other letter is a variable.</translation>
    </message>
    <message>
        <source>e es el parámetro de valor 1, no el número de Euler:</source>
        <translation>e is the parameter worth 1, not Euler&apos;s number:</translation>
    </message>
    <message>
        <source>escriba «exp(1)».  pi (o Pi) es el número pi: «2*pi».</source>
        <translation>write «exp(1)».  pi (or Pi) is the number pi: «2*pi».</translation>
    </message>
    <message>
        <source>Números: con punto decimal, sin separador de miles, con</source>
        <translation>Numbers: with a decimal point, no thousands separator, with</translation>
    </message>
    <message>
        <source>exponente si hace falta: «2.5»  «.5»  «1e3»  «1.5E-2».</source>
        <translation>an exponent if needed: «2.5»  «.5»  «1e3»  «1.5E-2».</translation>
    </message>
    <message>
        <source>Operaciones, de mayor a menor precedencia:</source>
        <translation>Operations, from the highest to the lowest precedence:</translation>
    </message>
    <message>
        <source>   ^  potencia</source>
        <translation>   ^  power</translation>
    </message>
    <message>
        <source>   *  producto          /  cociente</source>
        <translation>   *  product           /  quotient</translation>
    </message>
    <message>
        <source>   +  suma              -  resta</source>
        <translation>   +  sum               -  difference</translation>
    </message>
    <message>
        <source>Todas se agrupan de izquierda a derecha, también ^:</source>
        <translation>All group from left to right, ^ too:</translation>
    </message>
    <message>
        <source>«x-1-1» es (x-1)-1,  «x/2*3» es (x/2)*3,</source>
        <translation>«x-1-1» is (x-1)-1,  «x/2*3» is (x/2)*3,</translation>
    </message>
    <message>
        <source>«2^3^2» es (2^3)^2 = 64.  Los paréntesis cambian el orden.</source>
        <translation>«2^3^2» is (2^3)^2 = 64.  Parentheses change the order.</translation>
    </message>
    <message>
        <source>El * no se sobrentiende: “2x” se rechaza, escriba «2*x»;</source>
        <translation>The * is never implied: “2x” is refused, write «2*x»;</translation>
    </message>
    <message>
        <source>“(x+1)(x-1)” se rechaza, escriba «(x+1)*(x-1)».</source>
        <translation>“(x+1)(x-1)” is refused, write «(x+1)*(x-1)».</translation>
    </message>
    <message>
        <source>El signo menos:</source>
        <translation>The minus sign:</translation>
    </message>
    <message>
        <source>- al principio niega: «-x^2» es -(x^2), «-x*3» es (-x)*3;</source>
        <translation>- at the start it negates: «-x^2» is -(x^2), «-x*3» is (-x)*3;</translation>
    </message>
    <message>
        <source>- pegado a un número es su signo: «-2^2» es (-2)^2 = 4;</source>
        <translation>- against a number it is its sign: «-2^2» is (-2)^2 = 4;</translation>
    </message>
    <message>
        <source>- tras otro operador solo puede ser el signo de un número:</source>
        <translation>- after another operator it can only be a number&apos;s sign:</translation>
    </message>
    <message>
        <source>  «x*-2» se acepta, “x*-x” no: escriba «x*(-x)»;</source>
        <translation>  «x*-2» is accepted, “x*-x” is not: write «x*(-x)»;</translation>
    </message>
    <message>
        <source>- no se repite: “--x” se rechaza.</source>
        <translation>- it is not repeated: “--x” is refused.</translation>
    </message>
    <message>
        <source>El signo + solo puede ser el de un número: «+2», no “+x”.</source>
        <translation>The + sign can only be a number&apos;s: «+2», not “+x”.</translation>
    </message>
    <message>
        <source>Funciones de un argumento, siempre entre paréntesis:</source>
        <translation>Functions of one argument, always in parentheses:</translation>
    </message>
    <message>
        <source>   sin  cos  tan  arcsin  arccos  arctan</source>
        <translation>   sin  cos  tan  arcsin  arccos  arctan</translation>
    </message>
    <message>
        <source>   sinh  cosh  tanh  exp  ln  sqrt  abs</source>
        <translation>   sinh  cosh  tanh  exp  ln  sqrt  abs</translation>
    </message>
    <message>
        <source>   fr(u)     parte fraccionaria: u menos su parte entera</source>
        <translation>   fr(u)     fractional part: u less its integer part</translation>
    </message>
    <message>
        <source>   heav(u)   escalón: 1 si u &gt;= 0, si no 0</source>
        <translation>   heav(u)   step: 1 if u &gt;= 0, else 0</translation>
    </message>
    <message>
        <source>   ph(u)     u reducido módulo 2 pi, de -pi a pi</source>
        <translation>   ph(u)     u reduced modulo 2 pi, from -pi to pi</translation>
    </message>
    <message>
        <source>«sin(x)» se acepta; “sinx”, “sin x” o “Sin(x)” no.</source>
        <translation>«sin(x)» is accepted; “sinx”, “sin x” or “Sin(x)” are not.</translation>
    </message>
    <message>
        <source>Funciones de dos argumentos, separados por una coma:</source>
        <translation>Functions of two arguments, separated by a comma:</translation>
    </message>
    <message>
        <source>   min(u,v)  max(u,v)   el menor, el mayor de los dos</source>
        <translation>   min(u,v)  max(u,v)   the smaller, the larger of the two</translation>
    </message>
    <message>
        <source>   r(u,v)    raíz cuadrada de u^2+v^2</source>
        <translation>   r(u,v)    square root of u^2+v^2</translation>
    </message>
    <message>
        <source>   arg(u,v)  ángulo del punto (u,v) con el eje horizontal,</source>
        <translation>   arg(u,v)  angle of the point (u,v) with the horizontal axis,</translation>
    </message>
    <message>
        <source>             de -pi a pi; arg(0,v) vale pi/2</source>
        <translation>             from -pi to pi; arg(0,v) is pi/2</translation>
    </message>
    <message>
        <source>   lt(u,v)   1 si u &lt; v,   le(u,v)   1 si u &lt;= v,</source>
        <translation>   lt(u,v)   1 if u &lt; v,   le(u,v)   1 if u &lt;= v,</translation>
    </message>
    <message>
        <source>   eq(u,v)   1 si u = v,   ne(u,v)   1 si u &lt;&gt; v; si no, 0</source>
        <translation>   eq(u,v)   1 if u = v,   ne(u,v)   1 if u &lt;&gt; v; else 0</translation>
    </message>
    <message>
        <source>   rm(u,v)   ruido normal: media u, desviación típica v</source>
        <translation>   rm(u,v)   normal noise: mean u, standard deviation v</translation>
    </message>
    <message>
        <source>   rn(n,k)   1 si un entero al azar de 0 a n-1 es k, si no 0</source>
        <translation>   rn(n,k)   1 if a random integer from 0 to n-1 is k, else 0</translation>
    </message>
    <message>
        <source>Una definición por tramos: «lt(x,3)*x^2+le(3,x)*9».</source>
        <translation>A piecewise definition: «lt(x,3)*x^2+le(3,x)*9».</translation>
    </message>
    <message>
        <source>Lo que no está definido vale 0, sin aviso:</source>
        <translation>What is undefined is worth 0, without a warning:</translation>
    </message>
    <message>
        <source>   la división por cero: «x/0» vale 0;</source>
        <translation>   division by zero: «x/0» is 0;</translation>
    </message>
    <message>
        <source>   ln de un número &lt;= 0, sqrt de uno negativo: «ln(-x)»;</source>
        <translation>   ln of a number &lt;= 0, sqrt of a negative one: «ln(-x)»;</translation>
    </message>
    <message>
        <source>   arcsin, arccos fuera de -1 .. 1;  tan donde cos vale 0;</source>
        <translation>   arcsin, arccos outside -1 .. 1;  tan where cos is 0;</translation>
    </message>
    <message>
        <source>   sin, cos, tan de un valor absoluto desde unos 9.2e18;</source>
        <translation>   sin, cos, tan of an absolute value from about 9.2e18;</translation>
    </message>
    <message>
        <source>   una base &lt;= 0 con un exponente que no es un número entero</source>
        <translation>   a base &lt;= 0 with an exponent that is not a whole number</translation>
    </message>
    <message>
        <source>   escrito tal cual: «(-x)^0.5» vale 0, «(-2)^(2)» también,</source>
        <translation>   written as such: «(-x)^0.5» is 0, so is «(-2)^(2)»,</translation>
    </message>
    <message>
        <source>   pero «(-2)^2» vale 4 (un exponente entero multiplica);</source>
        <translation>   but «(-2)^2» is 4 (a whole exponent multiplies);</translation>
    </message>
    <message>
        <source>   0 elevado a un entero negativo: «0^-1» vale 0.</source>
        <translation>   0 to a negative whole power: «0^-1» is 0.</translation>
    </message>
    <message>
        <source>Un resultado demasiado grande no es 0 sino un error,</source>
        <translation>A result too large is not 0 but an error,</translation>
    </message>
    <message>
        <source>&quot;Floating point overflow&quot;.  La aptitud se guarda en doble</source>
        <translation>&quot;Floating point overflow&quot;.  The fitness is kept in double</translation>
    </message>
    <message>
        <source>precisión (hasta unos 1.8e308); la ventana Grafica dibuja en</source>
        <translation>precision (up to about 1.8e308); the Plot window draws in</translation>
    </message>
    <message>
        <source>precisión simple (hasta unos 3.4e38).  ph, rn con argumentos</source>
        <translation>single precision (up to about 3.4e38).  ph, rn with huge</translation>
    </message>
    <message>
        <source>enormes dan el error &quot;Invalid floating point operation&quot;.</source>
        <translation>arguments give the error &quot;Invalid floating point operation&quot;.</translation>
    </message>
    <message>
        <source>La aptitud (fitness) de un individuo es el valor de la</source>
        <translation>The fitness of an individual is the value of the</translation>
    </message>
    <message>
        <source>fórmula en su x, o 0 cuando ese valor es negativo.</source>
        <translation>formula at its x, or 0 when that value is negative.</translation>
    </message>
    <message>
        <source>Los espacios no cuentan.  Se usan los primeros 255</source>
        <translation>Blanks do not count.  The first 255 characters of the</translation>
    </message>
    <message>
        <source>caracteres de la fórmula; los demás se ignoran.  Una</source>
        <translation>formula are used; the rest are ignored.  A formula</translation>
    </message>
    <message>
        <source>fórmula que no sigue estas reglas se rechaza al pulsar</source>
        <translation>that does not follow these rules is refused when Back</translation>
    </message>
    <message>
        <source>Regresar, con el mensaje &quot;Error in Expression&quot;.</source>
        <translation>is pressed, with the message &quot;Error in Expression&quot;.</translation>
    </message>
    <message>
        <source>Ejemplos, con su valor en x = 2:</source>
        <translation>Examples, with their value at x = 2:</translation>
    </message>
    <message>
        <source>   «x^2»                          4</source>
        <translation>   «x^2»                          4</translation>
    </message>
    <message>
        <source>   «-x^2+4*x»                     4</source>
        <translation>   «-x^2+4*x»                     4</translation>
    </message>
    <message>
        <source>   «2^3^2»                       64</source>
        <translation>   «2^3^2»                       64</translation>
    </message>
    <message>
        <source>   «-2^2»                         4</source>
        <translation>   «-2^2»                         4</translation>
    </message>
    <message>
        <source>   «x-1-1»                        0</source>
        <translation>   «x-1-1»                        0</translation>
    </message>
    <message>
        <source>   «x/2*3»                        3</source>
        <translation>   «x/2*3»                        3</translation>
    </message>
    <message>
        <source>   «(x+1)*(x-1)»                  3</source>
        <translation>   «(x+1)*(x-1)»                  3</translation>
    </message>
    <message>
        <source>   «a*x+b»                        3</source>
        <translation>   «a*x+b»                        3</translation>
    </message>
    <message>
        <source>   «sqrt(x+2)*abs(-3)»            6</source>
        <translation>   «sqrt(x+2)*abs(-3)»            6</translation>
    </message>
    <message>
        <source>   «max(x,3)-min(x,3)»            1</source>
        <translation>   «max(x,3)-min(x,3)»            1</translation>
    </message>
    <message>
        <source>   «r(x,1.5)»                     2.5</source>
        <translation>   «r(x,1.5)»                     2.5</translation>
    </message>
    <message>
        <source>   «fr(x/4)»                      0.5</source>
        <translation>   «fr(x/4)»                      0.5</translation>
    </message>
    <message>
        <source>   «x*heav(x-3)»                  0</source>
        <translation>   «x*heav(x-3)»                  0</translation>
    </message>
    <message>
        <source>   «eq(x,2)»                      1</source>
        <translation>   «eq(x,2)»                      1</translation>
    </message>
    <message>
        <source>   «lt(x,3)*x^2+le(3,x)*9»        4</source>
        <translation>   «lt(x,3)*x^2+le(3,x)*9»        4</translation>
    </message>
    <message>
        <source>   «x/0+1»                        1</source>
        <translation>   «x/0+1»                        1</translation>
    </message>
    <message>
        <source>   «ln(x-5)»                      0</source>
        <translation>   «ln(x-5)»                      0</translation>
    </message>
</context>
<context>
    <name>GaPlot</name>
    <message>
        <source>Evolución del Fitness Máximo y Promedio, %1 corridas</source>
        <translation>Evolution of the Maximum and Average Fitness, %1 runs</translation>
    </message>
    <message>
        <source>Evolución del Fitness Máximo y Promedio</source>
        <translation>Evolution of the Maximum and Average Fitness</translation>
    </message>
    <message>
        <source>Generaciones</source>
        <translation>Generations</translation>
    </message>
    <message>
        <source>Fitness</source>
        <translation>Fitness</translation>
    </message>
    <message>
        <source>Máximo</source>
        <translation>Maximum</translation>
    </message>
    <message>
        <source>Promedio</source>
        <translation>Average</translation>
    </message>
    <message>
        <source>Máximo: de la peor a la mejor corrida</source>
        <translation>Maximum: from the worst to the best run</translation>
    </message>
    <message>
        <source>Máximo: mediana</source>
        <translation>Maximum: median</translation>
    </message>
    <message>
        <source>Promedio: mediana</source>
        <translation>Average: median</translation>
    </message>
    <message>
        <source>Fitness Máximo: mediana (línea) y cuartiles (banda) de %1 corridas</source>
        <translation>Maximum Fitness: median (line) and quartiles (band) of %1 runs</translation>
    </message>
    <message>
        <source>Fitness Máximo de 1 corrida</source>
        <translation>Maximum Fitness of 1 run</translation>
    </message>
    <message>
        <source>%1 de %2</source>
        <translation>%1 of %2</translation>
    </message>
    <message>
        <source>%1, presión %2</source>
        <translation>%1, pressure %2</translation>
    </message>
</context>
<context>
    <name>Idioma</name>
    <message>
        <source>es</source>
        <comment>the code of the language the program speaks</comment>
        <translation>en</translation>
    </message>
</context>
<context>
    <name>Sistema</name>
    <message>
        <source>Operación no permitida</source>
        <translation>Operation not permitted</translation>
    </message>
    <message>
        <source>No existe el archivo o el directorio</source>
        <translation>No such file or directory</translation>
    </message>
    <message>
        <source>Llamada al sistema interrumpida</source>
        <translation>Interrupted system call</translation>
    </message>
    <message>
        <source>Error de entrada/salida</source>
        <translation>Input/output error</translation>
    </message>
    <message>
        <source>No existe el dispositivo o la dirección</source>
        <translation>No such device or address</translation>
    </message>
    <message>
        <source>Recurso no disponible temporalmente</source>
        <translation>Resource temporarily unavailable</translation>
    </message>
    <message>
        <source>No se puede asignar memoria</source>
        <translation>Cannot allocate memory</translation>
    </message>
    <message>
        <source>Permiso denegado</source>
        <translation>Permission denied</translation>
    </message>
    <message>
        <source>Dispositivo o recurso ocupado</source>
        <translation>Device or resource busy</translation>
    </message>
    <message>
        <source>El archivo ya existe</source>
        <translation>File exists</translation>
    </message>
    <message>
        <source>No existe el dispositivo</source>
        <translation>No such device</translation>
    </message>
    <message>
        <source>No es un directorio</source>
        <translation>Not a directory</translation>
    </message>
    <message>
        <source>Es un directorio</source>
        <translation>Is a directory</translation>
    </message>
    <message>
        <source>Argumento inválido</source>
        <translation>Invalid argument</translation>
    </message>
    <message>
        <source>Demasiados archivos abiertos en el sistema</source>
        <translation>Too many open files in system</translation>
    </message>
    <message>
        <source>Demasiados archivos abiertos</source>
        <translation>Too many open files</translation>
    </message>
    <message>
        <source>Archivo de texto ocupado</source>
        <translation>Text file busy</translation>
    </message>
    <message>
        <source>Archivo demasiado grande</source>
        <translation>File too large</translation>
    </message>
    <message>
        <source>No queda espacio en el dispositivo</source>
        <translation>No space left on device</translation>
    </message>
    <message>
        <source>Sistema de archivos de solo lectura</source>
        <translation>Read-only file system</translation>
    </message>
    <message>
        <source>Tubería rota</source>
        <translation>Broken pipe</translation>
    </message>
    <message>
        <source>Nombre de archivo demasiado largo</source>
        <translation>File name too long</translation>
    </message>
    <message>
        <source>Demasiados niveles de enlaces simbólicos</source>
        <translation>Too many levels of symbolic links</translation>
    </message>
    <message>
        <source>Manejador de archivo obsoleto</source>
        <translation>Stale file handle</translation>
    </message>
    <message>
        <source>Cuota de disco excedida</source>
        <translation>Disk quota exceeded</translation>
    </message>
    <message>
        <source>error del sistema número %1</source>
        <translation>system error number %1</translation>
    </message>
</context>
<context>
    <name>TAboutBox</name>
    <message>
        <source>Acerca De</source>
        <translation>About</translation>
    </message>
    <message>
        <source>Version beta</source>
        <translation>Beta version</translation>
    </message>
    <message>
        <source>Un algoritmo genético simple que busca
el máximo de una función de x:
selección por ruleta, cruce en un punto
y mutación de bits.</source>
        <translation>A simple genetic algorithm that looks for
the maximum of a function of x:
roulette selection, one-point crossover
and bit mutation.</translation>
    </message>
</context>
<context>
    <name>TFrm_Ecuacion</name>
    <message>
        <source>Ecuacion a Trabajar</source>
        <translation>Equation to Work On</translation>
    </message>
    <message>
        <source>Defina la Ecuación a Optimizar</source>
        <translation>Define the Equation to Optimise</translation>
    </message>
    <message>
        <source>Ecuación a Trabajar</source>
        <translation>Equation to Work On</translation>
    </message>
    <message>
        <source>Límites</source>
        <translation>Bounds</translation>
    </message>
    <message>
        <source>X Min</source>
        <translation>X Min</translation>
    </message>
    <message>
        <source>X Max</source>
        <translation>X Max</translation>
    </message>
    <message>
        <source>&amp;Regresar</source>
        <translation>&amp;Back</translation>
    </message>
    <message>
        <source>&amp;Graficar</source>
        <translation>&amp;Plot</translation>
    </message>
</context>
<context>
    <name>TFrm_Grafica</name>
    <message>
        <source>Archivo</source>
        <translation>File</translation>
    </message>
    <message>
        <source>Cerrar</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Colour</translation>
    </message>
    <message>
        <source>De la Curva</source>
        <translation>Of the Curve</translation>
    </message>
    <message>
        <source>Del Fondo</source>
        <translation>Of the Background</translation>
    </message>
    <message>
        <source>De la Cuadrícula y Ejes</source>
        <translation>Of the Grid and Axes</translation>
    </message>
    <message>
        <source>Ayuda</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>Acerca De</source>
        <translation>About</translation>
    </message>
    <message>
        <source>Grafica</source>
        <translation>Plot</translation>
    </message>
    <message>
        <source>Gráfica de la Función a Optimizar</source>
        <translation>Plot of the Function to Optimise</translation>
    </message>
    <message>
        <source>&amp;Portapapeles</source>
        <translation>Cl&amp;ipboard</translation>
    </message>
    <message>
        <source>&amp;Cerrar</source>
        <translation>&amp;Close</translation>
    </message>
</context>
<context>
    <name>TFrm_Nota</name>
    <message>
        <source>Nota de la corrida</source>
        <translation>Run note</translation>
    </message>
    <message>
        <source>&amp;Cerrar</source>
        <translation>&amp;Close</translation>
    </message>
</context>
<context>
    <name>TFrm_Operadores</name>
    <message>
        <source>Operadores</source>
        <translation>Operators</translation>
    </message>
    <message>
        <source>&amp;Selección</source>
        <translation>&amp;Selection</translation>
    </message>
    <message>
        <source>Ruleta</source>
        <translation>Roulette wheel</translation>
    </message>
    <message>
        <source>Muestreo universal</source>
        <translation>Universal sampling</translation>
    </message>
    <message>
        <source>Torneo</source>
        <translation>Tournament</translation>
    </message>
    <message>
        <source>Rango lineal</source>
        <translation>Linear ranking</translation>
    </message>
    <message>
        <source>&amp;Tamaño del torneo</source>
        <translation>&amp;Tournament size</translation>
    </message>
    <message>
        <source>&amp;Presión</source>
        <translation>&amp;Pressure</translation>
    </message>
    <message>
        <source>É&amp;lite</source>
        <translation>E&amp;lite</translation>
    </message>
    <message>
        <source>&amp;Recombinación</source>
        <translation>&amp;Recombination</translation>
    </message>
    <message>
        <source>Un punto</source>
        <translation>One point</translation>
    </message>
    <message>
        <source>Dos puntos</source>
        <translation>Two points</translation>
    </message>
    <message>
        <source>Uniforme</source>
        <translation>Uniform</translation>
    </message>
    <message>
        <source>&amp;Codificación</source>
        <translation>&amp;Coding</translation>
    </message>
    <message>
        <source>Binaria</source>
        <translation>Binary</translation>
    </message>
    <message>
        <source>Gray</source>
        <translation>Gray</translation>
    </message>
    <message>
        <source>&amp;Escalado lineal</source>
        <translation>Linear &amp;scaling</translation>
    </message>
    <message>
        <source>Qué hace la selección</source>
        <translation>What the selection does</translation>
    </message>
    <message>
        <source>Los cambios se aplican desde la próxima generación; la codificación, al pulsar Inicializar.</source>
        <translation>Changes apply from the next generation; the coding, when Initialise is pressed.</translation>
    </message>
    <message>
        <source>Ruleta: cada padre sale de un giro de la ruleta, en la que cada individuo ocupa una parte proporcional a su fitness.</source>
        <translation>Roulette wheel: each parent comes from one spin of the wheel, on which every individual takes a share proportional to its fitness.</translation>
    </message>
    <message>
        <source>Muestreo universal: un solo giro con tantos punteros, igual de separados, como padres hacen falta; cada individuo recibe sus copias esperadas redondeadas hacia abajo o hacia arriba.</source>
        <translation>Universal sampling: a single spin with as many evenly spaced pointers as parents are needed; every individual gets its expected copies rounded down or up.</translation>
    </message>
    <message>
        <source>Torneo: se sortean %1 participantes (pueden repetirse) y gana el de mayor fitness; cuanto mayor el torneo, más presión de selección.</source>
        <translation>Tournament: %1 entrants are drawn (they may repeat) and the fittest wins; the larger the tournament, the stronger the selection pressure.</translation>
    </message>
    <message>
        <source>Rango lineal: se ordena la población por fitness; el mejor espera %1 copias y el peor %2, sin importar por cuánto es mejor.</source>
        <translation>Linear ranking: the population is sorted by fitness; the best expects %1 copies and the worst %2, however much better it is.</translation>
    </message>
</context>
<context>
    <name>TFrm_PasoAPaso</name>
    <message>
        <source>Generación paso a paso</source>
        <translation>Generation step by step</translation>
    </message>
    <message>
        <source>&amp;Anterior</source>
        <translation>&amp;Previous</translation>
    </message>
    <message>
        <source>Anterior</source>
        <translation>Previous</translation>
    </message>
    <message>
        <source>&amp;Generación</source>
        <translation>&amp;Generation</translation>
    </message>
    <message>
        <source>Generación</source>
        <translation>Generation</translation>
    </message>
    <message>
        <source>&amp;Siguiente</source>
        <translation>&amp;Next</translation>
    </message>
    <message>
        <source>Siguiente</source>
        <translation>Next</translation>
    </message>
    <message>
        <source>Siguiente ge&amp;neración</source>
        <translation>Breed &amp;one generation</translation>
    </message>
    <message>
        <source>Siguiente generación</source>
        <translation>Breed one generation</translation>
    </message>
    <message>
        <source>&amp;Intervalo</source>
        <translation>&amp;Interval</translation>
    </message>
    <message>
        <source>Intervalo del reloj (ms)</source>
        <translation>Interval of the run&apos;s tick (ms)</translation>
    </message>
    <message>
        <source>Vistas de la generación</source>
        <translation>Views of the generation</translation>
    </message>
    <message>
        <source>Población sobre la curva</source>
        <translation>Population on the curve</translation>
    </message>
    <message>
        <source>Población</source>
        <translation>Population</translation>
    </message>
    <message>
        <source>Ruleta</source>
        <translation>Wheel</translation>
    </message>
    <message>
        <source>Rueda de la ruleta</source>
        <translation>Roulette wheel</translation>
    </message>
    <message>
        <source>Parejas</source>
        <translation>Pairs</translation>
    </message>
    <message>
        <source>Proporción de unos por locus</source>
        <translation>Share of 1s per locus</translation>
    </message>
    <message>
        <source>Diversidad durante la corrida</source>
        <translation>Diversity during the run</translation>
    </message>
    <message>
        <source>Proporción de unos en cada locus</source>
        <translation>Share of 1s at each locus</translation>
    </message>
    <message>
        <source>Durante la corrida: cromosomas distintos (azul) y distancia de Hamming media (verde, a trazos)</source>
        <translation>During the run: distinct chromosomes (blue) and mean Hamming distance (green, dashed)</translation>
    </message>
    <message>
        <source>Diversidad</source>
        <translation>Diversity</translation>
    </message>
    <message>
        <source>Pulse «Inicializar» en la ventana principal: cada generación de la corrida aparecerá aquí.</source>
        <translation>Press «Initialise» in the main window: every generation of the run will appear here.</translation>
    </message>
    <message>
        <source>  Con total 0 todos los giros caen en 0 y eligen al individuo 1.</source>
        <translation>  With a total of 0 every spin lands on 0 and picks individual 1.</translation>
    </message>
    <message>
        <source>  Lo que la suma recorrida no alcanza cae en el último individuo.</source>
        <translation>  What the walked sum does not reach falls to the last individual.</translation>
    </message>
    <message>
        <source>Cromosomas distintos = %1 de %2.  Distancia de Hamming media = %3.  Proporción de unos por locus: %4.</source>
        <translation>Distinct chromosomes = %1 of %2.  Mean Hamming distance = %3.  Share of 1s per locus: %4.</translation>
    </message>
    <message>
        <source>de %1 a %2</source>
        <translation>from %1 to %2</translation>
    </message>
    <message>
        <source>Esquemas</source>
        <translation>Schemata</translation>
    </message>
    <message>
        <source>La barra azul marca el corte: el hijo 1 lleva la cabeza del padre 1 y la cola del padre 2, el hijo 2 al revés.  En rojo, los genes que la mutación invirtió (contados desde 1 a la izquierda).  El sitio del corte va de 1 a la longitud − 2: el corte puede caer tras el primer gen, pero nunca justo antes del último.</source>
        <translation>The blue bar marks the cut: child 1 takes parent 1&apos;s head and parent 2&apos;s tail, child 2 the other way round.  In red, the genes that mutation flipped (counted from 1 at the left).  The crossing site runs from 1 to the length − 2: the cut may fall right after the first gene, but never right before the last.</translation>
    </message>
    <message numerus="yes">
        <source>%n individuo</source>
        <translation>
            <numerusform>%n individual</numerusform>
            <numerusform>%n individuals</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n individuos</source>
        <translation>
            <numerusform>%n individual</numerusform>
            <numerusform>%n individuals</numerusform>
        </translation>
    </message>
    <message>
        <source>Generación %1: %2 de %3 genes%4.</source>
        <translation>Generation %1: %2 of %3 genes%4.</translation>
    </message>
    <message>
        <source>, con escalamiento lineal; la generación nueva se escala con a = %1, b = %2</source>
        <translation>, with linear scaling; the new generation is scaled with a = %1, b = %2</translation>
    </message>
    <message>
        <source>  La ruleta recorre el fitness sin escalar de cada padre, recién calculado: de él salen las partes.  La columna «Fitness escalado» es el valor escalado que cada padre tenía antes de calcularse de nuevo, con los coeficientes de la generación anterior, no con los del encabezado.</source>
        <translation>  The wheel walks each parent&apos;s unscaled fitness, freshly computed: the shares come from it.  The column «Scaled fitness» is the scaled value each parent had before it was computed again, with the previous generation&apos;s coefficients, not those of the heading.</translation>
    </message>
    <message>
        <source>  Población impar: las copias obtenidas suman %1, una más que la población, porque cuentan también los padres del hijo sobrante, que se cría pero no se conserva.</source>
        <translation>  Odd population: the copies obtained add up to %1, one more than the population, because the parents of the spare child, which is bred but not kept, are counted too.</translation>
    </message>
    <message>
        <source>Curva: la función (negativos en 0).  Gris: la generación anterior.  Azul: la generación nueva.  Amarillo: el mejor individuo.  Anillo verde: una élite, que pasó sin cambios.</source>
        <translation>Curve: the function (negative values at 0).  Grey: the previous generation.  Blue: the new generation.  Yellow: the best individual.  Green ring: an elite, passed on unchanged.</translation>
    </message>
    <message>
        <source>Torneos</source>
        <translation>Tournaments</translation>
    </message>
    <message>
        <source>Total de la ruleta = %1.  Suma de los fitness que recorre = %2.  %3 giros.</source>
        <translation>Total of the wheel = %1.  Sum of the fitness it walks = %2.  %3 spins.</translation>
    </message>
    <message>
        <source>Muestreo universal: un solo giro y %1 punteros separados por 1/%1 de la ruleta (total %2); cada individuo recibe sus copias esperadas redondeadas hacia abajo o hacia arriba, y los padres se emparejan en orden aleatorio.</source>
        <translation>Universal sampling: a single spin and %1 pointers 1/%1 of the wheel apart (total %2); every individual gets its expected copies rounded down or up, and the parents are paired in random order.</translation>
    </message>
    <message>
        <source>Torneos de %1: cada padre es el de mayor fitness entre %1 participantes sorteados, que pueden repetirse; en un empate gana el primero sorteado.</source>
        <translation>Tournaments of %1: each parent is the fittest of %1 entrants drawn at random, who may repeat; in a tie the first drawn wins.</translation>
    </message>
    <message>
        <source>Rango lineal con presión %1: el peor (rango 1) espera %2 copias y el mejor %1; la ruleta recorre esas copias esperadas (total %3), no el fitness.  Los empatados comparten la media de sus rangos.</source>
        <translation>Linear ranking with pressure %1: the worst (rank 1) expects %2 copies and the best %1; the wheel walks those expected copies (total %3), not the fitness.  Equal fitness share the mean of their ranks.</translation>
    </message>
    <message>
        <source>Las dos barras azules marcan los cortes: el hijo 1 lleva los extremos del padre 1 y el tramo de en medio del padre 2, el hijo 2 al revés.  En rojo, los genes que la mutación invirtió (contados desde 1 a la izquierda).</source>
        <translation>The two blue bars mark the cuts: child 1 takes parent 1&apos;s ends and parent 2&apos;s middle stretch, child 2 the other way round.  In red, the genes that mutation flipped (counted from 1 at the left).</translation>
    </message>
    <message>
        <source>Cruce uniforme: la máscara tiene un 1 donde el hijo 1 toma el gen del padre 2 (y el hijo 2 el del padre 1); esos genes van subrayados en azul.  En rojo, los genes que la mutación invirtió (contados desde 1 a la izquierda).</source>
        <translation>Uniform crossover: the mask has a 1 where child 1 takes parent 2&apos;s gene (and child 2 parent 1&apos;s); those genes are underlined in blue.  In red, the genes that mutation flipped (counted from 1 at the left).</translation>
    </message>
    <message>
        <source>  Codificación Gray: los cromosomas se leen pasando primero a binario (columnas «Binario»).</source>
        <translation>  Gray coding: the chromosomes are read by turning them into plain binary first (the «Binary» columns).</translation>
    </message>
    <message>
        <source>  Élite: el mejor padre pasa sin cambios, en el lugar del peor hijo.</source>
        <translation>  Elite: the best parent passes on unchanged, in the place of the worst child.</translation>
    </message>
    <message>
        <source>  Élite: los %1 mejores padres pasan sin cambios, en el lugar de los peores hijos.</source>
        <translation>  Elite: the %1 best parents pass on unchanged, in the places of the worst children.</translation>
    </message>
</context>
<context>
    <name>TFrm_evo_fitness</name>
    <message>
        <source>Evolución  del Fitness</source>
        <translation>Fitness  Evolution</translation>
    </message>
    <message>
        <source>Evolución  del Fitness Máximo y Promedio</source>
        <translation>Evolution  of the Maximum and Average Fitness</translation>
    </message>
    <message>
        <source>Generaciones</source>
        <translation>Generations</translation>
    </message>
    <message>
        <source>Fitness</source>
        <translation>Fitness</translation>
    </message>
</context>
<context>
    <name>TFrm_evo_grafica</name>
    <message>
        <source>Evolución Grafica  de la Búsqueda del Máximo</source>
        <translation>Graphic Evolution  of the Search for the Maximum</translation>
    </message>
</context>
<context>
    <name>TPaginaEsquemas</name>
    <message>
        <source>Generación</source>
        <translation>Generation</translation>
    </message>
    <message>
        <source>Esquema</source>
        <translation>Schema</translation>
    </message>
    <message>
        <source>Orden</source>
        <translation>Order</translation>
    </message>
    <message>
        <source>Longitud de definición</source>
        <translation>Defining length</translation>
    </message>
    <message>
        <source>Instancias</source>
        <translation>Instances</translation>
    </message>
    <message>
        <source>Fitness medio</source>
        <translation>Average fitness</translation>
    </message>
    <message>
        <source>Cota</source>
        <translation>Bound</translation>
    </message>
    <message>
        <source>no aplica</source>
        <translation>does not apply</translation>
    </message>
    <message>
        <source>&amp;Esquema</source>
        <translation>&amp;Schema</translation>
    </message>
    <message>
        <source>por ejemplo 1*****,1****1</source>
        <translation>for example 1*****,1****1</translation>
    </message>
    <message>
        <source>Uno o más esquemas separados por comas: 0 y 1 fijan un gen, * admite cualquiera; tan largos como el cromosoma.</source>
        <translation>One or more schemata separated by commas: 0 and 1 fix a gene, * takes either; as long as the chromosome.</translation>
    </message>
    <message>
        <source>Esquemas</source>
        <translation>Schemata</translation>
    </message>
    <message>
        <source>Instancias y cota de cada esquema</source>
        <translation>Instances and bound of each schema</translation>
    </message>
    <message>
        <source>El esquema %1 está vacío.</source>
        <translation>Schema %1 is empty.</translation>
    </message>
    <message>
        <source>El esquema %1 («%2») tiene «%3» en la posición %4: solo se admiten 0, 1 y *.</source>
        <translation>Schema %1 (“%2”) has “%3” at position %4: only 0, 1 and * are allowed.</translation>
    </message>
    <message>
        <source>El esquema %1 («%2») tiene %3 posiciones, pero el cromosoma tiene %4 genes.</source>
        <translation>Schema %1 (“%2”) has %3 positions, but the chromosome has %4 genes.</translation>
    </message>
    <message>
        <source>Escriba uno o más esquemas para seguirlos durante la corrida.</source>
        <translation>Type one or more schemata to follow them through the run.</translation>
    </message>
    <message>
        <source>Línea continua: instancias; a trazos: la cota, en la generación que predice.</source>
        <translation>Solid line: instances; dashed: the bound, at the generation it predicts.</translation>
    </message>
    <message>
        <source>El gráfico muestra los primeros %1 esquemas.</source>
        <translation>The chart shows the first %1 schemata.</translation>
    </message>
    <message>
        <source>Un esquema describe un grupo de cromosomas: 0 y 1 fijan un gen y * admite cualquiera; su orden es el número de genes fijos y su longitud de definición la distancia entre el primero y el último.  La cota del teorema de los esquemas, m · f(H) / f̄ · (1 − pc · Pcorte − orden · pm), es un mínimo del número esperado de instancias en la generación siguiente: la ruleta las multiplica por su fitness medio relativo (el fitness sin escalar), y el cruce que corta entre sus genes fijos (Pcorte: la parte de los cortes, tras los genes 1 a L − 2, que caen ahí) y la mutación de un gen fijo pueden romperlas.  Acota la esperanza, no cada corrida: por azar, las instancias de una corrida pueden quedar por debajo.  Con fitness medio 0 la ruleta elige siempre al individuo 1 y la cota no aplica.  Un esquema se compara con el cromosoma tal como se cruza y se muta: con codificación Gray, con el cromosoma Gray, no con su binario.</source>
        <translation>A schema describes a group of chromosomes: 0 and 1 fix a gene and * takes either; its order is the number of fixed genes and its defining length the distance between the first and the last.  The bound of the schema theorem, m · f(H) / f̄ · (1 − pc · Pcut − order · pm), is a minimum of the expected number of instances in the next generation: the wheel multiplies them by their relative average fitness (the unscaled fitness), and a crossover that cuts between their fixed genes (Pcut: the share of the cuts, after genes 1 to L − 2, that fall there) and the mutation of a fixed gene may break them.  It bounds the expectation, not each run: by chance, the instances of one run may fall below it.  With an average fitness of 0 the wheel always picks individual 1 and the bound does not apply.  A schema is matched against the chromosome as it is crossed and mutated: under Gray coding, against the Gray chromosome, not its binary.</translation>
    </message>
    <message>
        <source>Cuadrados morados: las instancias del esquema %1 (página «Esquemas»).</source>
        <translation>Purple squares: the instances of schema %1 (page “Schemata”).</translation>
    </message>
    <message>
        <source>Con codificación Gray, el esquema se compara con el cromosoma Gray, no con su binario.</source>
        <translation>Under Gray coding, the schema is matched against the Gray chromosome, not its binary.</translation>
    </message>
</context>
<context>
    <name>TVentana_ppal</name>
    <message>
        <source>Algoritmo Genético Simple</source>
        <translation>Simple Genetic Algorithm</translation>
    </message>
    <message>
        <source>A. G.  Simple</source>
        <translation>Simple  G. A.</translation>
    </message>
    <message>
        <source>Configuración del algoritmo</source>
        <translation>Algorithm settings</translation>
    </message>
    <message>
        <source>Tamaño Población</source>
        <translation>Population size</translation>
    </message>
    <message>
        <source>(Max 100)</source>
        <translation>(Max 100)</translation>
    </message>
    <message>
        <source>Tamaño cadena</source>
        <translation>String length</translation>
    </message>
    <message>
        <source>(Max 10)</source>
        <translation>(Max 10)</translation>
    </message>
    <message>
        <source>Pro Cruce</source>
        <translation>Crossover</translation>
    </message>
    <message>
        <source>Pro Mut</source>
        <translation>Mutation</translation>
    </message>
    <message>
        <source>Generaciones</source>
        <translation>Generations</translation>
    </message>
    <message>
        <source>Información del algoritmo</source>
        <translation>Algorithm output</translation>
    </message>
    <message>
        <source>Cromosomas</source>
        <translation>Chromosomes</translation>
    </message>
    <message>
        <source>Decimal</source>
        <translation>Decimal</translation>
    </message>
    <message>
        <source>Fitness</source>
        <translation>Fitness</translation>
    </message>
    <message>
        <source>Estadística</source>
        <translation>Statistics</translation>
    </message>
    <message>
        <source>Gráfica del &amp;Fitness</source>
        <translation>&amp;Fitness chart</translation>
    </message>
    <message>
        <source>&amp;Gráfica de Función</source>
        <translation>F&amp;unction chart</translation>
    </message>
    <message>
        <source>Escalar</source>
        <translation>Scale</translation>
    </message>
    <message>
        <source>&amp;Paso a paso</source>
        <translation>&amp;Step by step</translation>
    </message>
    <message>
        <source> &amp;Ecuación</source>
        <translation> &amp;Equation</translation>
    </message>
    <message>
        <source>&amp;Inicializar</source>
        <translation>&amp;Initialise</translation>
    </message>
    <message>
        <source>&amp;Correr</source>
        <translation>&amp;Run</translation>
    </message>
    <message>
        <source>&amp;Salir</source>
        <translation>&amp;Quit</translation>
    </message>
    <message>
        <source>&amp;Acerca De</source>
        <translation>&amp;About</translation>
    </message>
    <message>
        <source>%1 debe estar entre %2 y %3; se escribió &apos;%4&apos;.</source>
        <translation>%1 must be between %2 and %3; &apos;%4&apos; was typed.</translation>
    </message>
    <message>
        <source>%1 debe estar entre 0 y 1; se escribió &apos;%2&apos;.</source>
        <translation>%1 must be between 0 and 1; &apos;%2&apos; was typed.</translation>
    </message>
    <message>
        <source>Máximo = </source>
        <translation>Maximum = </translation>
    </message>
    <message>
        <source>Promedio = </source>
        <translation>Average = </translation>
    </message>
    <message>
        <source>Mínimo = </source>
        <translation>Minimum = </translation>
    </message>
    <message>
        <source>Suma Fitness = </source>
        <translation>Fitness sum = </translation>
    </message>
    <message>
        <source>&amp;Operadores</source>
        <translation>&amp;Operators</translation>
    </message>
    <message>
        <source>A&amp;rchivo</source>
        <translation>Fi&amp;le</translation>
    </message>
    <message>
        <source>&amp;Abrir corrida...</source>
        <translation>&amp;Open run...</translation>
    </message>
    <message>
        <source>&amp;Guardar corrida...</source>
        <translation>&amp;Save run...</translation>
    </message>
    <message>
        <source>Ver &amp;nota</source>
        <translation>Show &amp;note</translation>
    </message>
    <message>
        <source>&amp;Copiar orden</source>
        <translation>&amp;Copy command</translation>
    </message>
    <message>
        <source>&amp;Exportar...</source>
        <translation>&amp;Export...</translation>
    </message>
    <message>
        <source>Semi&amp;lla</source>
        <translation>See&amp;d</translation>
    </message>
    <message>
        <source>Semilla</source>
        <translation>Seed</translation>
    </message>
    <message>
        <source>Corridas de Tolvane (*.tolvane)</source>
        <translation>Tolvane runs (*.tolvane)</translation>
    </message>
    <message>
        <source>Abrir corrida</source>
        <translation>Open run</translation>
    </message>
    <message>
        <source>No se pudo abrir la corrida «%1»: %2</source>
        <translation>Cannot open the run «%1»: %2</translation>
    </message>
    <message>
        <source>Guardar corrida</source>
        <translation>Save run</translation>
    </message>
    <message>
        <source>No se pudo guardar la corrida en «%1»: %2</source>
        <translation>Cannot save the run to «%1»: %2</translation>
    </message>
    <message>
        <source>No hay corrida que repetir: pulse Inicializar.</source>
        <translation>There is no run to repeat: press Initialise.</translation>
    </message>
    <message>
        <source>Los ajustes, la fórmula o el intervalo cambiaron durante la corrida: ninguna orden la repite.  Pulse Inicializar para empezar otra.</source>
        <translation>The settings, the formula or the interval changed while the run went on: no command repeats it.  Press Initialise to start another.</translation>
    </message>
    <message>
        <source>No hay generaciones que exportar: pulse Inicializar.</source>
        <translation>There are no generations to export: press Initialise.</translation>
    </message>
    <message>
        <source>Exportar corrida</source>
        <translation>Export run</translation>
    </message>
    <message>
        <source>Valores separados por comas (*.csv)</source>
        <translation>Comma-separated values (*.csv)</translation>
    </message>
    <message>
        <source>La corrida se exportó a %1.</source>
        <translation>The run was exported to %1.</translation>
    </message>
    <message>
        <source>La corrida se exportó a %1, y la traza de cada generación a %2.</source>
        <translation>The run was exported to %1, and the trace of each generation to %2.</translation>
    </message>
    <message>
        <source>No se pudo escribir «%1»: %2</source>
        <translation>Cannot write «%1»: %2</translation>
    </message>
    <message>
        <source>no se pudieron guardar las filas de los individuos</source>
        <translation>the rows of the individuals could not be kept</translation>
    </message>
    <message>
        <source>true o false</source>
        <translation>true or false</translation>
    </message>
    <message>
        <source>un número</source>
        <translation>a number</translation>
    </message>
    <message>
        <source>una cadena</source>
        <translation>a string</translation>
    </message>
    <message>
        <source>una lista</source>
        <translation>a list</translation>
    </message>
    <message>
        <source>un objeto</source>
        <translation>an object</translation>
    </message>
    <message>
        <source>un número entero de %1 a %2</source>
        <translation>a whole number from %1 to %2</translation>
    </message>
    <message>
        <source>un número entero de 0 a %1 (el tamaño de la población menos uno)</source>
        <translation>a whole number from 0 to %1 (the population size less one)</translation>
    </message>
    <message>
        <source>un número de 0 a 1</source>
        <translation>a number from 0 to 1</translation>
    </message>
    <message>
        <source>roulette, sus, tournament[:K] (K de 2 a %1) o rank[:S] (S de 1 a 2)</source>
        <translation>roulette, sus, tournament[:K] (K from 2 to %1) or rank[:S] (S from 1 to 2)</translation>
    </message>
    <message>
        <source>tournament:K con K de 2 a %1 (el tamaño de la población)</source>
        <translation>tournament:K with K from 2 to %1 (the population size)</translation>
    </message>
    <message>
        <source>rank:S con S de 1 a 2</source>
        <translation>rank:S with S from 1 to 2</translation>
    </message>
    <message>
        <source>one-point, two-point o uniform</source>
        <translation>one-point, two-point or uniform</translation>
    </message>
    <message>
        <source>binary o gray</source>
        <translation>binary or gray</translation>
    </message>
    <message>
        <source>una cadena o un objeto de notas por idioma ({&quot;es&quot;: &quot;...&quot;, &quot;en&quot;: &quot;...&quot;})</source>
        <translation>a string or an object of notes by language ({&quot;es&quot;: &quot;...&quot;, &quot;en&quot;: &quot;...&quot;})</translation>
    </message>
    <message>
        <source>un objeto cuyas claves son códigos de idioma, como es o en</source>
        <translation>an object whose keys are languages&apos; codes, such as es or en</translation>
    </message>
    <message>
        <source>el texto termina antes de cerrarse el objeto</source>
        <translation>the text ends before the object is closed</translation>
    </message>
    <message>
        <source>una cadena sin comillas de cierre, con un carácter de control o con un \ que no vale</source>
        <translation>a string without its closing quote, with a control character or with a \ that is not valid</translation>
    </message>
    <message>
        <source>un byte que no es texto UTF-8</source>
        <translation>a byte that is not UTF-8 text</translation>
    </message>
    <message>
        <source>un número fuera del rango de los reales dobles</source>
        <translation>a number beyond the double range</translation>
    </message>
    <message>
        <source>hay más texto después del objeto</source>
        <translation>more text after the object</translation>
    </message>
    <message>
        <source>un carácter que el JSON no admite en este lugar</source>
        <translation>a character JSON does not take here</translation>
    </message>
    <message>
        <source>%1 y %2</source>
        <translation>%1 and %2</translation>
    </message>
    <message>
        <source>es una carpeta, no un archivo de corrida</source>
        <translation>a directory, not a run file</translation>
    </message>
    <message>
        <source>no es un archivo común</source>
        <translation>not a plain file</translation>
    </message>
    <message>
        <source>el archivo tiene %1 bytes; un archivo de corrida tiene a lo más %2 (1 MB)</source>
        <translation>the file has %1 bytes; a run file has at most %2 (1 MB)</translation>
    </message>
    <message>
        <source>el archivo está vacío</source>
        <translation>the file is empty</translation>
    </message>
    <message>
        <source>línea %1, columna %2: %3</source>
        <translation>line %1, column %2: %3</translation>
    </message>
    <message>
        <source>un archivo de corrida tiene un objeto JSON, {...}, no %1</source>
        <translation>a run file holds one JSON object, {...}, not %1</translation>
    </message>
    <message>
        <source>%1: clave desconocida (las claves son %2)</source>
        <translation>%1: unknown key (the keys are %2)</translation>
    </message>
    <message>
        <source>%1: aparece más de una vez</source>
        <translation>%1: given more than once</translation>
    </message>
    <message>
        <source>%1: debe ser %2, no %3</source>
        <translation>%1: must be %2, not %3</translation>
    </message>
    <message>
        <source>%1: no compila: %2</source>
        <translation>%1: does not compile: %2</translation>
    </message>
    <message>
        <source>%1: debe tener a lo más %2 caracteres; tiene %3</source>
        <translation>%1: must have at most %2 characters; it has %3</translation>
    </message>
    <message>
        <source>%1: debe ser %2; se leyó %3</source>
        <translation>%1: must be %2; got %3</translation>
    </message>
    <message>
        <source>no se pudieron leer las filas de los individuos</source>
        <translation>the individuals&apos; rows could not be read</translation>
    </message>
    <message>
        <source>La fórmula sortea números (rn o rm) y vuelve a sembrar el generador con el reloj cada vez que se compila: ninguna orden repite esta corrida.</source>
        <translation>The formula draws random numbers (rn or rm) and reseeds the generator from the clock each time it is compiled: no command repeats this run.</translation>
    </message>
    <message>
        <source>Se copió al portapapeles la orden que repite la corrida:</source>
        <translation>The command that repeats the run was copied to the clipboard:</translation>
    </message>
    <message>
        <source>La orden nombra a tolvane-ga por su ruta, junto a este programa: el PATH no lo encuentra, o encuentra otro.</source>
        <translation>The command names tolvane-ga by its path, beside this program: the PATH does not find it, or finds another one.</translation>
    </message>
    <message>
        <source>Copiar orden</source>
        <translation>Copy command</translation>
    </message>
    <message>
        <source>Un torneo necesita una población de al menos %1; %2 es %3.  Elija otra selección en «Operadores».</source>
        <translation>A tournament needs a population of at least %1; %2 is %3.  Choose another selection in “Operators”.</translation>
    </message>
</context>
<context>
    <name>TablasTraza::TModeloParejas</name>
    <message>
        <source>Pareja</source>
        <translation>Pair</translation>
    </message>
    <message>
        <source>Padre 1</source>
        <translation>Parent 1</translation>
    </message>
    <message>
        <source>Padre 2</source>
        <translation>Parent 2</translation>
    </message>
    <message>
        <source>Cruce</source>
        <translation>Cut</translation>
    </message>
    <message>
        <source>Hijo 1</source>
        <translation>Child 1</translation>
    </message>
    <message>
        <source>Hijo 2</source>
        <translation>Child 2</translation>
    </message>
    <message>
        <source>Mutados 1</source>
        <translation>Flipped 1</translation>
    </message>
    <message>
        <source>Mutados 2</source>
        <translation>Flipped 2</translation>
    </message>
    <message>
        <source>Hijo sobrante de una población impar: se cría pero no se conserva</source>
        <translation>Spare child of an odd population: bred but not kept</translation>
    </message>
    <message>
        <source>sin cruce</source>
        <translation>not crossed</translation>
    </message>
    <message>
        <source> (no se conserva)</source>
        <translation> (not kept)</translation>
    </message>
    <message>
        <source>Máscara</source>
        <translation>Mask</translation>
    </message>
    <message>
        <source>Binario 1</source>
        <translation>Binary 1</translation>
    </message>
    <message>
        <source>Binario 2</source>
        <translation>Binary 2</translation>
    </message>
    <message>
        <source>élite</source>
        <translation>elite</translation>
    </message>
    <message>
        <source> (su lugar es de la élite %1)</source>
        <translation> (its place went to elite %1)</translation>
    </message>
    <message>
        <source>máscara</source>
        <translation>mask</translation>
    </message>
    <message>
        <source>Élite: el padre pasa sin cambios a la generación nueva, en el lugar de uno de los peores hijos</source>
        <translation>Elite: the parent passes unchanged into the new generation, in the place of one of the worst children</translation>
    </message>
    <message>
        <source>al lugar %1</source>
        <translation>to place %1</translation>
    </message>
</context>
<context>
    <name>TablasTraza::TModeloRuleta</name>
    <message>
        <source>Individuo</source>
        <translation>Individual</translation>
    </message>
    <message>
        <source>Cromosoma</source>
        <translation>Chromosome</translation>
    </message>
    <message>
        <source>Fitness</source>
        <translation>Fitness</translation>
    </message>
    <message>
        <source>Fitness escalado</source>
        <translation>Scaled fitness</translation>
    </message>
    <message>
        <source>Parte %</source>
        <translation>Share %</translation>
    </message>
    <message>
        <source>Copias esperadas</source>
        <translation>Expected copies</translation>
    </message>
    <message>
        <source>Copias obtenidas</source>
        <translation>Copies obtained</translation>
    </message>
    <message>
        <source>Binario</source>
        <translation>Binary</translation>
    </message>
    <message>
        <source>Rango</source>
        <translation>Rank</translation>
    </message>
    <message>
        <source>Probabilidad</source>
        <translation>Probability</translation>
    </message>
</context>
<context>
    <name>TablasTraza::TModeloTorneos</name>
    <message>
        <source>Torneo</source>
        <translation>Tournament</translation>
    </message>
    <message>
        <source>Participantes</source>
        <translation>Entrants</translation>
    </message>
    <message>
        <source>Ganador</source>
        <translation>Winner</translation>
    </message>
</context>
<context>
    <name>tolvane-ga</name>
    <message>
        <source>Corrida %1, generación %2</source>
        <translation>Run %1, generation %2</translation>
    </message>
    <message>
        <source>Corrida</source>
        <translation>Run</translation>
    </message>
</context>
</TS>
