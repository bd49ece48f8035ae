// The expression component's syntax dialog: a fixed dialog with a list box
// and an OK button.  The component makes one, hidden and empty, frees it,
// and shows it with its help lines when the user asks for help.
#pragma once

#include <QDialog>
#include <QStringList>

class QListWidget;
class QPushButton;

class TSyntaxDialog : public QDialog {
    Q_OBJECT
public:
    explicit TSyntaxDialog(QWidget* parent = nullptr);

    // Fills the list box with the lines, sizes the dialog so that the
    // longest line is read whole (the list scrolls when the lines are more
    // than it shows), centres it over the screen of `over` and runs it
    // modally until OK, Escape or the close box.
    void ShowLines(const QStringList& lines, QWidget* over);

    QListWidget* ListBox1;
    QPushButton* BitBtn1;
};
