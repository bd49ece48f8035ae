#include "app/Main_tolvane.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryFile>
#include <QTimer>
#include <QToolButton>
#include <QXYSeries>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "windows/Handlers.h"
#include "app/Memo.h"
#include "expr/Express.h"
#include "rtl/Convert.h"
#include "rtl/Errors.h"
#include "rtl/Random.h"
#include "ga/Campos.h"
#include "ga/Traza.h"
#include "formats/GaOutput.h"
#include "windows/AcercaDeEcuacion.h"
#include "charts/ChartLook.h"
#include "windows/Ecuacion.h"
#include "windows/Evo_Fitness.h"
#include "windows/Evo_Grafica.h"
#include "windows/Curva.h"
#include "windows/Grafica.h"
#include "charts/Glyphs.h"
#include "windows/Operadores.h"
#include "windows/PasoAPaso.h"
#include "windows/Placement.h"

TVentana_ppal* Ventana_ppal = nullptr;

namespace {

template <class W>
W* Named(W* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

QLabel* NewLabel(QWidget* form, const char* name, const QString& caption) {
    return Named(new QLabel(caption, form), name);
}

QLabel* NewHeading(QWidget* form, const char* name, const QString& caption, int pixels) {
    QLabel* label = NewLabel(form, name, caption);
    Placement::SetLook(label, Placement::FuenteSans(pixels), Placement::kCaptionBlue);
    return label;
}

QLineEdit* NewEdit(QWidget* form, const char* name, const QString& text) {
    return Named(new QLineEdit(text, form), name);
}

TMemo* NewMemo(QWidget* form, const char* name) {
    TMemo* memo = Named(new TMemo(form), name);
    memo->setFont(Placement::FuenteSans(10));
    memo->document()->setDocumentMargin(2);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return memo;
}

// Return presses the focused button, as Space does.
QPushButton* NewButton(QWidget* form, const char* name, const QIcon& glyph, const QString& caption) {
    QPushButton* button = Named(new QPushButton(glyph, caption, form), name);
    button->setAutoDefault(true);
    return button;
}

}  // namespace

TVentana_ppal::TVentana_ppal(QWidget* parent) : QWidget(parent, Qt::Window) {
    using Placement::TAnchor;
    setObjectName(QStringLiteral("Ventana_ppal"));
    setFont(Placement::FuenteSans(11));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    Placement::SetWindow(this, tr("Algoritmo Genético Simple"), 27, 19, 443, 378);

    Label9 = NewHeading(this, "Label9", tr("A. G.  Simple"), 19);
    Label10 = NewHeading(this, "Label10", tr("Configuración del algoritmo"), 13);
    Label1 = NewLabel(this, "Label1", tr("Tamaño Población"));
    Label12 = NewLabel(this, "Label12", tr("(Max 100)"));
    Label2 = NewLabel(this, "Label2", tr("Tamaño cadena"));
    Label13 = NewLabel(this, "Label13", tr("(Max 10)"));
    Label5 = NewLabel(this, "Label5", tr("Pro Cruce"));
    Label6 = NewLabel(this, "Label6", tr("Pro Mut"));
    Label7 = NewLabel(this, "Label7", tr("Generaciones"));
    // The edits in tab order: population, length, probabilities, generations.
    // The run's default texts; the probabilities are put in the user's
    // notation at the first activation (the mutation's design-time text,
    // 0.0333, is never seen by a run).
    const tolvane::ga::TTextosPorDefecto& defaults = tolvane::ga::kPorDefecto;
    No_ind = NewEdit(this, "No_ind", QString::fromLatin1(defaults.TamPoblacion));
    Tam_cad = NewEdit(this, "Tam_cad", QString::fromLatin1(defaults.LongCromosoma));
    Pro_cruce = NewEdit(this, "Pro_cruce", QString::fromLatin1(defaults.ProbCruce));
    Pro_mut = NewEdit(this, "Pro_mut", QStringLiteral("0.0333"));
    Max_gen = NewEdit(this, "Max_gen", QString::fromLatin1(defaults.MaxGeneraciones));
    Label11 = NewHeading(this, "Label11", tr("Información del algoritmo"), 13);
    Label3 = NewLabel(this, "Label3", tr("Cromosomas"));
    Label14 = NewLabel(this, "Label14", tr("Decimal"));
    Label4 = NewLabel(this, "Label4", tr("Fitness"));
    Label8 = NewLabel(this, "Label8", tr("Estadística"));
    Memo1 = NewMemo(this, "Memo1");
    Memo4 = NewMemo(this, "Memo4");
    Memo2 = NewMemo(this, "Memo2");
    Memo3 = NewMemo(this, "Memo3");
    // One row per individual in the three population columns, so that
    // their rows line up: a line too long for its column (a large
    // population with values in exponent form) is not wrapped but reached
    // with a horizontal scroll bar.
    for (TMemo* column : {Memo1, Memo4, Memo2}) {
        column->setLineWrapMode(QPlainTextEdit::NoWrap);
        column->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    }
    Memo3->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo3->MaxLength = 100;
    // The captions carry their mnemonics (Alt and the underlined letter),
    // one letter per control of the window.
    Mostrar_Fitness = Named(new QCheckBox(tr("Gráfica del &Fitness"), this), "Mostrar_Fitness");
    Mostrar_Fitness->setChecked(true);
    Mostrar = Named(new QCheckBox(tr("&Gráfica de Función"), this), "Mostrar");
    Mostrar->setChecked(true);
    Escalar = Named(new QCheckBox(tr("Escalar"), this), "Escalar");
    Escalar->hide();
    Escalar->setFocusPolicy(Qt::NoFocus);
    Paso_a_paso = Named(new QCheckBox(tr("&Paso a paso"), this), "Paso_a_paso");
    Operadores = Named(new QCheckBox(tr("&Operadores"), this), "Operadores");
    A_Edit = NewEdit(this, "A_Edit", QStringLiteral("A_Edit"));
    A_Edit->hide();
    A_Edit->setFocusPolicy(Qt::NoFocus);
    B_Edit = NewEdit(this, "B_Edit", QStringLiteral("B_Edit"));
    B_Edit->hide();
    B_Edit->setFocusPolicy(Qt::NoFocus);
    Ecuacion = NewButton(this, "Ecuacion", Glyphs::Equation(), tr(" &Ecuación"));
    Inicializar = NewButton(this, "Inicializar", Glyphs::Initialise(), tr("&Inicializar"));
    Todo_boton = NewButton(this, "Todo_boton", Glyphs::Run(), tr("&Correr"));
    Todo_boton->setEnabled(false);
    Salir = NewButton(this, "Salir", Glyphs::Leave(), tr("&Salir"));
    AcercaDe = NewButton(this, "AcercaDe", Glyphs::About(), tr("&Acerca De"));
    // The run files' commands, in a menu of their own and on the keyboard
    // wherever the focus is in the window.
    Archivo = Named(new QToolButton(this), "Archivo");
    Archivo->setText(tr("A&rchivo"));
    Archivo->setPopupMode(QToolButton::InstantPopup);
    Archivo->setToolButtonStyle(Qt::ToolButtonTextOnly);
    MenuArchivo = Named(new QMenu(Archivo), "MenuArchivo");
    Archivo->setMenu(MenuArchivo);
    const auto command = [this](const char* name, const QString& caption, const QKeySequence& keys) {
        QAction* action = MenuArchivo->addAction(caption);
        action->setObjectName(QString::fromLatin1(name));
        action->setShortcut(keys);
        action->setShortcutContext(Qt::WindowShortcut);
        addAction(action);  // the shortcut works with the menu closed
        return action;
    };
    Abrir = command("Abrir", tr("&Abrir corrida..."), QKeySequence(Qt::CTRL | Qt::Key_O));
    Guardar = command("Guardar", tr("&Guardar corrida..."), QKeySequence(Qt::CTRL | Qt::Key_S));
    VerNota = command("VerNota", tr("Ver &nota"), QKeySequence(Qt::CTRL | Qt::Key_N));
    MenuArchivo->addSeparator();
    CopiarOrden = command("CopiarOrden", tr("&Copiar orden"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
    Exportar = command("Exportar", tr("&Exportar..."), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_E));
    VerNota->setEnabled(false);
    Label15 = NewLabel(this, "Label15", tr("Semi&lla"));
    Semilla = NewEdit(this, "Semilla", QString());
    Semilla->setAccessibleName(tr("Semilla"));

    // Five parameter columns, centred on 58, 160, 245, 319 and 397; four
    // result columns; five equal buttons along the bottom edge.
    Placement::Situar(this, {
                                {"Label9", 0, 3, 443, 24, TAnchor::Centre},
                                {"A_Edit", 356, 4, 80, 21},
                                {"B_Edit", 356, 27, 80, 21},
                                {"Label10", 8, 32, 200, 17, TAnchor::Left},
                                {"Label1", 6, 52, 104, 15, TAnchor::Centre},
                                {"Label12", 6, 66, 104, 15, TAnchor::Centre},
                                {"Label2", 114, 52, 92, 15, TAnchor::Centre},
                                {"Label13", 114, 66, 92, 15, TAnchor::Centre},
                                {"Label5", 210, 52, 70, 15, TAnchor::Centre},
                                {"Label6", 284, 52, 70, 15, TAnchor::Centre},
                                {"Label7", 358, 52, 79, 15, TAnchor::Centre},
                                {"No_ind", 36, 84, 44, 21},
                                {"Tam_cad", 138, 84, 44, 21},
                                {"Pro_cruce", 215, 84, 60, 21},
                                {"Pro_mut", 289, 84, 60, 21},
                                {"Max_gen", 367, 84, 60, 21},
                                {"Label11", 8, 116, 200, 17, TAnchor::Left},
                                {"Label3", 9, 136, 88, 15, TAnchor::Centre},
                                {"Label14", 101, 136, 80, 15, TAnchor::Centre},
                                {"Label4", 185, 136, 84, 15, TAnchor::Centre},
                                {"Label8", 273, 136, 160, 15, TAnchor::Centre},
                                {"Memo1", 9, 152, 88, 170},
                                {"Memo4", 101, 152, 80, 170},
                                {"Memo2", 185, 152, 84, 170},
                                {"Memo3", 273, 152, 160, 113},
                                {"Mostrar_Fitness", 275, 271, 158, 18},
                                {"Mostrar", 275, 291, 158, 18},
                                {"Escalar", 275, 311, 158, 18},
                                // Where the hidden "Escalar" stands: nothing of the design moves.
                                {"Paso_a_paso", 275, 311, 158, 18},
                                // Free beside the heading of the settings, where the hidden B_Edit
                                // stands: the choices of how the algorithm breeds.
                                {"Operadores", 339, 30, 100, 18},
                                // Free left of the title: the run files' menu.
                                {"Archivo", 6, 4, 84, 22},
                                // Free right of the heading of the run's information: the seed.
                                {"Label15", 212, 118, 64, 15, TAnchor::Right},
                                {"Semilla", 280, 114, 153, 20},
                                {"Ecuacion", 6, 338, 83, 30},
                                {"Inicializar", 93, 338, 83, 30},
                                {"Todo_boton", 180, 338, 83, 30},
                                {"Salir", 267, 338, 83, 30},
                                {"AcercaDe", 354, 338, 83, 30},
                            });

    // Each field and column is named by the label above it, for a screen
    // reader as for the eye.
    Label1->setBuddy(No_ind);
    Label2->setBuddy(Tam_cad);
    Label5->setBuddy(Pro_cruce);
    Label6->setBuddy(Pro_mut);
    Label7->setBuddy(Max_gen);
    Label3->setBuddy(Memo1);
    Label14->setBuddy(Memo4);
    Label4->setBuddy(Memo2);
    Label8->setBuddy(Memo3);
    // The seed is named by its caption too.  It and the files' menu come
    // last in the tab order, after the designed controls, whose order stays.
    Label15->setBuddy(Semilla);

    // The expression component with its stored settings, in their order.
    Express1 = new TExpress(this);
    Express1->setObjectName(QStringLiteral("Express1"));
    Express1->setProperty("Expression", QStringLiteral("x"));
    Express1->setProperty("VariableList", QStringLiteral("x"));
    Express1->setProperty("ParameterList", QStringLiteral("abcdef"));
    Express1->setProperty("SyntaxText", TExpress::DefaultSyntaxText());
    Express1->setProperty("Version", QStringLiteral("2.0 July 98"));

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(500);

    connect(Ecuacion, &QPushButton::clicked, this, Handler(this, &TVentana_ppal::EcuacionClick));
    connect(Inicializar, &QPushButton::clicked, this, Handler(this, &TVentana_ppal::InicializarClick));
    connect(Todo_boton, &QPushButton::clicked, this, Handler(this, &TVentana_ppal::Todo_botonClick));
    connect(Salir, &QPushButton::clicked, this, Handler(this, &TVentana_ppal::SalirClick));
    connect(AcercaDe, &QPushButton::clicked, this, Handler(this, &TVentana_ppal::AcercaDeClick));
    connect(Timer1, &QTimer::timeout, this, Handler(this, &TVentana_ppal::Timer1Timer));
    // Toggled, not clicked: a screen reader's Toggle action, the keyboard
    // and the pointer all change the state, and only the state counts.
    connect(Paso_a_paso, &QCheckBox::toggled, this, Handler(this, &TVentana_ppal::Paso_a_pasoClick));
    connect(Operadores, &QCheckBox::toggled, this, Handler(this, &TVentana_ppal::OperadoresClick));
    connect(Abrir, &QAction::triggered, this, Handler(this, &TVentana_ppal::AbrirClick));
    connect(Guardar, &QAction::triggered, this, Handler(this, &TVentana_ppal::GuardarClick));
    connect(VerNota, &QAction::triggered, this, Handler(this, &TVentana_ppal::VerNotaClick));
    connect(CopiarOrden, &QAction::triggered, this, Handler(this, &TVentana_ppal::CopiarOrdenClick));
    connect(Exportar, &QAction::triggered, this, Handler(this, &TVentana_ppal::ExportarClick));

    AlgoritmoGenetico.Entorno = &entorno_;
    // The window adds to the core's run the formula typed in the equation
    // window, compiled at "Inicializar", at "Correr" and whenever something
    // else took its place, and the parents' best drawn on the curve.
    tolvane::ga::TGanchos ganchos;
    ganchos.Compilar = [this] { AsignarFormula(); };
    ganchos.AntesDelPaso = [this] { RecuperarFormula(); };
    ganchos.ConPadres = [this] {
        if (Mostrar->isChecked()) GraficarFuncion();
    };
    corrida_ = std::make_unique<tolvane::ga::TCorrida>(AlgoritmoGenetico, std::move(ganchos));
}

TVentana_ppal::~TVentana_ppal() {
    if (AlgoritmoGenetico.Entorno == &entorno_) AlgoritmoGenetico.Entorno = nullptr;
}

bool TVentana_ppal::event(QEvent* event) {
    const bool result = QWidget::event(event);
    if (event->type() == QEvent::WindowActivate) RunHandler([this] { FormActivate(); });
    return result;
}

void TVentana_ppal::closeEvent(QCloseEvent* event) {
    // Closing the main window ends the program at once, whatever other
    // window is open and whether or not a run is going on.
    event->accept();
    QCoreApplication::exit(0);
}

void TVentana_ppal::SalirClick() { close(); }

void TVentana_ppal::EcuacionClick() { Frm_Ecuacion->exec(); }

void TVentana_ppal::FormActivate() {
    // The probabilities in the user's notation, set at the first activation
    // only: later activations (back from the equation window, the About box
    // or a chart) must not replace what the user has typed since.
    if (activated_) return;
    activated_ = true;
    const char separator = tolvane::DecimalSeparator();
    if (separator != '.' && separator != ',') return;
    const tolvane::ga::TTextosPorDefecto& defaults = tolvane::ga::kPorDefecto;
    Pro_cruce->setText(QString::fromStdString(tolvane::ga::ConSeparador(defaults.ProbCruce, separator)));
    Pro_mut->setText(QString::fromStdString(tolvane::ga::ConSeparador(defaults.ProbMutacion, separator)));
}

void TVentana_ppal::AcercaDeClick() { AboutBox->exec(); }

void TVentana_ppal::Paso_a_pasoClick() {
    if (!Frm_PasoAPaso) return;
    if (Paso_a_paso->isChecked()) {
        Frm_PasoAPaso->show();
        Frm_PasoAPaso->raise();
    } else {
        Frm_PasoAPaso->hide();
    }
}

void TVentana_ppal::OperadoresClick() {
    if (!Frm_Operadores) return;
    if (Operadores->isChecked()) {
        Frm_Operadores->show();
        Frm_Operadores->raise();
    } else {
        Frm_Operadores->hide();
    }
}

void TVentana_ppal::ConectarOperadores(TFrm_Operadores* ventana) {
    // "Escalado lineal" there is "Escalar" here: either one changes both.
    connect(ventana->Escalado, &QCheckBox::toggled, Escalar, &QCheckBox::setChecked);
    connect(Escalar, &QCheckBox::toggled, ventana->Escalado, &QCheckBox::setChecked);
    ventana->Escalado->setChecked(Escalar->isChecked());
    connect(ventana, &TFrm_Operadores::Cerrada, Operadores, [this] { Operadores->setChecked(false); });
}

// The choices in force for the next generation: those of the window
// "Operadores", scaling as "Escalar" says.
void TVentana_ppal::TomarOperadores(std::int32_t poblacion) {
    // The window's fields hold no elitism or tournament the population
    // cannot take: what they show is what breeds.
    if (Frm_Operadores) Frm_Operadores->LimitarA(poblacion);
    corrida_->Operadores = OperadoresElegidos();
}

void TVentana_ppal::ConectarPasoAPaso(TFrm_PasoAPaso* ventana) {
    // "Siguiente generación": exactly one generation, the run paused first.
    ventana->Criar = [this] {
        Timer1->stop();
        Timer1Timer();
    };
    ventana->DibujarCurva = [this](QXYSeries* series) {
        PlotFunction(series, *Express1, Frm_Ecuacion->XMinConfirmado(), Frm_Ecuacion->XMaxConfirmado());
    };
    connect(ventana, &TFrm_PasoAPaso::IntervaloCambiado, Timer1, [this](int ms) { Timer1->setInterval(ms); });
    connect(ventana, &TFrm_PasoAPaso::Cerrada, Paso_a_paso, [this] { Paso_a_paso->setChecked(false); });
    ventana->PermitirCriar(Todo_boton->isEnabled());
}

// ---- Genetic algorithm ----
//
// The population, its parameters and its statistics live in the core's
// object, under the unit's names; the methods below hand them to the core's
// operators in the order a run calls them.

tolvane::ga::TGenetico AlgoritmoGenetico;

namespace {

std::string Text(const QLineEdit* edit) { return edit->text().toStdString(); }

// A field's caption in the program's language (the captions are the
// window's own texts).
QString Caption(const char* field) { return QCoreApplication::translate("TVentana_ppal", field); }

// The core's texts of a refusal in the window's language.
std::string Traducir(const char* texto) { return QCoreApplication::translate("TVentana_ppal", texto).toStdString(); }

// The field's text through `read`.  An error of the reading (a text that
// does not convert, or a number beyond the field's type) names the field
// by its caption, as the equation window's bound messages do.
template <class F>
auto Read(const char* caption, const QLineEdit* edit, F read) -> decltype(read(std::string())) {
    try {
        return read(Text(edit));
    } catch (const tolvane::EConvertError& error) {
        throw tolvane::EConvertError(Caption(caption).toStdString() + ": " + error.Message());
    } catch (const tolvane::EMathError& error) {
        throw tolvane::EMathError(Caption(caption).toStdString() + ": " + error.Message());
    }
}

std::int32_t ReadInteger(const char* caption, const QLineEdit* edit) {
    return Read(caption, edit, tolvane::ga::LeerEntero);
}

float ReadSingle(const char* caption, const QLineEdit* edit) {
    return Read(caption, edit, tolvane::ga::LeerProbabilidad);
}

// A whole number outside the field's range is refused, naming the field and
// quoting its text.
[[noreturn]] void RefuseSize(const char* field, tolvane::ga::TRango range, const QLineEdit* edit) {
    throw tolvane::Exception(tolvane::ga::FueraDeRango(Caption(field).toStdString(), std::to_string(range.Menor),
                                                       std::to_string(range.Mayor), edit->text().toStdString(),
                                                       Traducir));
}

void CheckSize(const char* field, std::int32_t value, tolvane::ga::TRango range, const QLineEdit* edit) {
    if (!range.Contiene(value)) RefuseSize(field, range, edit);
}

// A probability outside 0 .. 1 is refused, naming the field and quoting
// its text.  A text that does not convert, or does not fit a single, is
// left to LeerParametros, which reports it where it reads the field.
void CheckProbability(const char* field, const QLineEdit* edit) {
    if (!tolvane::ga::ProbabilidadFueraDeRango(Text(edit))) return;
    throw tolvane::Exception(
        tolvane::ga::ProbabilidadFuera(Caption(field).toStdString(), edit->text().toStdString(), Traducir));
}

}  // namespace

// The interval as last confirmed in the equation window.
tolvane::ga::TIntervalo TVentana_ppal::TEntorno::Intervalo() {
    auto bound = [](const QString& text) { return tolvane::ga::LeerCota(text.toStdString()); };
    const long double xmin = bound(Frm_Ecuacion->XMinConfirmado());
    const long double xmax = bound(Frm_Ecuacion->XMaxConfirmado());
    return {xmin, xmax};
}

long double TVentana_ppal::TEntorno::Funcion(double x) { return window_.Express1->TheFunction(x, 0, 0); }

void TVentana_ppal::TEntorno::CoeficientesNuevos(double a, double b) {
    window_.A_Edit->setText(QString::fromStdString(tolvane::FormatGeneral(a)));
    window_.B_Edit->setText(QString::fromStdString(tolvane::FormatGeneral(b)));
}

// Express1's formula, when it holds one compiled that depends on x alone.
const std::string* TVentana_ppal::TEntorno::Clave() {
    const tolvane::TCompiledExpr* compiled = window_.Express1->Compiled();
    if (!compiled || !compiled->First || window_.Express1->CompileError() || tolvane::DrawsRandomNumbers(*compiled))
        return nullptr;
    return &compiled->ExprText;
}

std::int32_t TVentana_ppal::Timer1Tag() const { return corrida_->Contador(); }

// Redraws the curve window: the function over the interval (negative values
// at 0) and the best of the parents on it.
void TVentana_ppal::GraficarFuncion() {
    Frm_evo_grafica->FastLineSeries1->clear();
    Frm_evo_grafica->Series3->clear();
    AsignarFormula();
    PlotFunction(Frm_evo_grafica->FastLineSeries1, *Express1, Frm_Ecuacion->XMinConfirmado(),
                 Frm_Ecuacion->XMaxConfirmado());
    ChartLook::AddXY(Frm_evo_grafica->Series3, AlgoritmoGenetico.MejorX, AlgoritmoGenetico.Maximo);
}

// The coefficients also go to A_Edit and B_Edit (through the environment).
void TVentana_ppal::Prescale() { AlgoritmoGenetico.Prescale(); }

// ---- Run control ----

// The formula as last confirmed in the equation window, cut to 255
// characters, into Express1.
void TVentana_ppal::AsignarFormula() { ::AsignarFormula(*Express1, Frm_Ecuacion->FormulaConfirmada()); }

// "Graficar" in the equation window, and a "Regresar" refused there for a
// bound, hand Express1 the formula as typed.  Only then is the confirmed
// one assigned again: a formula with rn or rm reseeds the generator at
// each compilation, and a run without such a detour compiles as often as
// it always did.
void TVentana_ppal::RecuperarFormula() {
    const QString confirmada =
        QString::fromLatin1(Frm_Ecuacion->FormulaConfirmada().left(tolvane::kMaxFormulaLength).toLatin1());
    if (!Express1->Compiled() || Express1->Expression() != confirmada) AsignarFormula();
}

tolvane::ga::TAjustes TVentana_ppal::LeerParametros() const {
    // Each value is in force once it is read, as in a handler that stops
    // where it fails: a field that does not convert leaves the
    // probabilities read before it in the run.
    tolvane::ga::TAjustes ajustes;
    int leidas = 0;
    try {
        ajustes.ProbCruce = ReadSingle("Pro Cruce", Pro_cruce);
        ++leidas;
        ajustes.ProbMutacion = ReadSingle("Pro Mut", Pro_mut);
        ++leidas;
        ajustes.MaxGeneraciones = ReadInteger("Generaciones", Max_gen);
    } catch (...) {
        if (leidas > 0)
            corrida_->Probabilidades(ajustes.ProbCruce,
                                     leidas > 1 ? ajustes.ProbMutacion : AlgoritmoGenetico.ProbMutacion);
        throw;
    }
    return ajustes;
}

std::optional<std::uint64_t> TVentana_ppal::LeerSemilla() const {
    // Decimal digits, blanks around them allowed, as tolvane-ga's --seed.
    const QString text = Semilla->text().trimmed();
    if (text.isEmpty()) return std::nullopt;
    bool digits = true;
    for (const QChar c : text) digits = digits && c >= QLatin1Char('0') && c <= QLatin1Char('9');
    bool ok = false;
    const qulonglong value = text.toULongLong(&ok);
    if (!digits || !ok) {
        throw tolvane::Exception(tolvane::ga::FueraDeRango(Caption("Semilla").toStdString(), "0",
                                                           std::to_string(std::numeric_limits<std::uint64_t>::max()),
                                                           Semilla->text().toStdString(), Traducir));
    }
    return static_cast<std::uint64_t>(value);
}

tolvane::ga::TAjustes TVentana_ppal::LeerCampos(std::optional<std::uint64_t>& semilla, bool enVigor) const {
    // In the order "Inicializar" reads them, with its messages.
    tolvane::ga::TAjustes ajustes;
    ajustes.TamPoblacion = ReadInteger("Tamaño Población", No_ind);
    CheckSize("Tamaño Población", ajustes.TamPoblacion, tolvane::ga::kRangoPoblacion, No_ind);
    ajustes.LongCromosoma = ReadInteger("Tamaño cadena", Tam_cad);
    CheckSize("Tamaño cadena", ajustes.LongCromosoma, tolvane::ga::kRangoLongitud, Tam_cad);
    // A tournament's K runs from 2 to the population size: one individual
    // has none, here as in tolvane-ga and in a run file.
    if (OperadoresElegidos().Seleccion == tolvane::ga::TSeleccion::Torneo &&
        ajustes.TamPoblacion < tolvane::ga::kTorneoMin)
        throw tolvane::Exception(tr("Un torneo necesita una población de al menos %1; %2 es %3.  Elija otra "
                                    "selección en «Operadores».")
                                     .arg(tolvane::ga::kTorneoMin)
                                     .arg(Caption("Tamaño Población"))
                                     .arg(ajustes.TamPoblacion)
                                     .toStdString());
    CheckProbability("Pro Cruce", Pro_cruce);
    CheckProbability("Pro Mut", Pro_mut);
    if (tolvane::ga::EnteroFueraDeRango(Text(Max_gen), tolvane::ga::kRangoGeneraciones))
        RefuseSize("Generaciones", tolvane::ga::kRangoGeneraciones, Max_gen);
    semilla = LeerSemilla();
    tolvane::ga::TAjustes valores;
    if (enVigor) {
        valores = LeerParametros();
    } else {
        valores.ProbCruce = ReadSingle("Pro Cruce", Pro_cruce);
        valores.ProbMutacion = ReadSingle("Pro Mut", Pro_mut);
        valores.MaxGeneraciones = ReadInteger("Generaciones", Max_gen);
    }
    ajustes.ProbCruce = valores.ProbCruce;
    ajustes.ProbMutacion = valores.ProbMutacion;
    ajustes.MaxGeneraciones = valores.MaxGeneraciones;
    ajustes.Operadores = OperadoresElegidos();
    return ajustes;
}

tolvane::ga::TOperadores TVentana_ppal::OperadoresElegidos() const {
    tolvane::ga::TOperadores op = Frm_Operadores ? Frm_Operadores->Operadores() : tolvane::ga::TOperadores{};
    op.Escalado = Escalar->isChecked();
    return op;
}

void TVentana_ppal::ComprobarParametros() {
    CheckProbability("Pro Cruce", Pro_cruce);
    CheckProbability("Pro Mut", Pro_mut);
    // A text that does not convert is left to LeerParametros, which reports
    // it where it reads the field.
    if (tolvane::ga::EnteroFueraDeRango(Text(Max_gen), tolvane::ga::kRangoGeneraciones))
        RefuseSize("Generaciones", tolvane::ga::kRangoGeneraciones, Max_gen);
}

void TVentana_ppal::InicializarClick() {
    // The arrays hold 100 individuals of 10 genes, and crossing needs two
    // genes: other sizes are refused before anything changes, and so are
    // probabilities outside 0 .. 1 and numbers of generations a run could
    // not end after.
    std::optional<std::uint64_t> semilla;
    tolvane::ga::TAjustes ajustes = LeerCampos(semilla, true);
    TomarOperadores(ajustes.TamPoblacion);
    // With a seed, the run is tolvane-ga's run with --seed; without one, it
    // goes on from the generator as the previous run left it, and the
    // state it starts from is kept for "Copiar orden" (--state).
    if (semilla) tolvane::RandSeed(*semilla);
    TRegistro registro;
    registro.Orden.seed = semilla;
    const tolvane::TRandomState estado = tolvane::SaveRandom();
    for (std::size_t w = 0; w < 4; ++w) registro.Orden.state[w] = estado.words[w];
    try {
        corrida_->Inicializar(ajustes);
    } catch (...) {
        // A population that could not be scored (a value beyond the double
        // range) is no run: nothing of the previous one stays on screen,
        // and there is nothing to run.
        if (corrida_->PoblacionEmpezada()) AbandonarCorrida();
        throw;
    }
    // The run as it started: its settings, and its tables to come.
    registro.Hay = true;
    registro.Sortea = Express1->Compiled() && tolvane::DrawsRandomNumbers(*Express1->Compiled());
    registro.Formula = Frm_Ecuacion->FormulaConfirmada();
    registro.XMin = Frm_Ecuacion->XMinConfirmado();
    registro.XMax = Frm_Ecuacion->XMaxConfirmado();
    registro.Orden.formula = registro.Formula.toStdString();
    registro.Orden.min = tolvane::ga::LeerCota(registro.XMin.toStdString());
    registro.Orden.max = tolvane::ga::LeerCota(registro.XMax.toStdString());
    ajustes.Operadores = corrida_->Operadores;
    registro.Orden.settings = ajustes;
    registro.Individuos = std::make_shared<QTemporaryFile>();
    if (!registro.Individuos->open()) registro.Perdidos = true;
    registro_ = std::move(registro);
    Frm_evo_fitness->Series1->clear();
    Frm_evo_fitness->Series2->clear();
    Frm_evo_grafica->FastLineSeries1->clear();
    Frm_evo_grafica->Series3->clear();
    if (Frm_PasoAPaso) Frm_PasoAPaso->NuevaCorrida();
    Timer1->start();
    Todo_boton->setEnabled(true);
    if (Frm_PasoAPaso) Frm_PasoAPaso->PermitirCriar(true);
}

void TVentana_ppal::AbandonarCorrida() {
    registro_ = TRegistro{};
    Timer1->stop();
    corrida_->Abandonar();
    for (TMemo* memo : {Memo1, Memo4, Memo2, Memo3}) memo->clear();
    Frm_evo_fitness->Series1->clear();
    Frm_evo_fitness->Series2->clear();
    Frm_evo_grafica->FastLineSeries1->clear();
    Frm_evo_grafica->Series3->clear();
    Todo_boton->setEnabled(false);
    if (Frm_PasoAPaso) {
        Frm_PasoAPaso->NuevaCorrida();
        Frm_PasoAPaso->PermitirCriar(false);
    }
}

void TVentana_ppal::Todo_botonClick() {
    ComprobarParametros();
    const tolvane::ga::TAjustes ajustes = LeerParametros();
    corrida_->Correr(ajustes);
    // The run's probabilities from here on: the same as it started with, or
    // (before its first generation) its own; the number of generations
    // only says where the run stops.
    if (registro_.Hay) {
        tolvane::ga::TAjustes& orden = registro_.Orden.settings;
        if (ajustes.ProbCruce != orden.ProbCruce || ajustes.ProbMutacion != orden.ProbMutacion) {
            if (registro_.Generaciones > 0) registro_.Cambiada = true;
            orden.ProbCruce = ajustes.ProbCruce;
            orden.ProbMutacion = ajustes.ProbMutacion;
        }
        orden.MaxGeneraciones = ajustes.MaxGeneraciones;
    }
    Frm_evo_fitness->setVisible(Mostrar_Fitness->isChecked());
    if (Mostrar_Fitness->isChecked()) Frm_evo_fitness->raise();
    Frm_evo_grafica->setVisible(Mostrar->isChecked());
    if (Mostrar->isChecked()) Frm_evo_grafica->raise();
    if (Timer1->isActive())
        Timer1->stop();
    else
        Timer1->start();
}

// One generation per tick, through the run, with the formula and the
// interval as last confirmed in the equation window.  A step that fails
// stops the timer before the error is reported, so that it is reported once
// and not at every tick.  When it fails on the run's first generation, the
// columns still show the run before it: the run is given up, as an
// "Inicializar" that fails is, so that nothing of the old one stays on
// screen to be run on.  A later generation that fails leaves the run as its
// last good generation shows it, to go on once the cause is mended.
void TVentana_ppal::Timer1Timer() {
    const bool primera = corrida_->Contador() == 0;
    // How the generation is made is recorded for the step-by-step window;
    // the recording draws no random number.
    tolvane::ga::TTrazaGeneracion traza;
    struct TGrabacion {
        explicit TGrabacion(tolvane::ga::TTrazaGeneracion* t) { AlgoritmoGenetico.Traza = t; }
        ~TGrabacion() { AlgoritmoGenetico.Traza = nullptr; }
    };
    try {
        TomarOperadores(AlgoritmoGenetico.TamPoblacion);
        VigilarCorrida();
        {
            const TGrabacion grabacion(&traza);
            corrida_->Siguiente();
        }
        RegistrarGeneracion();
        if (Mostrar_Fitness->isChecked()) {
            ChartLook::AddXY(
                {{Frm_evo_fitness->Series1, static_cast<double>(Timer1Tag()), AlgoritmoGenetico.Maximo},
                 {Frm_evo_fitness->Series2, static_cast<double>(Timer1Tag()), AlgoritmoGenetico.Promedio}});
        }
        if (corrida_->Pausa()) Timer1->stop();
        MostrarGeneracion();
        if (Frm_PasoAPaso) Frm_PasoAPaso->AgregarGeneracion(traza);
    } catch (...) {
        Timer1->stop();
        if (primera) AbandonarCorrida();
        throw;
    }
}

void TVentana_ppal::VigilarCorrida() {
    if (!registro_.Hay) return;
    // The coding takes effect at "Inicializar" only: a change of it is no
    // change of this run.
    tolvane::ga::TOperadores ahora = corrida_->Operadores;
    tolvane::ga::TOperadores& antes = registro_.Orden.settings.Operadores;
    ahora.Codificacion = antes.Codificacion;
    const bool otros = ahora != antes || Frm_Ecuacion->FormulaConfirmada() != registro_.Formula ||
                       Frm_Ecuacion->XMinConfirmado() != registro_.XMin ||
                       Frm_Ecuacion->XMaxConfirmado() != registro_.XMax;
    if (!otros) return;
    // Before the first generation, a choice changed is the run's own; the
    // formula and the interval already scored its population.
    if (registro_.Generaciones == 0 && Frm_Ecuacion->FormulaConfirmada() == registro_.Formula &&
        Frm_Ecuacion->XMinConfirmado() == registro_.XMin && Frm_Ecuacion->XMaxConfirmado() == registro_.XMax) {
        antes = ahora;
    } else {
        registro_.Cambiada = true;
    }
}

void TVentana_ppal::RegistrarGeneracion() {
    if (!registro_.Hay) return;
    ++registro_.Generaciones;
    const std::int64_t generacion = Timer1Tag();
    registro_.Estadisticas +=
        tolvane::formats::StatsRow(',', 1, generacion, tolvane::formats::StatsOf(AlgoritmoGenetico));
    if (registro_.Perdidos) return;
    const std::string filas = tolvane::formats::IndividualRows(',', 1, generacion, AlgoritmoGenetico);
    if (registro_.Individuos->write(filas.data(), static_cast<qint64>(filas.size())) !=
        static_cast<qint64>(filas.size()))
        registro_.Perdidos = true;
}

void TVentana_ppal::MostrarGeneracion() {
    const tolvane::ga::TColumnas columnas = tolvane::ga::Columnas(AlgoritmoGenetico);
    auto lines = [](const std::vector<std::string>& texts) {
        QStringList list;
        for (const std::string& text : texts) list << QString::fromStdString(text);
        return list.join('\n');
    };
    Memo1->setPlainText(lines(columnas.Cromosomas));
    Memo2->setPlainText(lines(columnas.Fitness));
    Memo4->setPlainText(lines(columnas.Decimal));
    const std::array<std::string, 4> valores = tolvane::ga::ValoresEstadisticos(AlgoritmoGenetico);
    Memo3->setPlainText(QStringList{
        tr("Máximo = ") + QString::fromStdString(valores[0]),
        tr("Promedio = ") + QString::fromStdString(valores[1]),
        tr("Mínimo = ") + QString::fromStdString(valores[2]),
        tr("Suma Fitness = ") + QString::fromStdString(valores[3]),
    }
                            .join('\n'));
}
