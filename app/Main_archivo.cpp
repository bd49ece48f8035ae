// The main window's run files and what a run leaves behind: a run file
// opened into the fields (as a teacher hands out a lesson) or the fields
// saved into one, the note of the file, the tolvane-ga command that repeats
// the run on screen, and the run exported as tolvane-ga writes it.  The
// files are read and written by the core (ga/Archivo), the tables and the
// command by tolvane-ga's own formatters, so that the window and the tool
// agree byte for byte.
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <QTimer>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <string>

#include "app/Main_tolvane.h"
#include "expr/Build.h"
#include "expr/Express.h"
#include "ga/Archivo.h"
#include "ga/Campos.h"
#include "ga/Operadores.h"
#include "ga/RazonArchivo.h"
#include "ga/Traza.h"
#include "rtl/Convert.h"
#include "rtl/Errors.h"
#include "rtl/Random.h"
#include "formats/GaCommand.h"
#include "formats/GaOutput.h"
#include "formats/GaTrace.h"
#include "windows/Curva.h"
#include "language/Idioma.h"
#include "windows/Ecuacion.h"
#include "windows/ErrorDelSistema.h"
#include "windows/NotaCorrida.h"
#include "windows/Operadores.h"
#include "windows/PasoAPaso.h"

namespace {

// The run files' filter, in the program's language.
QString FiltroCorridas() { return TVentana_ppal::tr("Corridas de Tolvane (*.tolvane)"); }

// Qt's own file dialog, not the desktop's: it speaks the program's
// language and the tests can drive it.  The chosen path, or "" when the
// dialog was closed.
QString PedirArchivo(QWidget* parent, const QString& titulo, const QString& filtro, const QString& sufijo, bool guardar,
                     const QString& carpeta) {
    QFileDialog dialogo(parent, titulo, carpeta, filtro);
    dialogo.setObjectName(QStringLiteral("DialogoArchivo"));
    dialogo.setOption(QFileDialog::DontUseNativeDialog);
    dialogo.setAcceptMode(guardar ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialogo.setFileMode(guardar ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialogo.setDefaultSuffix(sufijo);
    if (dialogo.exec() != QDialog::Accepted || dialogo.selectedFiles().isEmpty()) return QString();
    return dialogo.selectedFiles().first();
}

std::string Ruta(const QString& ruta) { return QFile::encodeName(ruta).toStdString(); }

// A number as the fields show it: the shortest text that their reading
// gives back as the very value, with the locale's separator.
QString EnElCampo(const std::string& texto) {
    return QString::fromStdString(tolvane::ga::ConSeparador(texto, tolvane::DecimalSeparator()));
}

QString TextoProbabilidad(float p) { return EnElCampo(tolvane::formats::ProbabilityText(p)); }

QString TextoCota(double v) {
    const QString corto = EnElCampo(tolvane::formats::Real(v));
    try {
        if (tolvane::ga::LeerCota(corto.toStdString()) == v) return corto;
    } catch (const tolvane::Exception&) {}
    // Where the extended reading rounds the shortest text elsewhere: enough
    // digits to pin the double down through the extended value.
    char texto[64];
    std::snprintf(texto, sizeof texto, "%.21g", v);
    return EnElCampo(texto);
}

// Why a run file is refused, in the program's language, from the reader's
// data (its own wording, Motivo, is English); the engine's refusal of a
// formula keeps its words, as everywhere.
QString RazonDelArchivo(const tolvane::ga::TErrorArchivo& e) {
    return QString::fromStdString(tolvane::ga::RazonDelArchivo(
        e, [](const char* texto) { return QCoreApplication::translate("TVentana_ppal", texto).toStdString(); },
        [](int numero) { return TextoDelSistema(numero).toStdString(); }));
}

// A file written with the system's own calls, so that a failure keeps the
// system's error number for the message.
class TEscritura {
public:
    explicit TEscritura(const QString& ruta)
        : fd_(::open(QFile::encodeName(ruta).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666)) {
        if (fd_ < 0) error_ = errno;
    }
    ~TEscritura() {
        if (fd_ >= 0) ::close(fd_);
    }
    TEscritura(const TEscritura&) = delete;
    TEscritura& operator=(const TEscritura&) = delete;

    bool Abierto() const { return fd_ >= 0; }
    bool Escribir(const char* datos, std::size_t n) {
        while (n > 0 && error_ == 0) {
            const ssize_t escritos = ::write(fd_, datos, n);
            if (escritos < 0 && errno == EINTR) continue;
            if (escritos < 0) {
                error_ = errno;
                break;
            }
            datos += escritos;
            n -= static_cast<std::size_t>(escritos);
        }
        return error_ == 0;
    }
    bool Cerrar() {
        if (fd_ >= 0 && ::close(fd_) != 0 && error_ == 0) error_ = errno;
        fd_ = -1;
        return error_ == 0;
    }
    // The system's error number of the first failure; 0 without one.
    int Error() const { return error_; }

private:
    int fd_;
    int error_ = 0;
};

}  // namespace

void TVentana_ppal::AbrirClick() {
    const QString ruta =
        PedirArchivo(this, tr("Abrir corrida"), FiltroCorridas(), QStringLiteral("tolvane"), false, carpeta_);
    if (ruta.isEmpty()) return;
    AbrirArchivo(ruta);
}

void TVentana_ppal::AbrirArchivo(const QString& ruta) {
    using namespace tolvane::ga;
    const QString nombre = QFileInfo(ruta).fileName();
    const auto rechazar = [&](const TErrorArchivo& porque) {
        throw tolvane::Exception(
            tr("No se pudo abrir la corrida «%1»: %2").arg(nombre, RazonDelArchivo(porque)).toStdString());
    };
    // The probabilities' defaults in the user's notation first, as the
    // first activation puts them: a file opened at start comes before it,
    // and a refused one must not leave the design's text on screen (nor
    // behind the message that refuses it) for the next run to read.
    FormActivate();
    // The dialogs open next in the folder of the file, read or not.
    carpeta_ = QFileInfo(ruta).absolutePath();
    TArchivoCorrida a;
    TErrorArchivo error;
    if (!LeerArchivoCorrida(Ruta(ruta), a, error)) rechazar(error);

    // The selection and the elitism against the population in force: the
    // file's, or the field's when the file gives none (a field that does
    // not read is refused at "Inicializar" anyway).
    std::optional<std::int32_t> poblacion = a.TamPoblacion;
    if (!poblacion) {
        try {
            poblacion = LeerEntero(No_ind->text().toStdString());
        } catch (const tolvane::Exception&) {}
    }
    TOperadores op = OperadoresElegidos();
    if (a.Seleccion) {
        std::string acepta;
        if (!LeerSeleccion(*a.Seleccion, poblacion.value_or(kRangoPoblacion.Mayor), op, acepta))
            rechazar(tolvane::ga::RechazoDeValor(
                "selection", TEsperado::Torneo,
                static_cast<std::uint64_t>(std::max(poblacion.value_or(kRangoPoblacion.Mayor), kTorneoMin)),
                "\"" + *a.Seleccion + "\""));
    }
    if (a.Elite) {
        if (poblacion && !ElitismoValido(*a.Elite, *poblacion))
            rechazar(tolvane::ga::RechazoDeValor("elitism", TEsperado::Elite,
                                                 static_cast<std::uint64_t>(std::max(*poblacion - 1, 0)),
                                                 std::to_string(*a.Elite)));
        op.Elite = *a.Elite;
    }
    if (a.Recombinacion) op.Recombinacion = *a.Recombinacion;
    if (a.Codificacion) op.Codificacion = *a.Codificacion;
    if (a.Escalado) op.Escalado = *a.Escalado;

    // Everything read: the fields, as if typed.  A run going on stops
    // here, so that its formula does not change under it.
    Timer1->stop();
    if (a.Formula) Frm_Ecuacion->Ecuacion_edit->setText(QString::fromStdString(tolvane::BreaksToBlanks(*a.Formula)));
    if (a.Min) Frm_Ecuacion->X_min->setText(TextoCota(*a.Min));
    if (a.Max) Frm_Ecuacion->X_max->setText(TextoCota(*a.Max));
    if (a.TamPoblacion) No_ind->setText(QString::number(*a.TamPoblacion));
    if (a.LongCromosoma) Tam_cad->setText(QString::number(*a.LongCromosoma));
    if (a.ProbCruce) Pro_cruce->setText(TextoProbabilidad(*a.ProbCruce));
    if (a.ProbMutacion) Pro_mut->setText(TextoProbabilidad(*a.ProbMutacion));
    if (a.MaxGeneraciones) Max_gen->setText(QString::number(*a.MaxGeneraciones));
    if (a.Semilla) Semilla->setText(QString::number(*a.Semilla));
    Escalar->setChecked(op.Escalado);
    // The choices as the file gives them: bounded by the population they
    // were checked against, not by that of the run last initialised.
    if (Frm_Operadores) {
        Frm_Operadores->LimitarA(poblacion && kRangoPoblacion.Contiene(*poblacion) ? *poblacion
                                                                                   : kRangoPoblacion.Mayor);
        Frm_Operadores->Establecer(op);
    }
    // As "Regresar" confirms it: the formula into the expression component.
    // The reader compiled it already; should the component's Latin-1 text
    // of it not compile, "Inicializar" says so, as for a typed formula.
    if (a.Formula) {
        try {
            ::AsignarFormula(*Express1, Frm_Ecuacion->Ecuacion_edit->text());
        } catch (const std::exception&) {}
    }
    // The note in the program's language, every language kept for saving.
    const bool conNota = a.Nota || !a.Notas.empty();
    if (conNota) {
        notaSimple_ = a.Nota.value_or(std::string());
        notas_ = a.Notas;
        nota_ = QString::fromStdString(NotaParaIdioma(a, CodigoDelIdioma().toStdString()));
        archivoNota_ = nombre;
    }
    VerNota->setEnabled(!nota_.isEmpty());
    if (conNota && !nota_.isEmpty() && Frm_Nota) Frm_Nota->Mostrar(archivoNota_, nota_);
}

void TVentana_ppal::GuardarClick() {
    // Checked before the dialog opens: a run that "Inicializar" would
    // refuse is not saved.
    const tolvane::ga::TArchivoCorrida valores = ArchivoDeLosCampos();
    const QString ruta =
        PedirArchivo(this, tr("Guardar corrida"), FiltroCorridas(), QStringLiteral("tolvane"), true, carpeta_);
    if (ruta.isEmpty()) return;
    carpeta_ = QFileInfo(ruta).absolutePath();
    Escribir(ruta, valores);
}

void TVentana_ppal::GuardarArchivo(const QString& ruta) { Escribir(ruta, ArchivoDeLosCampos()); }

void TVentana_ppal::Escribir(const QString& ruta, const tolvane::ga::TArchivoCorrida& valores) {
    std::string porque;
    int numero = 0;
    if (!tolvane::ga::GuardarArchivoCorrida(Ruta(ruta), valores, porque, numero))
        throw tolvane::Exception(tr("No se pudo guardar la corrida en «%1»: %2")
                                     .arg(QFileInfo(ruta).fileName(), TextoDelSistema(numero))
                                     .toStdString());
}

tolvane::ga::TArchivoCorrida TVentana_ppal::ArchivoDeLosCampos() const {
    using namespace tolvane::ga;
    std::optional<std::uint64_t> semilla;
    const TAjustes ajustes = LeerCampos(semilla);
    // The choices a run file can hold for this population, with the
    // messages of the fields.
    const TOperadores& op = ajustes.Operadores;
    const auto fuera = [](const char* campo, std::int32_t menor, std::int32_t mayor, std::int32_t valor) {
        QString caption = QCoreApplication::translate("TFrm_Operadores", campo);
        caption.remove(QLatin1Char('&'));
        throw tolvane::Exception(tolvane::ga::FueraDeRango(
            caption.toStdString(), std::to_string(menor), std::to_string(mayor), std::to_string(valor),
            [](const char* texto) { return QCoreApplication::translate("TVentana_ppal", texto).toStdString(); }));
    };
    if (op.Seleccion == TSeleccion::Torneo && op.TamTorneo > ajustes.TamPoblacion)
        fuera("&Tamaño del torneo", kTorneoMin, std::max(ajustes.TamPoblacion, kTorneoMin), op.TamTorneo);
    if (!ElitismoValido(op.Elite, ajustes.TamPoblacion)) fuera("É&lite", 0, ajustes.TamPoblacion - 1, op.Elite);
    // The formula as a run compiles it (the component's text: 255
    // characters, Latin-1), refused as "Inicializar" refuses it; checking
    // it leaves the generator as it was.
    const QString formula = Frm_Ecuacion->FormulaConfirmada().left(tolvane::kMaxFormulaLength);
    {
        const tolvane::TRandomState antes = tolvane::SaveRandom();
        struct TDeVuelta {
            const tolvane::TRandomState& estado;
            ~TDeVuelta() { tolvane::RestoreRandom(estado); }
        } deVuelta{antes};
        const tolvane::TValue unos[tolvane::kParameterCount] = {1, 1, 1, 1, 1, 1};
        tolvane::CompileOrRefuse(formula.toLatin1().toStdString(), "x", "abcdef", unos);
    }
    // The bounds as the equation window checks them.
    const auto cota = [](const char* campo, const QString& texto) {
        try {
            return LeerCota(texto.toStdString());
        } catch (const tolvane::Exception& e) {
            throw tolvane::EConvertError(std::string(campo) + ": " + e.what());
        }
    };
    const double xmin = cota("X Min", Frm_Ecuacion->XMinConfirmado());
    const double xmax = cota("X Max", Frm_Ecuacion->XMaxConfirmado());
    return ArchivoDeLaCorrida(formula.toStdString(), {xmin, xmax}, ajustes, semilla, notaSimple_, notas_);
}

void TVentana_ppal::VerNotaClick() {
    if (nota_.isEmpty() || !Frm_Nota) return;
    Frm_Nota->Mostrar(archivoNota_, nota_);
}

std::string TVentana_ppal::ProgramaGa(const QString& carpeta) {
    const QFileInfo propio(QDir(carpeta).filePath(QStringLiteral("tolvane-ga")));
    if (!propio.isFile() || !propio.isExecutable()) return "tolvane-ga";
    const QString enElPath = QStandardPaths::findExecutable(QStringLiteral("tolvane-ga"));
    if (!enElPath.isEmpty() && QFileInfo(enElPath).canonicalFilePath() == propio.canonicalFilePath())
        return "tolvane-ga";
    return QFile::encodeName(propio.absoluteFilePath()).toStdString();
}

std::string TVentana_ppal::OrdenDeLaCorrida() const {
    if (!registro_.Hay) throw tolvane::Exception(tr("No hay corrida que repetir: pulse Inicializar.").toStdString());
    if (registro_.Sortea)
        throw tolvane::Exception(tr("La fórmula sortea números (rn o rm) y vuelve a sembrar el generador con el "
                                    "reloj cada vez que se compila: ninguna orden repite esta corrida.")
                                     .toStdString());
    if (registro_.Cambiada)
        throw tolvane::Exception(tr("Los ajustes, la fórmula o el intervalo cambiaron durante la corrida: ninguna "
                                    "orden la repite.  Pulse Inicializar para empezar otra.")
                                     .toStdString());
    tolvane::formats::TCommand orden = registro_.Orden;
    orden.program = ProgramaGa(QCoreApplication::applicationDirPath());
    return tolvane::formats::CommandLine(orden);
}

void TVentana_ppal::CopiarOrdenClick() {
    const QString orden = QString::fromStdString(OrdenDeLaCorrida());
    QApplication::clipboard()->setText(orden);
    // Said, with the command to read: nothing else on screen shows that
    // the clipboard changed.
    QString mensaje = tr("Se copió al portapapeles la orden que repite la corrida:") + QStringLiteral("\n\n") + orden;
    if (!orden.startsWith(QStringLiteral("tolvane-ga ")))
        mensaje += QStringLiteral("\n\n") +
                   tr("La orden nombra a tolvane-ga por su ruta, junto a este programa: el PATH no lo encuentra, "
                      "o encuentra otro.");
    QMessageBox caja(QMessageBox::Information, tr("Copiar orden"), mensaje, QMessageBox::Ok, this);
    caja.setObjectName(QStringLiteral("Copiada"));
    caja.setTextFormat(Qt::PlainText);
    caja.setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    caja.exec();
}

void TVentana_ppal::ExportarClick() {
    if (!registro_.Hay || registro_.Generaciones == 0)
        throw tolvane::Exception(tr("No hay generaciones que exportar: pulse Inicializar.").toStdString());
    const QString ruta = PedirArchivo(this, tr("Exportar corrida"), tr("Valores separados por comas (*.csv)"),
                                      QStringLiteral("csv"), true, carpeta_);
    if (ruta.isEmpty()) return;
    carpeta_ = QFileInfo(ruta).absolutePath();
    const QString traza = ExportarCorrida(ruta);
    const QString mensaje = traza.isEmpty() ? tr("La corrida se exportó a %1.").arg(QDir::toNativeSeparators(ruta))
                                            : tr("La corrida se exportó a %1, y la traza de cada generación a %2.")
                                                  .arg(QDir::toNativeSeparators(ruta), QDir::toNativeSeparators(traza));
    QMessageBox caja(QMessageBox::Information, tr("Exportar corrida"), mensaje, QMessageBox::Ok, this);
    caja.setObjectName(QStringLiteral("Exportada"));
    caja.exec();
}

QString TVentana_ppal::ExportarCorrida(const QString& rutaCsv) {
    if (!registro_.Hay || registro_.Generaciones == 0)
        throw tolvane::Exception(tr("No hay generaciones que exportar: pulse Inicializar.").toStdString());
    const auto noSeEscribe = [](const QString& ruta, const QString& porque) {
        throw tolvane::Exception(
            tr("No se pudo escribir «%1»: %2").arg(QDir::toNativeSeparators(ruta), porque).toStdString());
    };
    if (registro_.Perdidos) noSeEscribe(rutaCsv, tr("no se pudieron guardar las filas de los individuos"));
    // As tolvane-ga --format csv --individuals: the statistics, a blank
    // line, the individuals.
    TEscritura csv(rutaCsv);
    if (!csv.Abierto()) noSeEscribe(rutaCsv, TextoDelSistema(csv.Error()));
    const std::string cabeza =
        tolvane::formats::StatsHeader(',') + registro_.Estadisticas + "\n" + tolvane::formats::IndividualsHeader(',');
    bool escrito = csv.Escribir(cabeza.data(), cabeza.size());
    QTemporaryFile& individuos = *registro_.Individuos;
    individuos.flush();
    bool leido = individuos.seek(0);
    while (escrito && leido && !individuos.atEnd()) {
        const QByteArray trozo = individuos.read(1 << 16);
        leido = !trozo.isEmpty();
        escrito = csv.Escribir(trozo.constData(), static_cast<std::size_t>(trozo.size()));
    }
    individuos.seek(individuos.size());
    if (!leido) noSeEscribe(rutaCsv, tr("no se pudieron leer las filas de los individuos"));
    if (!csv.Cerrar() || !escrito) noSeEscribe(rutaCsv, TextoDelSistema(csv.Error()));

    // The traces the step-by-step window kept, as tolvane-ga --trace.
    if (!Frm_PasoAPaso || Frm_PasoAPaso->Historia().Vacia()) return QString();
    const QFileInfo info(rutaCsv);
    QString rutaTraza = info.dir().filePath(info.completeBaseName() + QStringLiteral(".jsonl"));
    if (QFileInfo(rutaTraza) == info) rutaTraza += QStringLiteral(".jsonl");
    TEscritura jsonl(rutaTraza);
    if (!jsonl.Abierto()) noSeEscribe(rutaTraza, TextoDelSistema(jsonl.Error()));
    const tolvane::ga::THistoria& historia = Frm_PasoAPaso->Historia();
    for (std::size_t i = 0; i < historia.Cantidad(); ++i) {
        const std::string linea = tolvane::formats::TraceLine(1, historia.Obtener(i));
        if (!jsonl.Escribir(linea.data(), linea.size())) noSeEscribe(rutaTraza, TextoDelSistema(jsonl.Error()));
    }
    if (!jsonl.Cerrar()) noSeEscribe(rutaTraza, TextoDelSistema(jsonl.Error()));
    return rutaTraza;
}
