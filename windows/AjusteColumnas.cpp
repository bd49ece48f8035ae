#include "windows/AjusteColumnas.h"

#include <QAbstractItemDelegate>
#include <QFontMetrics>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionHeader>
#include <QTableView>
#include <algorithm>
#include <numeric>

namespace AjusteColumnas {

namespace {

// A title is laid out as the style draws it, wrapped at its spaces.
constexpr int kFormato = Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap;
// More lines than any title has words.
constexpr int kSinLimite = 64;

}  // namespace

TEncabezado::TEncabezado(QTableView* table) : QHeaderView(Qt::Horizontal, table), tabla_(table) {
    // The style draws a title with the section's alignment as its flags:
    // with word wrap among them, a long title takes several lines instead
    // of being cut at both ends.  The text itself stays whole, as a
    // screen reader reads it.
    setDefaultAlignment(Qt::Alignment(Qt::AlignCenter | Qt::TextWordWrap));
    setTextElideMode(Qt::ElideNone);
    table->setHorizontalHeader(this);
}

int TEncabezado::MargenTitulo() const {
    if (margen_ >= 0 && font() == fuenteTitulos_) return margen_;
    QStyleOptionHeader option;
    initStyleOption(&option);
    option.rect = QRect(0, 0, 1000, 100);
    return 1000 - style()->subElementRect(QStyle::SE_HeaderLabel, &option, this).width();
}

int TEncabezado::AnchoTitulo(int column, int lineas) const {
    if (!(font() == fuenteTitulos_) || margen_ < 0) {
        titulos_.clear();
        margen_ = -1;
        margen_ = MargenTitulo();
        fuenteTitulos_ = font();
    }
    if (titulos_.size() != static_cast<std::size_t>(count())) titulos_.assign(static_cast<std::size_t>(count()), {});
    TTitulo& titulo = titulos_[static_cast<std::size_t>(column)];
    const QString texto = model() ? model()->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString() : QString();
    if (titulo.anchos.empty() || titulo.texto != texto) {
        titulo.texto = texto;
        titulo.anchos.clear();
        const int palabras = std::max<qsizetype>(1, texto.split(QLatin1Char(' '), Qt::SkipEmptyParts).size());
        for (int k = 1; k <= palabras; ++k) titulo.anchos.push_back(MedirTitulo(column, k));
    }
    return titulo.anchos[static_cast<std::size_t>(std::clamp(lineas, 1, static_cast<int>(titulo.anchos.size())) - 1)];
}

int TEncabezado::Lineas(int column, int ancho) const {
    const QString title = model() ? model()->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString() : QString();
    const int label = ancho - MargenTitulo();
    if (title.isEmpty()) return 1;
    if (label <= 0) return -1;
    const QFontMetrics metrics = fontMetrics();
    const QRect needed = metrics.boundingRect(QRect(0, 0, label, 100000), kFormato, title);
    if (needed.width() > label) return -1;  // a word wider than the section
    return 1 + std::max(0, qRound(static_cast<double>(needed.height() - metrics.height()) / metrics.lineSpacing()));
}

int TEncabezado::MedirTitulo(int column, int lineas) const {
    const QString title = model() ? model()->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString() : QString();
    const int margen = MargenTitulo();
    const QStringList words = title.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (words.isEmpty()) return margen;
    // A line holds a run of the title's words: the narrowest section is as
    // wide as one such run.
    std::vector<int> candidatos;
    const QFontMetrics metrics = fontMetrics();
    for (qsizetype i = 0; i < words.size(); ++i)
        for (qsizetype j = i; j < words.size(); ++j)
            candidatos.push_back(metrics.horizontalAdvance(words.mid(i, j - i + 1).join(QLatin1Char(' '))) + margen);
    std::sort(candidatos.begin(), candidatos.end());
    for (const int ancho : candidatos)
        for (int holgura = 0; holgura <= 2; ++holgura) {
            const int n = Lineas(column, ancho + holgura);
            if (n > 0 && n <= lineas) return ancho + holgura;
        }
    return candidatos.back() + 2;
}

int TEncabezado::AnchoCeldas(int column) const {
    QAbstractItemModel* m = tabla_->model();
    const int grid = tabla_->showGrid() ? 1 : 0;
    std::vector<int> filas;
    if (FilasAnchas) {
        filas = FilasAnchas(column);
    } else {
        filas.resize(static_cast<std::size_t>(m->rowCount()));
        std::iota(filas.begin(), filas.end(), 0);
    }
    QStyleOptionViewItem negrita;
    if (Negrita) {
        // As the view lays a cell out, in the bold of the highlighted rows.
        negrita.initFrom(tabla_);
        negrita.font = tabla_->font();
        negrita.font.setBold(true);
        negrita.fontMetrics = QFontMetrics(negrita.font);
        negrita.widget = tabla_;
        negrita.locale = tabla_->locale();
        negrita.textElideMode = tabla_->textElideMode();
        negrita.displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
        negrita.decorationSize = tabla_->iconSize();
    }
    int ancho = 0;
    for (const int row : filas) {
        if (row < 0 || row >= m->rowCount()) continue;
        const QModelIndex index = m->index(row, column);
        const int celda = Negrita ? tabla_->itemDelegateForIndex(index)->sizeHint(negrita, index).width()
                                  : tabla_->sizeHintForIndex(index).width();
        // A cell is painted inside its column less the grid's line: a column
        // just as wide as its text would elide it ("14.00...") or wrap it.
        ancho = std::max(ancho, celda + grid);
    }
    return ancho;
}

void TEncabezado::Ajustar(bool todo) { Repartir(todo ? TModo::DesdeCero : TModo::SiNoCabe); }

void TEncabezado::Repartir(TModo modo) {
    QAbstractItemModel* m = tabla_->model();
    if (!m) return;
    const int n = m->columnCount();
    if (n == 0) return;
    std::vector<int> minimo(static_cast<std::size_t>(n));
    for (int c = 0; c < n; ++c)
        minimo[static_cast<std::size_t>(c)] = std::max(AnchoCeldas(c), AnchoTitulo(c, kSinLimite));
    // Unless the table starts afresh, a column stays as wide as the widest
    // text it has held: fitted to each generation's texts alone, it would
    // shrink to this one's and grow again at the next, and the table shift
    // at every generation.
    if (modo == TModo::DesdeCero || maximos_.size() != minimo.size()) maximos_.assign(minimo.size(), 0);
    for (std::size_t i = 0; i < minimo.size(); ++i) minimo[i] = maximos_[i] = std::max(minimo[i], maximos_[i]);
    const int suma = std::accumulate(minimo.begin(), minimo.end(), 0);
    // The table is at least as wide as its columns at their narrowest, with
    // room for its frame and a vertical scroll bar: the page, and the
    // window, then lay it out with that room.
    // The window grows no wider than its screen for it, though: on a
    // screen too small for every column, the table scrolls sideways.
    int tabla = suma + 2 * tabla_->frameWidth() + tabla_->verticalScrollBar()->sizeHint().width();
    if (const QScreen* screen = tabla_->screen()) {
        const int resto = tabla_->window()->frameGeometry().width() - tabla_->width();
        tabla = std::min(tabla, std::max(0, screen->availableGeometry().width() - resto));
    }
    // Whether every column is as wide as its texts, and the table as wide
    // as its columns; and the widths kept: a column's own where it is wider
    // than its texts (the last stretches to the table's edge).
    bool caben = true;
    std::vector<int> guardados(static_cast<std::size_t>(n));
    for (int c = 0; c < n; ++c) {
        const auto i = static_cast<std::size_t>(c);
        guardados[i] = c + 1 < n ? std::max(sectionSize(c), minimo[i]) : minimo[i];
        caben = caben && sectionSize(c) >= minimo[i];
    }
    // A generation asks for a wider table only when its columns need one:
    // asking lays the window out again.
    const int pedida = std::accumulate(guardados.begin(), guardados.end(), 0);
    caben = caben && (tabla <= tabla_->minimumWidth() || pedida <= tabla_->viewport()->width());
    if (modo == TModo::SiNoCabe && caben) return;
    if (modo == TModo::SiNoCabe ? tabla > tabla_->minimumWidth() && pedida > tabla_->viewport()->width()
                                : tabla != tabla_->minimumWidth())
        tabla_->setMinimumWidth(tabla);
    // Unless the table starts afresh, a column keeps its width while the
    // table has room for it.
    const int vista = tabla_->viewport()->width();
    std::vector<int> anchos = minimo;
    if (modo != TModo::DesdeCero && std::accumulate(guardados.begin(), guardados.end(), 0) <= vista) anchos = guardados;
    // The width left unwraps the titles: all of them to one line fewer, as
    // long as there is room, so that the header is as low as it can be.
    int sobra = vista - std::accumulate(anchos.begin(), anchos.end(), 0);
    int lineas = 1;
    for (int c = 0; c < n; ++c) lineas = std::max(lineas, Lineas(c, anchos[static_cast<std::size_t>(c)]));
    while (lineas > 1) {
        std::vector<int> nuevos = anchos;
        int coste = 0;
        for (int c = 0; c < n; ++c) {
            auto& ancho = nuevos[static_cast<std::size_t>(c)];
            ancho = std::max(ancho, AnchoTitulo(c, lineas - 1));
            coste += ancho - anchos[static_cast<std::size_t>(c)];
        }
        if (coste > sobra) break;
        anchos = std::move(nuevos);
        sobra -= coste;
        --lineas;
    }
    for (int c = 0; c < n; ++c)
        if (anchos[static_cast<std::size_t>(c)] != sectionSize(c))
            resizeSection(c, anchos[static_cast<std::size_t>(c)]);
}

QSize TEncabezado::sizeHint() const {
    QSize size = QHeaderView::sizeHint();
    std::vector<int> secciones(static_cast<std::size_t>(count()));
    for (int i = 0; i < count(); ++i) secciones[static_cast<std::size_t>(i)] = sectionSize(i);
    if (alto_ < 0 || secciones != secciones_ || !(font() == fuente_)) {
        int lineas = 1;
        for (int i = 0; i < count(); ++i) lineas = std::max(lineas, Lineas(i, sectionSize(i)));
        QStyleOptionHeader option;
        initStyleOption(&option);
        option.text = QStringLiteral("X");
        const int una = style()->sizeFromContents(QStyle::CT_HeaderSection, &option, QSize(), this).height();
        alto_ = una + (lineas - 1) * fontMetrics().lineSpacing();
        secciones_ = std::move(secciones);
        fuente_ = font();
    }
    size.setHeight(std::max(size.height(), alto_));
    return size;
}

void TEncabezado::resizeEvent(QResizeEvent* event) {
    QHeaderView::resizeEvent(event);
    // A table given other room fits its columns to it.
    if (event->size().width() != event->oldSize().width() && tabla_->isVisible()) Repartir(TModo::Conservando);
}

}  // namespace AjusteColumnas
