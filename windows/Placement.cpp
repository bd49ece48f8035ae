#include "windows/Placement.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QPalette>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <cstdlib>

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
            std::fprintf(stderr, "Placement: no control named %s in %s\n", row.name,
                         qPrintable(form->objectName()));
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
    QPalette palette(Qt::black, background, background.lighter(150), dark, mid, Qt::black, Qt::white,
                     Qt::white, background);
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

void SetWindow(QWidget* form, const QString& caption, int left, int top, int clientWidth,
               int clientHeight) {
    form->setPalette(DesignPalette());
    form->setWindowTitle(caption);
    form->setFixedSize(clientWidth, clientHeight);
    form->move(left, top);
}

QFont SansFont(int pixelHeight) {
    QFont font = QApplication::font();
    font.setPixelSize(pixelHeight);
    return font;
}

QFont SerifFont(int pixelHeight) {
    QFont font;
    font.setFamilies({QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif"),
                      QStringLiteral("DejaVu Serif")});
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
