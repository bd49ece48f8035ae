#include "windows/Ecuacion.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QShowEvent>
#include <exception>
#include <string>

#include "expr/Express.h"
#include "ga/Campos.h"
#include "rtl/Convert.h"
#include "rtl/Errors.h"
#include "windows/Ayuda.h"
#include "windows/Curva.h"
#include "charts/Glyphs.h"
#include "windows/Grafica.h"
#include "windows/Handlers.h"
#include "windows/Placement.h"

TFrm_Ecuacion* Frm_Ecuacion = nullptr;

namespace {

QLabel* NewLabel(QWidget* form, const char* name, const QString& caption, int pixels, const QColor& colour) {
    auto* label = new QLabel(caption, form);
    label->setObjectName(QString::fromLatin1(name));
    Placement::SetLook(label, Placement::FuenteSerif(pixels), colour);
    return label;
}

QLineEdit* NewEdit(QWidget* form, const char* name, const QString& text) {
    auto* edit = new QLineEdit(text, form);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setFont(Placement::FuenteSerif(19));
    return edit;
}

}  // namespace

TFrm_Ecuacion::TFrm_Ecuacion(QWidget* parent) : QDialog(parent) {
    using Placement::kCaptionBlue;
    using Placement::kCaptionRed;
    using Placement::TAnchor;
    setObjectName(QStringLiteral("Frm_Ecuacion"));
    setFont(Placement::FuenteSans(11));
    Placement::SetWindow(this, tr("Ecuacion a Trabajar"), 112, 94, 526, 157);

    Label2 = NewLabel(this, "Label2", tr("Defina la Ecuación a Optimizar"), 19, kCaptionBlue);
    Label1 = NewLabel(this, "Label1", tr("Ecuación a Trabajar"), 19, kCaptionRed);
    Label4 = NewLabel(this, "Label4", tr("Límites"), 19, kCaptionRed);
    Label3 = NewLabel(this, "Label3", QStringLiteral("X'"), 16, kCaptionBlue);
    Label6 = NewLabel(this, "Label6", tr("X Min"), 16, kCaptionBlue);
    Label5 = NewLabel(this, "Label5", tr("X Max"), 16, kCaptionBlue);
    Ecuacion_edit = NewEdit(this, "Ecuacion_edit", QString::fromLatin1(tolvane::ga::kPorDefecto.Formula));
    X_min = NewEdit(this, "X_min", QString::fromLatin1(tolvane::ga::kPorDefecto.XMin));
    X_max = NewEdit(this, "X_max", QString::fromLatin1(tolvane::ga::kPorDefecto.XMax));
    Salir = new QPushButton(Glyphs::Back(), tr("&Regresar"), this);
    Salir->setObjectName(QStringLiteral("Salir"));
    Graficar = new QPushButton(Glyphs::Plot(), tr("&Graficar"), this);
    Graficar->setObjectName(QStringLiteral("Graficar"));
    // Enter anywhere in the window means "Regresar", except on a focused
    // "Graficar", which it presses as Space does; Escape cancels, like the
    // close box (reject()).
    Salir->setDefault(true);
    Graficar->setAutoDefault(true);

    Placement::Situar(this, {
                                {"Label2", 148, 4, 230, 21, TAnchor::Centre},
                                {"Label1", 51, 31, 149, 21, TAnchor::Centre},
                                {"Label4", 370, 31, 56, 21, TAnchor::Centre},
                                {"Label3", 20, 66, 14, 19, TAnchor::Right},
                                {"Ecuacion_edit", 40, 61, 186, 29},
                                {"Label6", 253, 71, 39, 19, TAnchor::Right},
                                {"X_min", 298, 61, 66, 29},
                                {"Label5", 373, 71, 43, 19, TAnchor::Right},
                                {"X_max", 422, 61, 66, 29},
                                {"Salir", 163, 106, 85, 30},
                                {"Graficar", 279, 106, 85, 30},
                            });

    // The fields are named by their labels.
    Label1->setBuddy(Ecuacion_edit);
    Label6->setBuddy(X_min);
    Label5->setBuddy(X_max);

    // Tab order: "Regresar", the formula, X Min, X Max, "Graficar".
    setTabOrder(Salir, Ecuacion_edit);
    setTabOrder(Ecuacion_edit, X_min);
    setTabOrder(X_min, X_max);
    setTabOrder(X_max, Graficar);
    Salir->setFocus();

    connect(Ecuacion_edit, &QLineEdit::textChanged, this, Handler(this, &TFrm_Ecuacion::Ecuacion_editChange));
    connect(Salir, &QPushButton::clicked, this, Handler(this, &TFrm_Ecuacion::SalirClick));
    connect(Graficar, &QPushButton::clicked, this, Handler(this, &TFrm_Ecuacion::GraficarClick));
    // F1: the formula language's help, wherever the focus is in the window.
    connect(new QShortcut(QKeySequence::HelpContents, this), &QShortcut::activated, this,
            [this] { RunHandler([this] { MostrarAyuda(*Express1, this); }); });
}

namespace {

// A bound must read as a number in the user's notation, within the range of
// the doubles the chromosomes are decoded into; the message names the field
// and quotes its text.  A number beyond that range is refused as inf and
// nan are: none of them is a floating-point value the run can use.
void CheckBound(const char* field, const QLineEdit* edit) {
    const std::string text = edit->text().toStdString();
    try {
        (void)tolvane::ga::LeerCota(text);
    } catch (const tolvane::EConvertError& error) {
        throw tolvane::EConvertError(std::string(field) + ": " + error.Message());
    } catch (const tolvane::EMathError&) {
        throw tolvane::EConvertError(std::string(field) + ": '" + text + "' is not a valid floating point value");
    }
}

}  // namespace

void TFrm_Ecuacion::Ecuacion_editChange() {
    QString text = Ecuacion_edit->text();
    bool blanked = false;
    for (QChar& c : text) {
        if (tolvane::ShownAsBlank(c.unicode())) {
            c = QLatin1Char(' ');
            blanked = true;
        }
    }
    if (!blanked) return;
    // One character for one: the cursor stays where it was.
    const int cursor = Ecuacion_edit->cursorPosition();
    const bool modified = Ecuacion_edit->isModified();
    Ecuacion_edit->setText(text);
    Ecuacion_edit->setCursorPosition(cursor);
    Ecuacion_edit->setModified(modified);
}

void TFrm_Ecuacion::SalirClick() {
    handedOver_ = true;
    AsignarFormula(*Express1, Ecuacion_edit->text());
    CheckBound("X Min", X_min);
    CheckBound("X Max", X_max);
    formulaAtOpening_ = Ecuacion_edit->text();
    xMinAtOpening_ = X_min->text();
    xMaxAtOpening_ = X_max->text();
    accept();
}

// While the window is open, what it opened with; otherwise the fields,
// which Escape and the close box have put back.
QString TFrm_Ecuacion::FormulaConfirmada() const { return isVisible() ? formulaAtOpening_ : Ecuacion_edit->text(); }
QString TFrm_Ecuacion::XMinConfirmado() const { return isVisible() ? xMinAtOpening_ : X_min->text(); }
QString TFrm_Ecuacion::XMaxConfirmado() const { return isVisible() ? xMaxAtOpening_ : X_max->text(); }

void TFrm_Ecuacion::showEvent(QShowEvent* event) {
    if (!event->spontaneous()) {
        formulaAtOpening_ = Ecuacion_edit->text();
        xMinAtOpening_ = X_min->text();
        xMaxAtOpening_ = X_max->text();
        expressionAtOpening_ = Express1->Expression();
        handedOver_ = false;
    }
    QDialog::showEvent(event);
}

void TFrm_Ecuacion::reject() {
    if (isVisible()) {  // shown, so the texts at the opening are kept
        Ecuacion_edit->setText(formulaAtOpening_);
        X_min->setText(xMinAtOpening_);
        X_max->setText(xMaxAtOpening_);
        // A "Regresar" that was then refused for a bound has already handed
        // its formula to the expression component: give the component back
        // the formula it held at the opening, which a run's next tick
        // evaluates.  If that one was refused back then, it is refused
        // again and the component again holds no formula, as it did.
        if (handedOver_) {
            try {
                Express1->SetExpression(expressionAtOpening_);
            } catch (const std::exception&) {}
        }
    }
    QDialog::reject();
}

void TFrm_Ecuacion::GraficarClick() { Frm_Grafica->exec(); }
