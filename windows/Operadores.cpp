/*
 * Holds the genetic operators' settings in a window of controls and converts them to and from a
 * TOperadores value. The controls are the only store: Operadores reads them afresh and Establecer
 * writes them. A change in a control runs Actualizar, which enables the fields the selection uses,
 * rewrites the description and emits Cambiados, so listeners are expected to call Operadores for
 * the new values.
 */
#include "windows/Operadores.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>

#include "ga/Genetico.h"
#include "windows/Placement.h"

TFrm_Operadores* Frm_Operadores = nullptr;

namespace {

using tolvane::ga::TCodificacion;
using tolvane::ga::TRecombinacion;
using tolvane::ga::TSeleccion;

// A control with its caption: the label is its buddy, which is how a screen
// reader learns a combo box's name (its own name is its current text), and
// the accessible name says the same for the rest.
template <class W>
W* Captioned(QFormLayout* form, W* widget, const char* name, const QString& caption) {
    widget->setObjectName(QString::fromLatin1(name));
    auto* label = new QLabel(caption);
    label->setBuddy(widget);
    // QString::remove edits the string in place, so it works on a copy: "&Presión" stays on the
    // label as a shortcut, and "Presión" becomes the accessible name.
    QString plain = caption;
    widget->setAccessibleName(plain.remove(QLatin1Char('&')));
    form->addRow(label, widget);
    return widget;
}

}  // namespace

TFrm_Operadores::TFrm_Operadores(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("Frm_Operadores"));
    setWindowTitle(tr("Operadores"));
    setFont(Placement::FuenteSans(11));
    setPalette(Placement::DesignPalette());

    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    layout->addLayout(form);

    Seleccion = Captioned(form, new QComboBox, "Seleccion", tr("&Selección"));
    // The order of the items must follow the order of TSeleccion, since Operadores casts the index
    // to the enum and Establecer casts it back. The same holds for the recombination and coding
    // boxes below.
    Seleccion->addItems({tr("Ruleta"), tr("Muestreo universal"), tr("Torneo"), tr("Rango lineal")});
    TamTorneo = Captioned(form, new QSpinBox, "TamTorneo", tr("&Tamaño del torneo"));
    TamTorneo->setRange(tolvane::ga::kTorneoMin, tolvane::ga::kMaxPoblacion);
    TamTorneo->setValue(2);
    Presion = Captioned(form, new QDoubleSpinBox, "Presion", tr("&Presión"));
    Presion->setRange(tolvane::ga::kPresionMin, tolvane::ga::kPresionMax);
    // The box rounds to two decimals, so a pressure set through Establecer comes back from
    // Operadores at that precision.
    Presion->setDecimals(2);
    Presion->setSingleStep(0.1);
    Presion->setValue(1.5);
    Elite = Captioned(form, new QSpinBox, "Elite", tr("É&lite"));
    Elite->setRange(0, tolvane::ga::kMaxPoblacion - 1);
    Recombinacion = Captioned(form, new QComboBox, "Recombinacion", tr("&Recombinación"));
    Recombinacion->addItems({tr("Un punto"), tr("Dos puntos"), tr("Uniforme")});
    Codificacion = Captioned(form, new QComboBox, "Codificacion", tr("&Codificación"));
    Codificacion->addItems({tr("Binaria"), tr("Gray")});
    Escalado = new QCheckBox(tr("&Escalado lineal"));
    Escalado->setObjectName(QStringLiteral("Escalado"));
    form->addRow(Escalado);

    Descripcion = new QLabel;
    Descripcion->setObjectName(QStringLiteral("Descripcion"));
    Descripcion->setWordWrap(true);
    Descripcion->setMinimumWidth(320);
    Descripcion->setAccessibleName(tr("Qué hace la selección"));
    layout->addWidget(Descripcion);
    auto* nota =
        new QLabel(tr("Los cambios se aplican desde la próxima generación; la codificación, "
                      "al pulsar Inicializar."));
    nota->setObjectName(QStringLiteral("Nota"));
    nota->setWordWrap(true);
    layout->addWidget(nota);

    // Connected only after the defaults are set and Descripcion exists, because Actualizar reads
    // every control and writes to that label. The explicit call below then brings the window in
    // line with the defaults.
    for (QComboBox* combo : {Seleccion, Recombinacion, Codificacion})
        connect(combo, &QComboBox::currentIndexChanged, this, &TFrm_Operadores::Actualizar);
    for (QSpinBox* spin : {TamTorneo, Elite})
        connect(spin, &QSpinBox::valueChanged, this, &TFrm_Operadores::Actualizar);
    connect(Presion, &QDoubleSpinBox::valueChanged, this, &TFrm_Operadores::Actualizar);
    connect(Escalado, &QCheckBox::toggled, this, &TFrm_Operadores::Actualizar);
    Actualizar();
    // First shown beside the main window, off the other windows of a run.
    adjustSize();
    Placement::ColocarAlMostrar(this);
}

tolvane::ga::TOperadores TFrm_Operadores::Operadores() const {
    tolvane::ga::TOperadores op;
    // A combo box with nothing selected has index -1; it is read as the first choice instead of
    // being cast to a value outside the enum.
    op.Seleccion = static_cast<TSeleccion>(std::max(Seleccion->currentIndex(), 0));
    op.TamTorneo = TamTorneo->value();
    op.Presion = Presion->value();
    op.Elite = Elite->value();
    op.Recombinacion = static_cast<TRecombinacion>(std::max(Recombinacion->currentIndex(), 0));
    op.Codificacion = static_cast<TCodificacion>(std::max(Codificacion->currentIndex(), 0));
    op.Escalado = Escalado->isChecked();
    return op;
}

// Each setter that changes a value runs Actualizar at once, so Cambiados may be emitted several
// times, and until the last one Operadores returns a mixture of old and new choices. Values
// outside a spin box's current range are clamped, so a limit set by LimitarA for a smaller
// population must be widened before this call.
void TFrm_Operadores::Establecer(const tolvane::ga::TOperadores& op) {
    Seleccion->setCurrentIndex(static_cast<int>(op.Seleccion));
    TamTorneo->setValue(op.TamTorneo);
    Presion->setValue(op.Presion);
    Elite->setValue(op.Elite);
    Recombinacion->setCurrentIndex(static_cast<int>(op.Recombinacion));
    Codificacion->setCurrentIndex(static_cast<int>(op.Codificacion));
    Escalado->setChecked(op.Escalado);
}

void TFrm_Operadores::LimitarA(std::int32_t poblacion) {
    // A size below 1 leaves the limits as they are.
    if (poblacion < 1) return;
    // For a population of 30 the elite may reach 29, which leaves at least one place to breed.
    // Lowering a maximum below the current value clamps that value, and so emits Cambiados.
    Elite->setMaximum(std::min(poblacion - 1, tolvane::ga::kMaxPoblacion - 1));
    // A population of 1 would give a maximum under the minimum, so the tournament's limit stops at
    // kTorneoMin.
    TamTorneo->setMaximum(std::max(std::min(poblacion, tolvane::ga::kMaxPoblacion), tolvane::ga::kTorneoMin));
}

QString TFrm_Operadores::Describir(const tolvane::ga::TOperadores& op) {
    switch (op.Seleccion) {
        case TSeleccion::Ruleta:
            return tr(
                "Ruleta: cada padre sale de un giro de la ruleta, en la que cada individuo ocupa una parte "
                "proporcional a su fitness.");
        case TSeleccion::Universal:
            return tr(
                "Muestreo universal: un solo giro con tantos punteros, igual de separados, como padres hacen "
                "falta; cada individuo recibe sus copias esperadas redondeadas hacia abajo o hacia arriba.");
        case TSeleccion::Torneo:
            return tr("Torneo: se sortean %1 participantes (pueden repetirse) y gana el de mayor fitness; cuanto "
                      "mayor el torneo, más presión de selección.")
                .arg(op.TamTorneo);
        case TSeleccion::Rango:
            // The two expected counts add up to 2: a pressure of 1.5 reads as 1.5 copies for the
            // best and 0.5 for the worst.
            return tr("Rango lineal: se ordena la población por fitness; el mejor espera %1 copias y el peor %2, "
                      "sin importar por cuánto es mejor.")
                .arg(QLocale().toString(op.Presion, 'g', 3), QLocale().toString(2 - op.Presion, 'g', 3));
    }
    return {};
}

// Disabled fields keep their values, and Operadores still returns them, so switching the selection
// back restores the earlier tournament size or pressure.
void TFrm_Operadores::Actualizar() {
    const tolvane::ga::TOperadores op = Operadores();
    TamTorneo->setEnabled(op.Seleccion == TSeleccion::Torneo);
    Presion->setEnabled(op.Seleccion == TSeleccion::Rango);
    Descripcion->setText(Describir(op));
    emit Cambiados();
}

// Closing only hides the window; Cerrada lets its owner follow the change, for example to update a
// menu mark.
void TFrm_Operadores::closeEvent(QCloseEvent* event) {
    event->accept();
    emit Cerrada();
}
