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

void SetWindow(QWidget* form, const QString& caption, int left, int top, int clientWidth,
               int clientHeight) {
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
