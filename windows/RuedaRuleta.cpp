#include "windows/RuedaRuleta.h"

#include <QList>
#include <QPainter>
#include <QPolygonF>
#include <QtMath>
#include <algorithm>
#include <cmath>

namespace RuedaRuleta {

// Small enough that the step-by-step window fits below the main window on a
// 1024 by 768 screen; the wheel takes whatever room its page has.
TRueda::TRueda(QWidget* parent) : QWidget(parent) {
    setMinimumSize(130, 130);
    // The wheel paints every pixel of its rectangle (white first), so the
    // page and the tabs behind it are not painted again under it at each
    // generation.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TRueda::Mostrar(const std::vector<double>& partes, const std::vector<double>& giros) {
    partes_ = partes;
    giros_ = giros;
    update();
}

void TRueda::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), Qt::white);
    const int lado = std::min(width(), height()) - 24;
    if (lado <= 0) return;
    const QRectF disco((width() - lado) / 2.0, (height() - lado) / 2.0, lado, lado);
    painter.setPen(QPen(Qt::black, 1));
    if (partes_.empty()) {
        painter.drawEllipse(disco);
        return;
    }
    // Slices clockwise from the top: filled without an outline, then the
    // rim and the borders between slices drawn at once (a hundred outlined
    // slices take far longer to draw).  The fills are not smoothed: their
    // edges lie under the borders and the rim, which are, and smoothing a
    // hundred fills costs more than the rest of the window's drawing.  A
    // slice is a polygon whose corners on the rim stand at most 2 degrees
    // apart (its edge keeps within a tenth of a pixel of the arc on a wheel
    // up to 1,300 pixels across), far cheaper to fill than a pie's arcs.
    double desde = 0;
    QList<QLineF> bordes;
    painter.setPen(Qt::NoPen);
    painter.setRenderHint(QPainter::Antialiasing, false);
    const QPointF centro = disco.center();
    const double radio = lado / 2.0;
    QPolygonF rebanada;
    for (std::size_t j = 0; j < partes_.size(); ++j) {
        const double parte = std::clamp(partes_[j], 0.0, 1.0);
        painter.setBrush(QColor::fromHsv(static_cast<int>((j * 47) % 360), 90, 250));
        if (parte >= 1.0) {
            painter.drawEllipse(disco);
        } else if (parte > 0) {
            const double desdeAngulo = qDegreesToRadians(90.0 - desde * 360.0);
            const double arco = qDegreesToRadians(parte * 360.0);
            const int pasos = std::max(1, static_cast<int>(std::ceil(parte * 180.0)));
            rebanada.clear();
            rebanada << centro;
            for (int k = 0; k <= pasos; ++k) {
                const double angulo = desdeAngulo - arco * k / pasos;
                rebanada << centro + QPointF(std::cos(angulo), -std::sin(angulo)) * radio;
            }
            painter.drawPolygon(rebanada);
        }
        if (parte > 0 && parte < 1.0) {
            const double angulo = qDegreesToRadians(90.0 - desde * 360.0);
            bordes << QLineF(disco.center(),
                             disco.center() + QPointF(std::cos(angulo), -std::sin(angulo)) * (lado / 2.0));
        }
        desde += parte;
    }
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawLines(bordes);
    painter.drawEllipse(disco);
    // Each number in the middle of its slice, where the slice has room.
    desde = 0;
    for (std::size_t j = 0; j < partes_.size(); ++j) {
        const double parte = std::clamp(partes_[j], 0.0, 1.0);
        if (parte >= 0.04) {
            const double medio = qDegreesToRadians(90.0 - (desde + parte / 2) * 360.0);
            const QPointF centro = disco.center() + QPointF(std::cos(medio), -std::sin(medio)) * (lado * 0.33);
            painter.drawText(QRectF(centro.x() - 20, centro.y() - 10, 40, 20), Qt::AlignCenter, QString::number(j + 1));
        }
        desde += parte;
    }
    // Every spin: a mark from the rim outwards at its target.
    painter.setPen(QPen(QColor(200, 0, 0), 2));
    QList<QLineF> marcas;
    marcas.reserve(static_cast<qsizetype>(giros_.size()));
    for (double giro : giros_) {
        const double angulo = qDegreesToRadians(90.0 - std::clamp(giro, 0.0, 1.0) * 360.0);
        const QPointF dir(std::cos(angulo), -std::sin(angulo));
        marcas << QLineF(disco.center() + dir * (lado / 2.0 - 6), disco.center() + dir * (lado / 2.0 + 10));
    }
    painter.drawLines(marcas);
}

}  // namespace RuedaRuleta
