#include "app/Main_tolvane.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "app/Application.h"
#include "app/Memo.h"
#include "expr/Express.h"
#include "rtl/Convert.h"
#include "windows/AcercaDeEcuacion.h"
#include "windows/Ecuacion.h"
#include "windows/Glyphs.h"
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
    Placement::SetLook(label, Placement::SansFont(pixels), Qt::blue);
    return label;
}

QLineEdit* NewEdit(QWidget* form, const char* name, const QString& text) {
    return Named(new QLineEdit(text, form), name);
}

TMemo* NewMemo(QWidget* form, const char* name) {
    TMemo* memo = Named(new TMemo(form), name);
    memo->setFont(Placement::SansFont(10));
    memo->document()->setDocumentMargin(2);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return memo;
}

QPushButton* NewButton(QWidget* form, const char* name, const QIcon& glyph, const QString& caption) {
    QPushButton* button = Named(new QPushButton(glyph, caption, form), name);
    button->setAutoDefault(false);
    return button;
}

}  // namespace

TVentana_ppal::TVentana_ppal(QWidget* parent) : QWidget(parent, Qt::Window) {
    using Placement::TAnchor;
    setObjectName(QStringLiteral("Ventana_ppal"));
    setFont(Placement::SansFont(11));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    Placement::SetWindow(this, QStringLiteral("Algoritmo Genético Simple"), 27, 19, 443, 378);

    Label9 = NewHeading(this, "Label9", QStringLiteral("A. G.  Simple"), 19);
    Label10 = NewHeading(this, "Label10", QStringLiteral("Configuración del algoritmo"), 13);
    Label1 = NewLabel(this, "Label1", QStringLiteral("Tamaño Población"));
    Label12 = NewLabel(this, "Label12", QStringLiteral("(Max 100)"));
    Label2 = NewLabel(this, "Label2", QStringLiteral("Tamaño cadena"));
    Label13 = NewLabel(this, "Label13", QStringLiteral("(Max 10)"));
    Label5 = NewLabel(this, "Label5", QStringLiteral("Pro Cruce"));
    Label6 = NewLabel(this, "Label6", QStringLiteral("Pro Mut"));
    Label7 = NewLabel(this, "Label7", QStringLiteral("Generaciones"));
    // The edits in tab order: population, length, probabilities, generations.
    No_ind = NewEdit(this, "No_ind", QStringLiteral("6"));
    Tam_cad = NewEdit(this, "Tam_cad", QStringLiteral("4"));
    Pro_cruce = NewEdit(this, "Pro_cruce", QStringLiteral("0.6"));
    Pro_mut = NewEdit(this, "Pro_mut", QStringLiteral("0.0333"));
    Max_gen = NewEdit(this, "Max_gen", QStringLiteral("10"));
    Label11 = NewHeading(this, "Label11", QStringLiteral("Información del algoritmo"), 13);
    Label3 = NewLabel(this, "Label3", QStringLiteral("Cromosomas"));
    Label14 = NewLabel(this, "Label14", QStringLiteral("Decimal"));
    Label4 = NewLabel(this, "Label4", QStringLiteral("Fitness"));
    Label8 = NewLabel(this, "Label8", QStringLiteral("Estadística"));
    Memo1 = NewMemo(this, "Memo1");
    Memo4 = NewMemo(this, "Memo4");
    Memo2 = NewMemo(this, "Memo2");
    Memo3 = NewMemo(this, "Memo3");
    Memo3->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo3->MaxLength = 100;
    Mostrar_Fitness = Named(new QCheckBox(QStringLiteral("Gráfica del Fitness"), this), "Mostrar_Fitness");
    Mostrar_Fitness->setChecked(true);
    Mostrar = Named(new QCheckBox(QStringLiteral("Gráfica de Función"), this), "Mostrar");
    Mostrar->setChecked(true);
    Escalar = Named(new QCheckBox(QStringLiteral("Escalar"), this), "Escalar");
    Escalar->hide();
    A_Edit = NewEdit(this, "A_Edit", QStringLiteral("A_Edit"));
    A_Edit->hide();
    B_Edit = NewEdit(this, "B_Edit", QStringLiteral("B_Edit"));
    B_Edit->hide();
    Ecuacion = NewButton(this, "Ecuacion", Glyphs::Equation(), QStringLiteral(" Ecuación"));
    Inicializar = NewButton(this, "Inicializar", Glyphs::Initialise(), QStringLiteral("Inicializar"));
    Todo_boton = NewButton(this, "Todo_boton", Glyphs::Run(), QStringLiteral("Correr"));
    Todo_boton->setEnabled(false);
    Salir = NewButton(this, "Salir", Glyphs::Leave(), QStringLiteral("Salir"));
    AcercaDe = NewButton(this, "AcercaDe", Glyphs::About(), QStringLiteral("Acerca De"));

    // Five parameter columns, centred on 58, 160, 245, 319 and 397; four
    // result columns; five equal buttons along the bottom edge.
    Placement::Place(this, {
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
        {"Ecuacion", 6, 338, 83, 30},
        {"Inicializar", 93, 338, 83, 30},
        {"Todo_boton", 180, 338, 83, 30},
        {"Salir", 267, 338, 83, 30},
        {"AcercaDe", 354, 338, 83, 30},
    });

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

void TVentana_ppal::SalirClick() {
    close();
}

void TVentana_ppal::EcuacionClick() {
    Frm_Ecuacion->exec();
}

void TVentana_ppal::FormActivate() {
    // The probabilities in the user's notation, set at the first activation
    // only: later activations (back from the equation window, the About box
    // or a chart) must not replace what the user has typed since.
    if (activated_) return;
    activated_ = true;
    switch (tolvane::DecimalSeparator()) {
        case '.':
            Pro_cruce->setText(QStringLiteral("0.6"));
            Pro_mut->setText(QStringLiteral("0.033"));
            break;
        case ',':
            Pro_cruce->setText(QStringLiteral("0,6"));
            Pro_mut->setText(QStringLiteral("0,033"));
            break;
        default:
            break;
    }
}

void TVentana_ppal::AcercaDeClick() {
    AboutBox->exec();
}

// ---- Genetic algorithm ----
// Stubs: the population model, the operators, the generation cycle and the
// run's handlers come with the genetic algorithm.

void TVentana_ppal::InitPob() {}

bool TVentana_ppal::flip(float /*p*/) { return false; }

double TVentana_ppal::decod(TCromosoma /*c*/) { return 0.0; }

double TVentana_ppal::fitness(double /*x*/) { return 0.0; }

void TVentana_ppal::Score() {}

void TVentana_ppal::Estadistica() {}

void TVentana_ppal::GraficarFuncion() {}

bool TVentana_ppal::Mutacion(bool gene) { return gene; }

void TVentana_ppal::Cruce(int /*mate1*/, int /*mate2*/, TCromosoma& /*child1*/, TCromosoma& /*child2*/) {}

int TVentana_ppal::select() { return 0; }

void TVentana_ppal::Generacion() {}

void TVentana_ppal::Prescale() {}

double TVentana_ppal::scale(double v) { return v; }

void TVentana_ppal::Todo_botonClick() {}

void TVentana_ppal::Timer1Timer() {}

void TVentana_ppal::InicializarClick() {}
