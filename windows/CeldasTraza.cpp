#include "windows/CeldasTraza.h"

#include <QApplication>
#include <QFontMetrics>
#include <QList>
#include <QPainter>
#include <QtMath>
#include <algorithm>

#include "windows/TablasTraza.h"

namespace CeldasTraza {

using TablasTraza::kCorte2Role;
using TablasTraza::kCorteRole;
using TablasTraza::kMascaraRole;
using TablasTraza::kMutadosRole;

namespace {

// The room left of a chromosome's first character and the cut's bar.
constexpr int kMargenCromosoma = 4;
constexpr int kBarraCorte = 5;

}  // namespace

int AnchoCromosoma(const QFont& font, const QString& text, bool corte) {
    QFont negrita = font;
    negrita.setBold(true);
    const QFontMetrics metrics(negrita);
    int ancho = kMargenCromosoma;
    for (const QChar c : text) ancho += metrics.horizontalAdvance(c);
    return ancho + (corte ? kBarraCorte : 0);
}

// ---- Drawing a plain cell ----

void TDelegadoTexto::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const QVariant shown = index.data(Qt::DisplayRole);
    // A cell of a font of its own (the schemata's bold rows) is drawn in
    // it, as the style takes it: the model's font over the view's.
    const QVariant propia = index.data(Qt::FontRole);
    if ((option.state & (QStyle::State_Selected | QStyle::State_HasFocus | QStyle::State_Editing)) ||
        shown.userType() != QMetaType::QString || option.direction != Qt::LeftToRight ||
        (propia.isValid() && propia.userType() != QMetaType::QFont)) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    const QFont font = propia.isValid() ? qvariant_cast<QFont>(propia).resolve(option.font) : option.font;
    const QString text = shown.toString();
    if (text.isEmpty()) return;  // the style draws nothing either: the view painted the background
    const QVariant alignment = index.data(Qt::TextAlignmentRole);
    const Qt::Alignment align = alignment.isValid() ? Qt::Alignment(alignment.toInt()) : option.displayAlignment;
    // As the style lays a cell's text out: inside the focus frame's margin,
    // the line's box aligned in whole pixels, the text in the line.
    const QWidget* widget = option.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
    const QRect textRect = option.rect.adjusted(margin, 0, -margin, 0);
    const QFontMetricsF metrics(font);
    QList<quint32> indices;
    QList<qreal> avances;
    const bool glifos = glifos_.Buscar(font, text, u"0123456789.,-", indices, avances);
    qreal advance = 0;
    if (glifos)
        for (const qreal a : avances) advance += a;
    else
        advance = metrics.horizontalAdvance(text);
    if (advance > textRect.width() || text.contains(QLatin1Char('\n')) || text.contains(QChar::LineSeparator)) {
        QStyledItemDelegate::paint(painter, option, index);  // elided or on several lines
        return;
    }
    const int height = static_cast<int>(metrics.ascent() + metrics.descent());
    const QRect line =
        QStyle::alignedRect(Qt::LeftToRight, align & Qt::AlignVertical_Mask, QSize(textRect.width(), height), textRect);
    qreal x = textRect.x();
    if (align & Qt::AlignRight)
        x += textRect.width() - advance;
    else if (align & Qt::AlignHCenter)
        x += (textRect.width() - advance) / 2;
    QPalette::ColorGroup group = option.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
    if (group == QPalette::Normal && !(option.state & QStyle::State_Active)) group = QPalette::Inactive;
    painter->save();
    painter->setClipRect(option.rect);
    painter->setPen(option.palette.color(group, QPalette::Text));
    const qreal baseline = line.top() + metrics.ascent();
    if (glifos) {
        glifos_.Dibujar(painter, x, baseline, indices, avances);
    } else {
        painter->setFont(font);
        painter->drawText(QPointF(x, baseline), text);
    }
    painter->restore();
}

QSize TDelegadoTexto::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const QVariant shown = index.data(Qt::DisplayRole);
    QList<quint32> indices;
    QList<qreal> avances;
    const QString text = shown.toString();
    // A cell of a font of its own is measured in it, as the style measures
    // it: the model's font over the option's.
    const QVariant propia = index.data(Qt::FontRole);
    if (shown.userType() != QMetaType::QString || text.isEmpty() ||
        (propia.isValid() && propia.userType() != QMetaType::QFont))
        return QStyledItemDelegate::sizeHint(option, index);
    const QFont font = propia.isValid() ? qvariant_cast<QFont>(propia).resolve(option.font) : option.font;
    if (!glifos_.Buscar(font, text, u"0123456789.,-", indices, avances))
        return QStyledItemDelegate::sizeHint(option, index);
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const QStyle* style = opt.widget ? opt.widget->style() : QApplication::style();
    if (medidas_.margen < 0 || medidas_.fuente != opt.font || medidas_.estilo != style ||
        medidas_.rasgos != opt.features) {
        // The style's size of a one-digit text, less the digit.
        QStyleOptionViewItem uno = opt;
        uno.text = QStringLiteral("0");
        const QSize size = style->sizeFromContents(QStyle::CT_ItemViewItem, &uno, QSize(), opt.widget);
        QList<quint32> cero;
        QList<qreal> avance;
        if (!glifos_.Buscar(opt.font, uno.text, u"0", cero, avance))
            return QStyledItemDelegate::sizeHint(option, index);
        medidas_ = {opt.font, style, opt.features, size.width() - qCeil(avance.value(0)), size.height()};
    }
    qreal ancho = 0;
    for (const qreal a : avances) ancho += a;
    return QSize(medidas_.margen + qCeil(ancho), medidas_.alto);
}

// ---- Drawing a chromosome cell ----

void TDelegadoCromosoma::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const QVariant corte = index.data(kCorteRole);
    if (!corte.isValid()) {
        TDelegadoTexto::paint(painter, option, index);
        return;
    }
    // The background and selection as any cell, then the text bit by bit.
    // A plain cell's background is the view's, painted already: the style
    // would draw nothing more.
    QStyleOptionViewItem plain = option;
    initStyleOption(&plain, index);
    const QString text = plain.text;
    plain.text.clear();
    if ((option.state & (QStyle::State_Selected | QStyle::State_HasFocus | QStyle::State_Editing)) ||
        plain.backgroundBrush.style() != Qt::NoBrush) {
        QStyle* style = plain.widget ? plain.widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &plain, painter, plain.widget);
    }

    const int sitio = corte.toInt();
    const int sitio2 = index.data(kCorte2Role).toInt();
    const QList<int> mutados = index.data(kMutadosRole).value<QList<int>>();
    const QList<int> mascara = index.data(kMascaraRole).value<QList<int>>();
    const int bits = static_cast<int>(text.indexOf(QLatin1Char(':')));  // parent cells: "3: 1011"
    const int inicio = bits < 0 ? 0 : bits + 2;
    QFont normal = plain.font;
    QFont negrita = normal;
    negrita.setBold(true);
    const QFontMetrics metricsNormal(normal), metricsNegrita(negrita);
    int x = plain.rect.left() + kMargenCromosoma;
    const int base = plain.rect.top() + (plain.rect.height() + metricsNegrita.ascent() - metricsNegrita.descent()) / 2;
    painter->save();
    const QColor texto =
        plain.palette.color(option.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text);
    // The text in runs: the plain characters up to the next flipped gene or
    // the cut at once, each flipped gene on its own, in bold red.
    const auto mutado = [&](int j) { return j >= inicio && mutados.contains(j - inicio + 1); };
    const auto cortaTras = [&](int j) {
        return j >= inicio && ((sitio > 0 && j - inicio + 1 == sitio) || (sitio2 > 0 && j - inicio + 1 == sitio2));
    };
    const auto delOtro = [&](int j) { return j >= inicio && mascara.contains(j - inicio + 1); };
    // Writes a run of the text at x, glyph by glyph where it can; tells
    // how far it reaches.
    QList<quint32> indices;
    QList<qreal> avances;
    const auto escribir = [&](MemoGlifos::TMemoGlifos& glifos, const QFont& font, const QFontMetrics& metrics,
                              const QString& run) {
        if (glifos.Buscar(font, run, u"0123456789: ", indices, avances)) {
            glifos.Dibujar(painter, x, base, indices, avances);
            qreal ancho = 0;
            for (const qreal a : avances) ancho += a;
            return qRound(ancho);
        }
        painter->setFont(font);
        painter->drawText(x, base, run);
        return metrics.horizontalAdvance(run);
    };
    for (int i = 0; i < text.size();) {
        int fin = i + 1;
        if (mutado(i)) {
            const QString ch = text.mid(i, 1);
            const int ancho = metricsNegrita.horizontalAdvance(text.at(i));
            painter->fillRect(QRect(x - 1, plain.rect.top() + 2, ancho + 2, plain.rect.height() - 4),
                              QColor(255, 220, 220));
            painter->setPen(QColor(200, 0, 0));
            escribir(negrita_, negrita, metricsNegrita, ch);
            if (delOtro(i)) {
                painter->setPen(QPen(QColor(0, 0, 200), 2));
                painter->drawLine(x, base + 3, x + ancho, base + 3);
            }
            x += ancho;
        } else {
            while (fin < text.size() && !cortaTras(fin - 1) && !mutado(fin) && delOtro(fin) == delOtro(i)) ++fin;
            const QString run = text.mid(i, fin - i);
            painter->setPen(texto);
            const int ancho = escribir(normal_, normal, metricsNormal, run);
            if (delOtro(i)) {
                // Genes from the other parent, by the mask: underlined in the cut's blue.
                painter->setPen(QPen(QColor(0, 0, 200), 2));
                painter->drawLine(x, base + 3, x + ancho, base + 3);
            }
            x += ancho;
        }
        if (cortaTras(fin - 1)) {
            // The cut: after this gene the genes come from the other parent.
            painter->setPen(QPen(QColor(0, 0, 200), 2));
            painter->drawLine(x + 2, plain.rect.top() + 2, x + 2, plain.rect.bottom() - 2);
            x += kBarraCorte;
        }
        i = fin;
    }
    painter->restore();
}

QSize TDelegadoCromosoma::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    // Room for the whole text as paint() lays it out: every character at
    // the bold advance, the bar of the cut, and a margin on the right too.
    QSize size = TDelegadoTexto::sizeHint(option, index);
    const QVariant corte = index.data(kCorteRole);
    if (corte.isValid()) {
        QStyleOptionViewItem plain = option;
        initStyleOption(&plain, index);
        const int ancho = AnchoCromosoma(plain.font, plain.text, corte.toInt() > 0) + kMargenCromosoma;
        size.setWidth(std::max(size.width(), ancho));
    }
    return size;
}

}  // namespace CeldasTraza
