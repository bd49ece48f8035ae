// A memo of a font's glyphs for the few characters the step-by-step
// window's numbers and chromosomes are written with: the glyph and advance
// of each character, looked up once per font, so that such a text is drawn
// glyph by glyph without being shaped again at every generation.
#pragma once

#include <QFont>
#include <QHash>
#include <QList>
#include <QRawFont>
#include <QStringView>

class QPainter;

namespace MemoGlifos {

// The glyphs of one font for the few characters the tables' numbers and
// chromosomes are written with, looked up once: such a text is drawn glyph
// by glyph at the font's advances, without shaping it again at every
// generation (these characters neither kern nor combine).
class TMemoGlifos {
public:
    // The glyphs and advances of the text in the font, when each of its
    // characters is among `caracteres` and the font itself has it.
    bool Buscar(const QFont& font, const QString& text, QStringView caracteres, QList<quint32>& indices,
                QList<qreal>& avances);
    // Draws them from (x, baseline) on, each at the advances of those before it.
    void Dibujar(QPainter* painter, qreal x, qreal baseline, const QList<quint32>& indices,
                 const QList<qreal>& avances) const;

private:
    struct TGlifo {
        quint32 indice = 0;
        qreal avance = 0;
    };
    QFont fuente_;
    QRawFont cruda_;
    QHash<char16_t, TGlifo> glifos_;
};

}  // namespace MemoGlifos
