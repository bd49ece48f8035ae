#include "windows/AcomodoPaso.h"

#include <QChartView>
#include <QFontMetricsF>
#include <QGraphicsLineItem>
#include <QStackedWidget>
#include <QValueAxis>
#include <algorithm>
#include <optional>

#include "charts/ChartLook.h"

namespace AcomodoPaso {

namespace {

// A note of the window: a label that remembers its height at the widths
// it was last asked about.  A label whose text can be selected lays its text
// out anew every time its height is asked for, and the window's layout asks
// for it several times whenever a note's text changes (at every generation
// shown); the answer depends only on what is kept in the key.  Texts that
// differ only in their digits take the same room when every digit of the
// font is as wide as the others: the notes are written without kerning, so
// that no digit stands closer to its neighbour than another would, and the
// key then holds the text with each digit read as 0.  A new generation's
// figures are mostly that: the same text with other digits.
class TNota : public QLabel {
public:
    TNota(const QString& text, QWidget* parent) : QLabel(text, parent) {
        QFont sinKerning;
        sinKerning.setKerning(false);
        setFont(sinKerning);
    }

    int heightForWidth(int width) const override {
        const TClave clave{Plantilla(text()), font(),     contentsMargins(),     margin(), indent(), alignment(),
                           textFormat(),      wordWrap(), textInteractionFlags()};
        if (!(clave == clave_)) {
            clave_ = clave;
            alturas_.clear();
        }
        for (const auto& [ancho, alto] : alturas_)
            if (ancho == width) return alto;
        const int alto = QLabel::heightForWidth(width);
        // A few widths: the layout asks at the label's width and at the
        // widths it tries while fitting the window.
        if (alturas_.size() >= 4) alturas_.erase(alturas_.begin());
        alturas_.push_back({width, alto});
        return alto;
    }

protected:
    void changeEvent(QEvent* event) override {
        // A new style, palette or language may measure the same text anew.
        alturas_.clear();
        clave_ = {};
        QLabel::changeEvent(event);
    }

private:
    // The text as the key holds it.
    QString Plantilla(const QString& texto) const {
        if (!DigitosIguales()) return texto;
        QString plantilla = texto;
        for (QChar& c : plantilla)
            if (c >= u'0' && c <= u'9') c = u'0';
        return plantilla;
    }

    // Whether the font's ten digits are all equally wide (tabular), and
    // writing one for another moves nothing.
    bool DigitosIguales() const {
        if (!fuenteDigitos_ || !(*fuenteDigitos_ == font())) {
            fuenteDigitos_ = font();
            const QFontMetricsF metrics(font());
            const qreal cero = metrics.horizontalAdvance(QChar(u'0'));
            digitosIguales_ = !font().kerning();
            for (char16_t d = u'1'; d <= u'9' && digitosIguales_; ++d)
                digitosIguales_ = metrics.horizontalAdvance(QChar(d)) == cero;
        }
        return digitosIguales_;
    }

    struct TClave {
        QString texto;
        QFont fuente;
        QMargins margenes;
        int margen = 0;
        int sangria = 0;
        Qt::Alignment alineacion;
        Qt::TextFormat formato = Qt::AutoText;
        bool ajuste = false;
        Qt::TextInteractionFlags interaccion;
        bool operator==(const TClave& o) const {
            return texto == o.texto && fuente == o.fuente && margenes == o.margenes && margen == o.margen &&
                   sangria == o.sangria && alineacion == o.alineacion && formato == o.formato && ajuste == o.ajuste &&
                   interaccion == o.interaccion;
        }
    };
    mutable TClave clave_;
    mutable std::vector<std::pair<int, int>> alturas_;
    mutable std::optional<QFont> fuenteDigitos_;
    mutable bool digitosIguales_ = false;
};

// The chart's items as its tree holds them.
void GuardarFijosDe(QGraphicsItem* item) {
    constexpr double kFilasBajas = 16;
    if (item->type() == QGraphicsLineItem::Type && item->cacheMode() == QGraphicsItem::NoCache &&
        item->sceneBoundingRect().height() <= kFilasBajas)
        item->setCacheMode(QGraphicsItem::DeviceCoordinateCache);
    for (QGraphicsItem* child : item->childItems()) GuardarFijosDe(child);
}

}  // namespace

QLabel* NuevaNota(const QString& text, QWidget* parent) {
    auto* label = new TNota(text, parent);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    return label;
}

void Escribir(QLabel* label, const QString& text) {
    if (text == label->text()) return;
    label->setText(text);
    // Measured again only when the text is longer than any measured at
    // this width (laying out a text to measure it is not free).  A note of
    // a page out of view is as wide as when its page was last laid out,
    // or as it was made if it never was (a hundred pixels, which would
    // make it as tall as the screen): it is measured as wide as its page
    // will be, the width of the pages in view.  Its height then stays put
    // from one generation to the next, as a note in view does, and the
    // window is not laid out again for it.
    int width = label->width();
    if (!label->isVisible())
        for (QWidget* w = label; w->parentWidget(); w = w->parentWidget())
            if (const auto* paginas = qobject_cast<const QStackedWidget*>(w->parentWidget())) {
                width += paginas->width() - w->width();
                break;
            }
    const QSize medido = label->property("tolvane_medido").toSize();  // width, length
    if (width > 0 && (medido.width() != width || text.size() > medido.height())) {
        const int height = label->heightForWidth(width);
        if (height > label->minimumHeight()) label->setMinimumHeight(height);
        label->setProperty("tolvane_medido", QSize(width, static_cast<int>(text.size())));
    }
}

int TSinReacomodo::activos_ = 0;

TSinReacomodo::~TSinReacomodo() {
    --activos_;
    for (const auto& [w, antes] : antes_)
        if (!(Lugar(w) == antes)) w->updateGeometry();
}

TSinReacomodo::TLugar TSinReacomodo::Lugar(QWidget* w) {
    TLugar lugar;
    lugar.visible = w->isVisible();
    if (!lugar.visible) return lugar;
    if (w->hasHeightForWidth()) {
        lugar.alto = std::clamp(w->heightForWidth(w->width()), w->minimumHeight(), w->maximumHeight());
    } else {
        lugar.hint = w->sizeHint();
        lugar.minimo = w->minimumSizeHint();
    }
    return lugar;
}

void GuardarFijos(QChartView* chart) { GuardarFijosDe(chart->chart()); }

void LineasFinas(QChartView* chart) {
    const auto fina = [](QPen pen) {
        if (pen.widthF() == 1) pen.setWidthF(0);
        return pen;
    };
    for (QValueAxis* axis : {ChartLook::AxisX(chart), ChartLook::AxisY(chart)}) {
        axis->setLinePen(fina(axis->linePen()));
        axis->setGridLinePen(fina(axis->gridLinePen()));
        axis->setMinorGridLinePen(fina(axis->minorGridLinePen()));
    }
}

}  // namespace AcomodoPaso
