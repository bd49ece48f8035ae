/*
 * Turns a short text into glyph indices and advances, then paints them as a single glyph run
 * without shaping the text. Dibujar uses the raw font left by the last Buscar, so call it only
 * after a Buscar that returned true for the same font.
 */
#include "windows/MemoGlifos.h"

#include <QGlyphRun>
#include <QPainter>

namespace MemoGlifos {

bool TMemoGlifos::Buscar(const QFont& font, const QString& text, QStringView caracteres, QList<quint32>& indices,
                         QList<qreal>& avances) {
    // Glyph indices belong to one font, so a different font empties the memo.
    if (!cruda_.isValid() || font != fuente_) {
        fuente_ = font;
        cruda_ = QRawFont::fromFont(font);
        glifos_.clear();
    }
    if (!cruda_.isValid()) return false;
    indices.clear();
    avances.clear();
    indices.reserve(text.size());
    avances.reserve(text.size());
    for (const QChar ch : text) {
        const char16_t u = ch.unicode();
        if (!caracteres.contains(ch)) return false;
        auto found = glifos_.constFind(u);
        if (found == glifos_.constEnd()) {
            const QList<quint32> glyph = cruda_.glyphIndexesForString(QString(ch));
            TGlifo g;
            if (glyph.size() == 1 && glyph[0] != 0) {
                g.indice = glyph[0];
                g.avance = cruda_.advancesForGlyphIndexes(glyph).value(0).x();
            }
            found = glifos_.insert(u, g);
        }
        // A missing glyph is memoized too, as index 0, and is not looked up again. On false the
        // lists may hold part of the text.
        if (found->indice == 0) return false;  // another font would draw it
        indices.append(found->indice);
        avances.append(found->avance);
    }
    return true;
}

void TMemoGlifos::Dibujar(QPainter* painter, qreal x, qreal baseline, const QList<quint32>& indices,
                          const QList<qreal>& avances) const {
    QList<QPointF> posiciones;
    posiciones.reserve(avances.size());
    for (const qreal a : avances) {
        posiciones.append(QPointF(x, baseline));
        // From x = 10, advances of 7, 7 and 5 place the glyphs at 10, 17 and 24.
        x += a;
    }
    QGlyphRun run;
    run.setRawFont(cruda_);
    run.setGlyphIndexes(indices);
    run.setPositions(posiciones);
    painter->drawGlyphRun(QPointF(0, 0), run);
}

}  // namespace MemoGlifos
