// The step-by-step window's layout devices: notes that remember their
// heights, layouts that let a generation's texts pass without laying the
// window out again, and charts whose fixed lines keep their pictures.
// They keep a shown generation cheap (bench/bench_tick).
#pragma once

#include <QLabel>
#include <QString>
#include <initializer_list>
#include <utility>
#include <vector>

class QChartView;
class QWidget;

namespace AcomodoPaso {

// A note of the window: a label that remembers its height at the widths
// it was last asked about, written without kerning (see TNota in the
// source); word-wrapped, its text selectable.
QLabel* NuevaNota(const QString& text, QWidget* parent);

// Writes a note that changes at every generation.  Its height only grows:
// a note one line shorter than the last would make the charts and tables
// below it grow, and the window be laid out and painted again whole.
void Escribir(QLabel* label, const QString& text);

// Writing a generation's texts into the window needs no new layout of it
// when every widget written to asks for the room it had: laying the window
// out again measures every note anew and repaints whatever it moves, and
// that was a large part of what a generation shown cost.  While a
// TSinReacomodo lives, the window's layouts let the widgets' changes pass
// unheard; when it ends, each widget that asks for other room than before
// is heard as it would have been.
class TSinReacomodo {
public:
    explicit TSinReacomodo(std::initializer_list<QWidget*> widgets) {
        for (QWidget* w : widgets) antes_.push_back({w, Lugar(w)});
        ++activos_;
    }
    ~TSinReacomodo();
    TSinReacomodo(const TSinReacomodo&) = delete;
    TSinReacomodo& operator=(const TSinReacomodo&) = delete;

    // Whether one lives: the layouts then let their widgets' changes pass.
    static bool Activo() { return activos_ > 0; }

private:
    // What a layout asks of the widget, where it is laid out now: a
    // wrapped note the height for its width (at least its minimum height),
    // any other widget its size hints.  A widget out of view is always
    // heard: its page is laid out when shown.
    struct TLugar {
        bool visible = false;
        QSize hint, minimo;
        int alto = 0;
        bool operator==(const TLugar& o) const {
            return visible && o.visible && hint == o.hint && minimo == o.minimo && alto == o.alto;
        }
    };
    static TLugar Lugar(QWidget* w);
    std::vector<std::pair<QWidget*, TLugar>> antes_;
    static int activos_;  // of the whole window: its layouts are nested
};

// A layout of the window, deaf to its widgets' changes while a
// TSinReacomodo lives.
template <class TLayout>
class TCapa : public TLayout {
public:
    using TLayout::TLayout;
    void invalidate() override {
        if (!TSinReacomodo::Activo()) TLayout::invalidate();
    }
};

// The chart's low lines (its horizontal grid lines and its ticks, which
// stay put while the points move) keep their picture between repaints:
// redrawn only when they move, as when an axis is fitted again, instead of
// at every generation.  Only those: the painter copies a picture of more
// than a few dozen rows by handing it to other threads and waiting for
// them, which costs more than drawing a vertical grid line; and the picture
// of a box (the backgrounds) costs more to copy than the box to fill.
// Items the chart adds later are taken in the next time.  The chart's
// items are walked as its tree holds them (the scene's list of its items
// is sorted first, at a cost).
void GuardarFijos(QChartView* chart);

// The axes' lines, ticks and grid lines one pixel wide drawn with pens of
// no width, the painter's hairlines, which it draws pixel for pixel as it
// draws lines one pixel wide: the scene asks a line item for its bounds
// whenever it paints, and a line with a pen of some width answers by
// outlining itself.
void LineasFinas(QChartView* chart);

}  // namespace AcomodoPaso
