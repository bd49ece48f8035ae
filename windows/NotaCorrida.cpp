/*
 * Builds one reusable, non-modal window with a file name above a read-only note; each call to
 * Mostrar replaces both texts and brings the window forward.
 */
#include "windows/NotaCorrida.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "charts/Glyphs.h"
#include "windows/Placement.h"

TFrm_Nota* Frm_Nota = nullptr;

TFrm_Nota::TFrm_Nota(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Frm_Nota"));
    setWindowTitle(tr("Nota de la corrida"));
    setFont(Placement::FuenteSans(11));
    setPalette(Placement::DesignPalette());
    setModal(false);

    auto* layout = new QVBoxLayout(this);
    Archivo = new QLabel(this);
    Archivo->setObjectName(QStringLiteral("Archivo"));
    // Plain text keeps a file name that contains markup characters from being read as HTML.
    Archivo->setTextFormat(Qt::PlainText);
    layout->addWidget(Archivo);
    Texto = new QPlainTextEdit(this);
    Texto->setObjectName(QStringLiteral("Texto"));
    Texto->setReadOnly(true);
    // Read with the keyboard too: the cursor moves through the text.
    Texto->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    Texto->setAccessibleName(tr("Nota de la corrida"));
    Texto->setFont(Placement::FuenteSans(12));
    layout->addWidget(Texto, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    Cerrar = new QPushButton(tr("&Cerrar"), this);
    Cerrar->setObjectName(QStringLiteral("Cerrar"));
    buttons->addWidget(Cerrar);
    layout->addLayout(buttons);
    // accept() hides the dialog without destroying it, so a later Mostrar can show it again.
    connect(Cerrar, &QPushButton::clicked, this, &QDialog::accept);
    resize(480, 360);
    // The first time beside the main window, so that both can be read, and
    // off the other windows of a run.
    if (parent == nullptr) Placement::ColocarAlMostrar(this);
}

void TFrm_Nota::Mostrar(const QString& archivo, const QString& nota) {
    Archivo->setText(archivo);
    Archivo->setAccessibleName(archivo);
    Texto->setPlainText(nota);
    // show() does nothing for a window already open, so raising and activating it is what brings
    // it out from behind the others.
    show();
    raise();
    activateWindow();
}
