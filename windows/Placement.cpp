#include "windows/Placement.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QMargins>
#include <QPalette>
#include <QScreen>
#include <QTimer>
#include <QWindow>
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
QRect LabelBox(QLabel* label, const TSitio& row, int formWidth) {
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

void Situar(QWidget* form, std::initializer_list<TSitio> table) {
    for (const TSitio& row : table) {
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

void SetWindow(QWidget* form, const QString& caption, int left, int top, int clientWidth, int clientHeight) {
    form->setPalette(DesignPalette());
    form->setWindowTitle(caption);
    form->setFixedSize(clientWidth, clientHeight);
    form->move(left, top);
    ColocarAlMostrar(form);
}

// ---- Where the windows open ----

namespace {

constexpr int kHueco = 8;  // between two windows placed side by side
// The height of the step-by-step window's controls at its top, with its
// title bar: the row of buttons, the summary and the pages' tabs.
constexpr int kAltoControles = 110;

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

namespace {

// A place for a window of `size` inside the area: of the places that touch
// the area's edges or the others' edges, the one whose overlap with the
// others, each counted by its weight, is the least; of those, the one
// nearest to `cerca`.
QRect Apartado(const QRect& A, const QSize& size, const std::vector<std::pair<QRect, long long>>& otros,
               const QPoint& cerca) {
    std::vector<int> xs = {A.x(), Derecha(A) - size.width(), cerca.x()};
    std::vector<int> ys = {A.y(), Abajo(A) - size.height(), cerca.y()};
    for (const auto& [r, peso] : otros) {
        if (r.isEmpty()) continue;
        xs.insert(xs.end(), {Derecha(r) + kHueco, r.x() - kHueco - size.width(), r.x()});
        ys.insert(ys.end(), {Abajo(r) + kHueco, r.y() - kHueco - size.height(), r.y()});
    }
    std::optional<std::pair<std::pair<long long, long long>, QRect>> elegido;
    for (const int x : xs) {
        for (const int y : ys) {
            const QRect r = DentroDe(QRect(QPoint(x, y), size), A);
            long long coste = 0;
            for (const auto& [otro, peso] : otros) coste += peso * Solape(r, otro);
            const long long dx = r.x() - cerca.x(), dy = r.y() - cerca.y();
            const std::pair<long long, long long> clave{coste, dx * dx + dy * dy};
            if (!elegido || clave < elegido->first) elegido = std::pair{clave, r};
        }
    }
    return elegido->second;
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

    // The windows read beside a run's: off the main window's buttons and
    // fields above all, then off the step-by-step window's controls (along
    // its top: browsing, breeding, the speed, the pages' tabs), then off
    // the rest of it, and last off the evolution windows.
    const QPoint cerca(Derecha(d.principal) + kHueco, d.principal.y());
    const QRect controles(d.paso.topLeft(), QSize(d.paso.width(), std::min(d.paso.height(), kAltoControles)));
    std::vector<std::pair<QRect, long long>> otros = {
        {d.principal, 1'000'000'000LL}, {controles, 1'000'000LL}, {d.paso, 100}, {d.evoFitness, 1}, {d.evoGrafica, 1}};
    d.operadores = Apartado(A, t.operadores, otros, cerca);
    otros.push_back({d.operadores, 10});
    d.nota = Apartado(A, t.nota, otros, cerca);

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

constexpr char kColocada[] = "tolvane_colocada";

QMargins MarcoDe(const QWidget* w) {
    const QRect f = w->frameGeometry(), g = w->geometry();
    return QMargins(g.left() - f.left(), g.top() - f.top(), f.right() - g.right(), f.bottom() - g.bottom());
}

// The window manager's frame around a window: the window's own when it has
// one already, otherwise the largest one a shown window has (a window not
// yet shown has none yet).
QMargins Marco(QWidget* window) {
    QMargins marco = MarcoDe(window);
    if (!marco.isNull()) return marco;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!w->isVisible()) continue;
        const QMargins m = MarcoDe(w);
        marco = QMargins(std::max(marco.left(), m.left()), std::max(marco.top(), m.top()),
                         std::max(marco.right(), m.right()), std::max(marco.bottom(), m.bottom()));
    }
    return marco;
}

// Whether the window manager's frame of a shown window is known (a window
// without a window manager has none, and never gets one).
bool Enmarcada(const QWidget* window) { return window->isVisible() && !MarcoDe(window).isNull(); }

}  // namespace

bool Colocada(const QWidget* window) { return window->property(kColocada).toBool(); }

namespace {

// Colocar's work; where the window's frame is to stand (its top left), or
// where it stands when the window has no screen.
QPoint ColocarDonde(QWidget* window) {
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen) return window->frameGeometry().topLeft();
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
    t.operadores = tamano("Frm_Operadores");
    t.nota = tamano("Frm_Nota");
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
        {"AboutBox", d.acercaDe},      {"Frm_Operadores", d.operadores},  {"Frm_Nota", d.nota}};
    QRect lugar = DentroDe(QRect(window->frameGeometry().topLeft(), window->size().grownBy(marco)), area);
    bool conocida = false;
    for (const auto& [nombre, sitio] : lugares) {
        if (name != QLatin1String(nombre)) continue;
        lugar = sitio;
        conocida = true;
        break;
    }
    if (conocida && window->minimumSize() != window->maximumSize()) window->resize(lugar.size().shrunkBy(marco));
    // A framed window moves by its frame; one whose frame is not there yet
    // moves by its client area, inside the frame it is expected to get.
    if (MarcoDe(window).isNull())
        window->move(lugar.topLeft() + QPoint(marco.left(), marco.top()));
    else
        window->move(lugar.topLeft());
    return lugar.topLeft();
}

}  // namespace

void Colocar(QWidget* window) { ColocarDonde(window); }

namespace {

// Places its window when it is first shown, and again once its frame is
// known: the window manager frames a window after it is mapped, so the
// frame is watched for on the window's own events (it is mapped, moved,
// painted) and, for a window manager that sends none of them, a few times
// a second for a while.  Without a window manager no frame ever comes, and
// the watch ends.
class TAlMostrar : public QObject {
public:
    explicit TAlMostrar(QWidget* window) : QObject(window), window_(window) {
        window->installEventFilter(this);
        reloj_.setInterval(50);
        connect(&reloj_, &QTimer::timeout, this, [this] {
            if (++vueltas_ > kVueltas) return Terminar();
            Mirar();
            // Qt reads the frame again only when the window manager has
            // answered a request to move or resize the window: a window
            // framed after the last answer would otherwise never show its
            // frame.  A move by one pixel, and back at the next, gets an
            // answer; the window is placed anew as soon as the frame shows.
            QWindow* handle = window_->windowHandle();
            if (!terminada_ && !enMarco_ && vueltas_ % 4 == 0 && handle && window_->isVisible())
                handle->setPosition(handle->position() + QPoint(0, vueltas_ % 8 == 0 ? -1 : 1));
        });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != window_) return false;
        switch (event->type()) {
            case QEvent::Show:
                // Placed at its first showing, and at the next ones until
                // its frame has been seen: a window hidden before the
                // window manager framed it is placed when it comes back.
                if (!event->spontaneous() && !enMarco_) Empezar();
                break;
            case QEvent::Move:
            case QEvent::Resize:
            case QEvent::Paint:
            case QEvent::WindowActivate:
            case QEvent::ActivationChange:
                Mirar();
                break;
            case QEvent::Hide:
                // Hidden before it stood where it stays: its next showing
                // places it again, from the start.
                if (!event->spontaneous() && !terminada_) {
                    reloj_.stop();
                    enMarco_ = false;
                }
                break;
            default:
                break;
        }
        return false;
    }

private:
    static constexpr int kVueltas = 200;  // ten seconds

    void Empezar() {
        window_->setProperty(kColocada, false);
        terminada_ = false;
        vueltas_ = 0;
        Colocar(window_);
        reloj_.start();
    }

    // Once framed, the window is placed by its frame; it is where it stays
    // when the window manager has moved it there, which a busy machine may
    // take a while to do.
    void Mirar() {
        if (terminada_ || !reloj_.isActive()) return;
        if (!enMarco_) {
            if (!Enmarcada(window_)) return;
            enMarco_ = true;
            destino_ = ColocarDonde(window_);
        }
        if (window_->frameGeometry().topLeft() == destino_) Terminar();
    }

    // Where it stays, or no frame came (no window manager): the window is
    // left to its user from here on.
    void Terminar() {
        if (terminada_) return;
        terminada_ = true;
        window_->setProperty(kColocada, true);
        reloj_.stop();
    }

    QWidget* window_;
    QTimer reloj_;
    int vueltas_ = 0;
    bool terminada_ = false;
    bool enMarco_ = false;  // framed, and placed by its frame
    QPoint destino_;        // where its frame is to stand
};

}  // namespace

void ColocarAlMostrar(QWidget* window) { new TAlMostrar(window); }

QFont FuenteSans(int pixelHeight) {
    QFont font = QApplication::font();
    font.setPixelSize(pixelHeight);
    return font;
}

QFont FuenteSerif(int pixelHeight) {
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
