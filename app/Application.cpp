#include "app/Application.h"

#include <QMessageBox>
#include <QMetaObject>

#include "app/Main_tolvane.h"
#include "rtl/Errors.h"
#include "windows/AcercaDeEcuacion.h"
#include "windows/Ecuacion.h"
#include "windows/Evo_Fitness.h"
#include "windows/Evo_Grafica.h"
#include "windows/Glyphs.h"
#include "windows/Grafica.h"

std::function<void(const QString&)> TApplication::ReportHook;

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {
    setApplicationName(kName);
    setWindowIcon(Glyphs::ProgramIcon());
    // The program ends when its main window closes, whatever else is open;
    // the main window says so itself.
    setQuitOnLastWindowClosed(false);
}

bool TApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        ReportException(error);
    } catch (...) {
        ReportError(QStringLiteral("Unknown error"));
    }
    return false;
}

void TApplication::ReportException(const std::exception& error) {
    if (auto* own = dynamic_cast<const tolvane::Exception*>(&error)) {
        ReportError(QString::fromStdString(own->Message()));
    } else {
        ReportError(QString::fromUtf8(error.what()));
    }
}

void TApplication::ReportError(const QString& message) {
    // Queued: the failed handler has ended and its event is finished before
    // the box opens its own event loop.
    QMetaObject::invokeMethod(
        qApp,
        [message] {
            if (ReportHook) {
                ReportHook(message);
                return;
            }
            QWidget* over = QApplication::activeModalWidget();
            if (!over) over = QApplication::activeWindow();
            QMessageBox::critical(over, QString::fromLatin1(kName), message);
        },
        Qt::QueuedConnection);
}

void CreateWindows() {
    Ventana_ppal = new TVentana_ppal;
    Frm_Ecuacion = new TFrm_Ecuacion;
    Frm_Grafica = new TFrm_Grafica;
    Frm_evo_grafica = new TFrm_evo_grafica;
    Frm_evo_fitness = new TFrm_evo_fitness;
    AboutBox = new TAboutBox;
}

void DestroyWindows() {
    delete AboutBox;
    AboutBox = nullptr;
    delete Frm_evo_fitness;
    Frm_evo_fitness = nullptr;
    delete Frm_evo_grafica;
    Frm_evo_grafica = nullptr;
    delete Frm_Grafica;
    Frm_Grafica = nullptr;
    delete Frm_Ecuacion;
    Frm_Ecuacion = nullptr;
    delete Ventana_ppal;
    Ventana_ppal = nullptr;
}
