#include "windows/Placement.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QMargins>
#include <QPalette>
#include <QScreen>
#include <QVariant>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <vector>

namespace Placement {

namespace {

// A label's box: at least the design box, at least its text.  The text is
// made smaller only when even the whole window could not hold it.
QRect LabelBox(QLabel* label, const TPlace& row, int formWidth) {
    int width = label->sizeHint().width();
    while (width > formWidth && label->font().pixelSize() > 8) {
        QFont smaller = label->font();
        smaller.setPixelSize(smaller.pixelSize() - 1);
        label->setFont(smaller);
        width = label->sizeHint().width();
    }
    width = std::max(width, row.width);
    const int height = std::max(row.height, label->sizeHint().height());
    int left = row.left;
    switch (row.anchor) {
        case TAnchor::Box:
        case TAnchor::Left:
            break;
        case TAnchor::Right:
            left = row.left + row.width - width;
            break;
        case TAnchor::Centre:
            left = row.left + (row.width - width) / 2;
            break;
    }
    // Keep the whole label inside the window.
    left = std::clamp(left, 0, std::max(0, formWidth - width));
    return QRect(left, row.top, width, height);
}

}  // namespace

void Place(QWidget* form, std::initializer_list<TPlace> table) {
    for (const TPlace& row : table) {
        auto* widget = form->findChild<QWidget*>(QString::fromLatin1(row.name));
        if (!widget) {
            std::fprintf(stderr, "Placement: no control named %s in %s\n", row.name, qPrintable(form->objectName()));
            std::abort();
        }
        auto* label = qobject_cast<QLabel*>(widget);
        if (label && row.anchor != TAnchor::Box) {
            if (row.anchor == TAnchor::Centre) label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
            if (row.anchor == TAnchor::Right) label->setAlignment(Qt::AlignRight | Qt::AlignTop);
            const int formWidth = widget->parentWidget() ? widget->parentWidget()->width() : form->width();
            widget->setGeometry(LabelBox(label, row, formWidth));
        } else {
            widget->setGeometry(row.left, row.top, row.width, row.height);
        }
    }
}

QPalette DesignPalette() {
    // Every role is set, in every colour group, so that nothing of the
    // desktop's palette shows through.
    const QColor background(0xEF, 0xEF, 0xEF);
    const QColor dark = background.darker(150);
    const QColor mid = background.darker(130);
    QPalette palette(Qt::black, background, background.lighter(150), dark, mid, Qt::black, Qt::white, Qt::white,
                     background);
    palette.setColor(QPalette::ButtonText, Qt::black);
    palette.setColor(QPalette::Midlight, mid.lighter(110));
    palette.setColor(QPalette::Shadow, dark.darker(135));
    palette.setColor(QPalette::Highlight, QColor(0x30, 0x8C, 0xC6));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::Link, Qt::blue);
    palette.setColor(QPalette::LinkVisited, Qt::magenta);
    palette.setColor(QPalette::AlternateBase, QColor(0xF7, 0xF7, 0xF7));
    palette.setColor(QPalette::ToolTipBase, QColor(0xFF, 0xFF, 0xDC));
    palette.setColor(QPalette::ToolTipText, Qt::black);
    palette.setColor(QPalette::NoRole, background);
    QColor placeholder(Qt::black);
    placeholder.setAlpha(128);
    palette.setColor(QPalette::PlaceholderText, placeholder);
    // Disabled controls are greyed, on the same background.
    const QColor disabledText(0xBE, 0xBE, 0xBE);
    for (QPalette::ColorRole role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, disabledText);
    palette.setColor(QPalette::Disabled, QPalette::Base, background);
    palette.setColor(QPalette::Disabled, QPalette::Dark, QColor(0xD1, 0xD1, 0xD1).darker(110));
    palette.setColor(QPalette::Disabled, QPalette::Shadow, dark.darker(135).lighter(150));
    palette.setColor(QPalette::Disabled, QPalette::Highlight, QColor(0x91, 0x91, 0x91));
    return palette;
}

namespace {

// Places its window where Colocar puts it when the window is first shown,
// then leaves: a window shown again opens where the user left it.
class TAlMostrar : public QObject {
public:
    explicit TAlMostrar(QWidget* window) : QObject(window) { window->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && watched == parent() && !event->spontaneous()) {
            watched->removeEventFilter(this);
            Colocar(static_cast<QWidget*>(watched));
            deleteLater();
        }
        return false;
    }
};

}  // namespace

void SetWindow(QWidget* form, const QString& caption, int left, int top, int clientWidth, int clientHeight) {
    form->setPalette(DesignPalette());
    form->setWindowTitle(caption);
    form->setFixedSize(clientWidth, clientHeight);
    form->move(left, top);
    new TAlMostrar(form);
}

// ---- Where the windows open ----

namespace {

constexpr int kHueco = 8;  // between two windows placed side by side

int Derecha(const QRect& r) { return r.x() + r.width(); }  // the first column past it
int Abajo(const QRect& r) { return r.y() + r.height(); }   // the first row below it

// The free rectangle from left, top to right, bottom (exclusive); empty
// when they cross.
QRect Region(int left, int top, int right, int bottom) {
    return QRect(left, top, std::max(0, right - left), std::max(0, bottom - top));
}

// r moved into area as far as it goes: its top left corner inside when it
// is larger than the area.
QRect DentroDe(QRect r, const QRect& area) {
    const int x = std::max(area.x(), std::min(r.x(), Derecha(area) - r.width()));
    const int y = std::max(area.y(), std::min(r.y(), Abajo(area) - r.height()));
    r.moveTo(x, y);
    return r;
}

bool Dentro(const QRect& r, const QRect& area) {
    return r.x() >= area.x() && r.y() >= area.y() && Derecha(r) <= Derecha(area) && Abajo(r) <= Abajo(area);
}

bool Solapan(const QRect& a, const QRect& b) {
    return a.x() < Derecha(b) && b.x() < Derecha(a) && a.y() < Abajo(b) && b.y() < Abajo(a);
}

int Area(const QRect& r) { return r.width() * r.height(); }

int Solape(const QRect& a, const QRect& b) {
    if (!Solapan(a, b)) return 0;
    const int w = std::min(Derecha(a), Derecha(b)) - std::max(a.x(), b.x());
    const int h = std::min(Abajo(a), Abajo(b)) - std::max(a.y(), b.y());
    return w * h;
}

// The step-by-step window at the top left corner of a free region: as
// large as it would rather be, never smaller than its smallest size.
std::optional<QRect> EnRegion(const QRect& region, const TTamanos& t) {
    if (region.width() < t.pasoMinimo.width() || region.height() < t.pasoMinimo.height()) return std::nullopt;
    return QRect(region.topLeft(), QSize(std::min(std::max(t.paso.width(), t.pasoMinimo.width()), region.width()),
                                         std::min(std::max(t.paso.height(), t.pasoMinimo.height()), region.height())));
}

// One way of laying out the four windows of a run, and the free region
// left for the step-by-step window.
struct TArreglo {
    QRect m, f, g, region;
};

bool Valido(const TArreglo& a, const QRect& area) {
    return Dentro(a.m, area) && Dentro(a.f, area) && Dentro(a.g, area) && !Solapan(a.m, a.f) && !Solapan(a.m, a.g) &&
           !Solapan(a.f, a.g);
}

}  // namespace

TDisposicion Disponer(const QRect& A, const TTamanos& t) {
    const auto en = [&](QPoint design, QSize size) { return QRect(A.topLeft() + design, size); };

    // The designs' places first, in their order; then the compact ones.
    std::vector<TArreglo> diseno, compactos;
    for (const QPoint origen : {kDisenoPrincipal, QPoint(0, 0)}) {
        const QRect m = en(origen, t.principal);
        if (origen == kDisenoPrincipal) {
            const QRect f = en(kDisenoEvoFitness, t.evoFitness), g = en(kDisenoEvoGrafica, t.evoGrafica);
            // Right of the evolution windows, then below every window.
            diseno.push_back({m, f, g, Region(A.x() + kDisenoPaso.x(), A.y() + kDisenoPaso.y(), Derecha(A), Abajo(A))});
            diseno.push_back(
                {m, f, g, Region(A.x(), std::max({Abajo(m), Abajo(f), Abajo(g)}) + kHueco, Derecha(A), Abajo(A))});
        }
        {
            // The evolution windows in a column beside the main window.
            const QRect f(QPoint(Derecha(m) + kHueco, m.y()), t.evoFitness);
            const QRect g(QPoint(Derecha(m) + kHueco, Abajo(f) + kHueco), t.evoGrafica);
            compactos.push_back(
                {m, f, g, Region(std::max(Derecha(f), Derecha(g)) + kHueco, A.y(), Derecha(A), Abajo(A))});
            compactos.push_back({m, f, g, Region(A.x(), std::max(Abajo(m), Abajo(g)) + kHueco, Derecha(A), Abajo(A))});
        }
        {
            // The column at the right edge; the step-by-step window below
            // the main window, left of it.
            const QRect f(QPoint(Derecha(A) - t.evoFitness.width(), m.y()), t.evoFitness);
            const QRect g(QPoint(Derecha(A) - t.evoGrafica.width(), Abajo(f) + kHueco), t.evoGrafica);
            compactos.push_back({m, f, g, Region(A.x(), Abajo(m) + kHueco, std::min(f.x(), g.x()) - kHueco, Abajo(A))});
        }
        {
            // The evolution windows side by side below the main window; the
            // step-by-step window right of them all, or right of the main
            // window above them.
            const QRect f(QPoint(m.x(), Abajo(m) + kHueco), t.evoFitness);
            const QRect g(QPoint(Derecha(f) + kHueco, f.y()), t.evoGrafica);
            compactos.push_back(
                {m, f, g, Region(std::max(Derecha(m), Derecha(g)) + kHueco, A.y(), Derecha(A), Abajo(A))});
            compactos.push_back({m, f, g, Region(Derecha(m) + kHueco, A.y(), Derecha(A), f.y() - kHueco)});
        }
    }

    TDisposicion d;
    bool hecho = false;
    const auto tomar = [&](const TArreglo& a, const QRect& paso) {
        d.principal = a.m;
        d.evoFitness = a.f;
        d.evoGrafica = a.g;
        d.paso = paso;
        hecho = true;
    };
    for (const TArreglo& a : diseno) {
        if (hecho || !Valido(a, A)) continue;
        if (const std::optional<QRect> paso = EnRegion(a.region, t)) tomar(a, *paso);
    }
    // Of the compact ones, the one that leaves the step-by-step window the
    // most room.
    int mejor = -1;
    for (const TArreglo& a : compactos) {
        if (hecho || !Valido(a, A)) continue;
        const std::optional<QRect> paso = EnRegion(a.region, t);
        if (paso && Area(*paso) > mejor) {
            mejor = Area(*paso);
            d.principal = a.m;
            d.evoFitness = a.f;
            d.evoGrafica = a.g;
            d.paso = *paso;
        }
    }
    hecho = hecho || mejor >= 0;
    if (!hecho) {
        // No room for all four: the designs' places moved into the area, and
        // the step-by-step window where it covers the least of the others,
        // the main window above all.
        d.principal = DentroDe(en(kDisenoPrincipal, t.principal), A);
        d.evoFitness = DentroDe(en(kDisenoEvoFitness, t.evoFitness), A);
        d.evoGrafica = DentroDe(en(kDisenoEvoGrafica, t.evoGrafica), A);
        const QSize tamano(
            std::min(std::max(t.pasoMinimo.width(), std::min(t.paso.width(), A.width())), A.width()),
            std::min(std::max(t.pasoMinimo.height(), std::min(t.paso.height(), A.height())), A.height()));
        const QRect m = d.principal;
        std::optional<std::pair<long long, QRect>> elegido;
        for (const QPoint p : {QPoint(A.x(), Abajo(m) + kHueco), QPoint(Derecha(m) + kHueco, A.y()),
                               QPoint(Derecha(A) - tamano.width(), Abajo(A) - tamano.height()), A.topLeft()}) {
            const QRect paso = DentroDe(QRect(p, tamano), A);
            const long long coste = 1000LL * Solape(paso, m) + Solape(paso, d.evoFitness) + Solape(paso, d.evoGrafica);
            if (!elegido || coste < elegido->first) elegido = std::pair{coste, paso};
        }
        d.paso = elegido->second;
    }

    d.ecuacion = DentroDe(en(kDisenoEcuacion, t.ecuacion), A);
    d.grafica = DentroDe(en(kDisenoGrafica, t.grafica), A);
    QRect acerca(QPoint(0, 0), t.acercaDe);
    acerca.moveCenter(A.center());
    d.acercaDe = DentroDe(acerca, A);
    return d;
}

namespace {

QWidget* VentanaLlamada(const char* name) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String(name)) return w;
    return nullptr;
}

// The window manager's frame around a window: the window's own when it has
// one already, otherwise the largest one a shown window has (a window not
// yet shown has none yet).
QMargins Marco(QWidget* window) {
    const auto de = [](QWidget* w) {
        const QRect f = w->frameGeometry(), g = w->geometry();
        return QMargins(g.left() - f.left(), g.top() - f.top(), f.right() - g.right(), f.bottom() - g.bottom());
    };
    QMargins marco = de(window);
    if (!marco.isNull()) return marco;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!w->isVisible()) continue;
        const QMargins m = de(w);
        marco = QMargins(std::max(marco.left(), m.left()), std::max(marco.top(), m.top()),
                         std::max(marco.right(), m.right()), std::max(marco.bottom(), m.bottom()));
    }
    return marco;
}

}  // namespace

void Colocar(QWidget* window) {
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect area = screen->availableGeometry();
    const QMargins marco = Marco(window);
    const auto tamano = [&](const char* name) {
        QWidget* w = VentanaLlamada(name);
        return w ? w->size().grownBy(marco) : QSize(0, 0);
    };
    TTamanos t;
    t.principal = tamano("Ventana_ppal");
    t.evoFitness = tamano("Frm_evo_fitness");
    t.evoGrafica = tamano("Frm_evo_grafica");
    t.ecuacion = tamano("Frm_Ecuacion");
    t.grafica = tamano("Frm_Grafica");
    t.acercaDe = tamano("AboutBox");
    if (QWidget* paso = VentanaLlamada("Frm_PasoAPaso")) {
        const QVariant preferido = paso->property(kTamanoPreferido);
        t.paso = (preferido.isValid() ? preferido.toSize() : paso->size()).grownBy(marco);
        t.pasoMinimo = paso->minimumSizeHint().expandedTo(paso->minimumSize()).grownBy(marco);
    }
    const TDisposicion d = Disponer(area, t);
    const QString name = window->objectName();
    const std::pair<const char*, QRect> lugares[] = {
        {"Ventana_ppal", d.principal}, {"Frm_evo_fitness", d.evoFitness}, {"Frm_evo_grafica", d.evoGrafica},
        {"Frm_PasoAPaso", d.paso},     {"Frm_Ecuacion", d.ecuacion},      {"Frm_Grafica", d.grafica},
        {"AboutBox", d.acercaDe}};
    for (const auto& [nombre, lugar] : lugares) {
        if (name != QLatin1String(nombre)) continue;
        window->move(lugar.topLeft());
        if (window->minimumSize() != window->maximumSize()) window->resize(lugar.size().shrunkBy(marco));
        return;
    }
    window->move(DentroDe(QRect(window->pos(), window->size().grownBy(marco)), area).topLeft());
}

QFont SansFont(int pixelHeight) {
    QFont font = QApplication::font();
    font.setPixelSize(pixelHeight);
    return font;
}

QFont SerifFont(int pixelHeight) {
    QFont font;
    font.setFamilies(
        {QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif"), QStringLiteral("DejaVu Serif")});
    font.setStyleHint(QFont::Serif);
    font.setPixelSize(pixelHeight);
    return font;
}

void SetLook(QWidget* widget, const QFont& font, const QColor& colour) {
    widget->setFont(font);
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    palette.setColor(QPalette::Text, colour);
    widget->setPalette(palette);
}

}  // namespace Placement
