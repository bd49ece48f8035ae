// "Nota de la corrida": the note a teacher wrote into a run file, shown
// when the file is opened and again on request, beside the main window
// (not modal: the run can go on while the note is read).
#pragma once

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;

class TFrm_Nota : public QDialog {
    Q_OBJECT
public:
    explicit TFrm_Nota(QWidget* parent = nullptr);

    QLabel* Archivo;        // the run file the note came from
    QPlainTextEdit* Texto;  // the note, read-only
    QPushButton* Cerrar;

    // Shows the note of the file (its name without the folder), raised.
    void Mostrar(const QString& archivo, const QString& nota);
};

extern TFrm_Nota* Frm_Nota;
