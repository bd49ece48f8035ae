/*
 * Builds a small fixed-layout dialog that shows an icon, a product name, a version and a short
 * description in a sunken panel above an OK button. The constructor creates and places everything
 * once; each later show only moves the window. Qt's parent ownership frees the widgets with the
 * dialog.
 */
#include "windows/AcercaDeEcuacion.h"

#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>

#include "charts/Glyphs.h"
#include "windows/Placement.h"

// Null until assigned from outside the class: the constructor does not set it.
TAboutBox* AboutBox = nullptr;

TAboutBox::TAboutBox(QWidget* parent) : QDialog(parent) {
    using Placement::TAnchor;
    setObjectName(QStringLiteral("AboutBox"));
    setFont(Placement::FuenteSans(11));
    Placement::SetWindow(this, tr("Acerca De"), 0, 0, 285, 212);

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameStyle(QFrame::Box | QFrame::Sunken);  // a groove: lowered outside, raised inside
    Panel1->setLineWidth(1);
    Panel1->setMidLineWidth(0);
    Panel1->setGeometry(11, 8, 264, 164);

    ProgramIcon = new QLabel(Panel1);
    ProgramIcon->setObjectName(QStringLiteral("ProgramIcon"));
    ProgramIcon->setPixmap(Glyphs::ProgramPixmap(32));
    // Stretches the pixmap to the label's box, 35 by 38 below, without keeping its proportions.
    ProgramIcon->setScaledContents(true);

    ProductName = new QLabel(QStringLiteral("Tolvane"), Panel1);
    ProductName->setObjectName(QStringLiteral("ProductName"));
    Placement::SetLook(ProductName, Placement::FuenteSans(13), Placement::kCaptionBlue);

    Version = new QLabel(tr("Version beta"), Panel1);
    Version->setObjectName(QStringLiteral("Version"));

    Comments = new QLabel(tr("Un algoritmo genético simple que busca\n"
                             "el máximo de una función de x:\n"
                             "selección por ruleta, cruce en un punto\n"
                             "y mutación de bits."),
                          Panel1);
    Comments->setObjectName(QStringLiteral("Comments"));
    Comments->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    // These strings repeat the object names set above, so change both together.
    Placement::Situar(Panel1, {
                                  {"ProgramIcon", 17, 14, 35, 38},
                                  {"ProductName", 85, 10, 165, 31, TAnchor::Left},
                                  {"Version", 85, 49, 59, 13, TAnchor::Left},
                                  {"Comments", 27, 76, 223, 70, TAnchor::Left},
                              });

    OKButton = new QPushButton(QStringLiteral("&OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    // Centred under the panel: 105 + 75 = 180, leaving 105 of the 285 width on the right.
    OKButton->setGeometry(105, 180, 75, 25);
    OKButton->setDefault(true);
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
}

// Spontaneous shows come from the window system, such as restoring a minimized window, and leave
// the dialog where the user put it.
void TAboutBox::showEvent(QShowEvent* event) {
    // Centred on the screen each time it is shown.
    if (!event->spontaneous()) {
        if (QScreen* screen = QGuiApplication::primaryScreen()) {
            // The frame rectangle is used because move() places a window by its frame's corner,
            // title bar included.
            QRect frame = frameGeometry();
            frame.moveCenter(screen->availableGeometry().center());
            move(frame.topLeft());
        }
    }
    QDialog::showEvent(event);
}
