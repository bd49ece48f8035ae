#include "expr/Syndlg.h"

#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollBar>
#include <QWindow>
#include <algorithm>
#include <QListWidget>
#include <QPushButton>

TSyntaxDialog::TSyntaxDialog(QWidget* parent) : QDialog(parent) {
    setObjectName("SyntaxDialog");
    setWindowTitle("Expression Syntax");
    setFixedSize(620, 440);
    QFont font("Arial");
    font.setPixelSize(15);
    font.setBold(true);
    setFont(font);

    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName("ListBox1");
    ListBox1->setGeometry(2, 2, 610, 367);
    QFont fixed("Fixedsys");
    fixed.setStyleHint(QFont::TypeWriter);
    fixed.setPixelSize(13);
    ListBox1->setFont(fixed);
    ListBox1->setUniformItemSizes(true);
    ListBox1->setStyleSheet("QListWidget::item { height: 20px; }");

    BitBtn1 = new QPushButton("OK", this);
    BitBtn1->setObjectName("BitBtn1");
    BitBtn1->setGeometry(257, 373, 92, 33);
    BitBtn1->setDefault(true);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
}

namespace {

constexpr int kItemHeight = 20;  // the list box's item height
constexpr int kListLeft = 2, kListWidth = 610, kListHeight = 367;
constexpr int kButtonLeft = 257, kButtonGap = 4, kButtonWidth = 92, kButtonHeight = 33;
constexpr int kMinWidth = 620, kBottomMargin = 34;

}  // namespace

void TSyntaxDialog::ShowLines(const QStringList& lines, QWidget* over) {
    ListBox1->clear();
    ListBox1->addItems(lines);

    // As wide as the longest line (with room for the scroll bar) but no
    // wider than the screen, never narrower than the dialog's own width; as
    // tall as the lines, up to the list box's own height.  Beyond either,
    // the list scrolls.
    QScreen* screen = over ? over->screen() : QGuiApplication::primaryScreen();
    const QFontMetrics metrics(ListBox1->font());
    int textWidth = 0;
    for (const QString& line : lines) textWidth = std::max(textWidth, metrics.horizontalAdvance(line));
    // The list sizes every item like its first: all of them as wide as the
    // longest line, so that none is cut short.
    for (int i = 0; i < ListBox1->count(); ++i) ListBox1->item(i)->setSizeHint(QSize(textWidth + 8, kItemHeight));
    const int frame = 2 * ListBox1->frameWidth();
    const int scrollBar = ListBox1->verticalScrollBar()->sizeHint().width();
    const int margins = 2 * kListLeft + 6;
    const int wholeLines = textWidth + frame + scrollBar + 12;  // every line read whole
    int listWidth = std::max(kListWidth, wholeLines);
    if (screen)
        listWidth = std::max(kListWidth, std::min(listWidth, screen->availableGeometry().width() - margins - 16));
    // A line wider than the list brings the horizontal scroll bar, which
    // takes its height from the lines.
    const bool cut = wholeLines > listWidth;
    const int hScroll = cut ? ListBox1->horizontalScrollBar()->sizeHint().height() : 0;
    const int listHeight = std::clamp(static_cast<int>(lines.size()) * kItemHeight + frame + hScroll,
                                      kItemHeight + frame + hScroll, kListHeight);
    const int width = std::max(kMinWidth, listWidth + margins);
    ListBox1->setGeometry(kListLeft, kListLeft, listWidth, listHeight);
    BitBtn1->setGeometry(kButtonLeft + (width - kMinWidth) / 2, kListLeft + listHeight + kButtonGap, kButtonWidth,
                         kButtonHeight);
    setFixedSize(width, kListLeft + listHeight + kButtonGap + kButtonHeight + kBottomMargin);
    ListBox1->setCurrentRow(-1);
    ListBox1->scrollToTop();

    // Above the window that asked, centred on its screen.
    if (over && over->window()->windowHandle()) {
        winId();
        windowHandle()->setTransientParent(over->window()->windowHandle());
    }
    if (screen) move(screen->availableGeometry().center() - rect().center());
    BitBtn1->setFocus();
    exec();
}
