// The expression component's syntax dialog: a fixed dialog with an empty
// list box and an OK button.  The component makes one, hidden, and frees it.
#pragma once

#include <QDialog>

class QListWidget;
class QPushButton;

class TSyntaxDialog : public QDialog {
    Q_OBJECT
public:
    explicit TSyntaxDialog(QWidget* parent = nullptr);

    QListWidget* ListBox1;
    QPushButton* BitBtn1;
};
