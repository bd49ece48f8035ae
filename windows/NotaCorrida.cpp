/*
 * Shows a run file's note in a small non-modal dialog that is reused for each note. Mostrar
 * replaces both texts and brings the window forward; its show() leads to showEvent, which picks a
 * position the first time only and later leaves the window where the user put it.
 */
#include "windows/NotaCorrida.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QVBoxLayout>
#include <algorithm>

#include "charts/Glyphs.h"
#include "windows/Placement.h"

TFrm_Nota* Frm_Nota = nullptr;

TFrm_Nota::TFrm_Nota(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Frm_Nota"));
    setWindowTitle(tr("Nota de la corrida"));
    setFont(Placement::SansFont(11));
    setPalette(Placement::DesignPalette());
    setModal(false);

    auto* layout = new QVBoxLayout(this);
    Archivo = new QLabel(this);
    Archivo->setObjectName(QStringLiteral("Archivo"));
    Archivo->setTextFormat(Qt::PlainText);
    layout->addWidget(Archivo);
    Texto = new QPlainTextEdit(this);
    Texto->setObjectName(QStringLiteral("Texto"));
    Texto->setReadOnly(true);
    // Read with the keyboard too: the cursor moves through the text.
    Texto->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    Texto->setAccessibleName(tr("Nota de la corrida"));
    Texto->setFont(Placement::SansFont(12));
    layout->addWidget(Texto, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    Cerrar = new QPushButton(tr("&Cerrar"), this);
    Cerrar->setObjectName(QStringLiteral("Cerrar"));
    buttons->addWidget(Cerrar);
    layout->addLayout(buttons);
    connect(Cerrar, &QPushButton::clicked, this, &QDialog::accept);
    resize(480, 360);
}

// show() does nothing for a window that is already visible, so raise() and activateWindow() are
// what bring an open note to the front.
void TFrm_Nota::Mostrar(const QString& archivo, const QString& nota) {
    Archivo->setText(archivo);
    Archivo->setAccessibleName(archivo);
    Texto->setPlainText(nota);
    show();
    raise();
    activateWindow();
}

void TFrm_Nota::showEvent(QShowEvent* event) {
    // The first time beside the main window, so that both can be read.
    if (!placed_ && parentWidget() == nullptr) {
        // Set before the search, so a later show does not move the window even if no visible main
        // window was found this time.
        placed_ = true;
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (top->objectName() == QLatin1String("Ventana_ppal") && top->isVisible()) {
                // Within the screen, over the main window if it must.
                const QRect screen = top->screen()->availableGeometry();
                QPoint at = top->frameGeometry().topRight() + QPoint(8, 0);
                // With a screen from 0 to 1919 and a width of 480, a wanted x of 1508 becomes
                // 1439. The outer max wins when the window is wider than the screen, keeping its
                // left edge visible.
                at.setX(std::max(screen.left(), std::min(at.x(), screen.right() - width())));
                at.setY(std::max(screen.top(), std::min(at.y(), screen.bottom() - height())));
                move(at);
                break;
            }
        }
    }
    // The base class comes last: QDialog centres a dialog that has not been moved, and the move()
    // above prevents that.
    QDialog::showEvent(event);
}
