<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<!-- The texts only the browser edition shows; the rest come from
     translations/tolvane_en.ts, the desktop's catalogue. -->
<TS version="2.1" language="en" sourcelanguage="es">
<context>
    <name>Pagina</name>
    <message>
        <source>Copiar &amp;enlace</source>
        <translation>Copy &amp;link</translation>
    </message>
    <message>
        <source>&amp;Descargar</source>
        <translation>&amp;Download</translation>
    </message>
    <message>
        <source>En el navegador las cuentas se hacen con más cifras que en el escritorio, pero exp, ln y las potencias de exponente no entero solo con unas 16 cifras: los valores pueden diferir del escritorio en la cifra 14, y los cromosomas de cada generación son los mismos.</source>
        <translation>In the browser the arithmetic carries more digits than on the desktop, but exp, ln and powers with a non-integral exponent only about 16: values may differ from the desktop's in the 14th digit, and every generation's chromosomes are the same.</translation>
    </message>
    <message>
        <source>Instancias marcadas en «Población»</source>
        <translation>Instances marked on “Population”</translation>
    </message>
    <message>
        <source>Idioma</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>Función</source>
        <translation>Function</translation>
    </message>
    <message>
        <source>Mejor individuo</source>
        <translation>Best individual</translation>
    </message>
    <message>
        <source>Suelte aquí un archivo .tolvane para abrirlo.</source>
        <translation>Drop a .tolvane file here to open it.</translation>
    </message>
    <message>
        <source>enlace</source>
        <translation>link</translation>
    </message>
    <message>
        <source>no existe esa lección</source>
        <translation>there is no such lesson</translation>
    </message>
    <message>
        <source>el enlace no es un texto UTF-8 en base64url</source>
        <translation>the link is not UTF-8 text in base64url</translation>
    </message>
    <message>
        <source>La orden está en el portapapeles.</source>
        <translation>The command is on the clipboard.</translation>
    </message>
    <message>
        <source>El enlace está en el portapapeles.</source>
        <translation>The link is on the clipboard.</translation>
    </message>
    <message>
        <source>La gráfica está en el portapapeles.</source>
        <translation>The chart is on the clipboard.</translation>
    </message>
    <message>
        <source>No se pudo copiar al portapapeles: %1</source>
        <translation>Cannot copy to the clipboard: %1</translation>
    </message>
    <message>
        <source>Se abrió la corrida «%1».</source>
        <translation>The run «%1» was opened.</translation>
    </message>
    <message>
        <source>La corrida se guardó en «%1».</source>
        <translation>The run was saved to «%1».</translation>
    </message>
    <message>
        <source>Cargando el núcleo…</source>
        <translation>Loading the core…</translation>
    </message>
    <message>
        <source>No se pudo cargar el núcleo: %1</source>
        <translation>Cannot load the core: %1</translation>
    </message>
    <message>
        <source>Ecuación en vigor</source>
        <translation>Equation in force</translation>
    </message>
    <message>
        <source>Archivos de la corrida</source>
        <translation>Run files</translation>
    </message>
    <message>
        <source>corrida</source>
        <translation>run</translation>
    </message>
    <message>
        <source>Vistas</source>
        <translation>Views</translation>
    </message>
    <message>
        <source>Mensajes</source>
        <translation>Messages</translation>
    </message>
    <message>
        <source>Un número junto a un punto dice cuántos individuos están en ese mismo lugar.</source>
        <translation>A number beside a point tells how many individuals stand at that same place.</translation>
    </message>
    <message>
        <source>La generación nueva sobre la curva</source>
        <translation>The new generation on the curve</translation>
    </message>
    <message>
        <source>Individuos</source>
        <translation>Individuals</translation>
    </message>
    <message>
        <source>Cuántos</source>
        <translation>How many</translation>
    </message>
    <message>
        <source>Marcas</source>
        <translation>Marks</translation>
    </message>
    <message>
        <source>el mejor</source>
        <translation>the best</translation>
    </message>
    <message>
        <source>instancia del esquema %1</source>
        <translation>instance of schema %1</translation>
    </message>
    <message>
        <source>Marcas: el corte es una barra tras su gen; un gen invertido por la mutación va en rojo, en negrita y recuadrado; un gen tomado del otro padre va subrayado; las columnas «Cruce», «Máscara» y «Mutados» lo dicen en texto.</source>
        <translation>Marks: the cut is a bar after its gene; a gene mutation flipped is red, bold and boxed; a gene taken from the other parent is underlined; the columns “Cut”, “Mask” and “Flipped” say so in text.</translation>
    </message>
    <message>
        <source>Se guardan hasta %1 MB de generaciones (unas 20 000 de 100 individuos de 10 genes); pasado ese tope se descartan las más antiguas.  Guardadas: %2 generaciones, %3 MB.</source>
        <translation>Up to %1 MB of generations are kept (about 20,000 of 100 individuals of 10 genes); past that cap the oldest are dropped.  Kept: %2 generations, %3 MB.</translation>
    </message>
    <message>
        <source>Locus</source>
        <translation>Locus</translation>
    </message>
    <message>
        <source>Proporción de unos</source>
        <translation>Share of ones</translation>
    </message>
    <message>
        <source>Distintos y Hamming</source>
        <translation>Distinct and Hamming</translation>
    </message>
    <message>
        <source>Filas de las generaciones %1 a %2; se guardan de la %3 a la %4.</source>
        <translation>Rows of generations %1 to %2; generations %3 to %4 are kept.</translation>
    </message>
</context>
</TS>
