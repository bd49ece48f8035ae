// A multi-line text box of the main window.  MaxLength, when above 0,
// limits what the user can type or paste to that many characters; text
// that the program writes is never cut.
#pragma once

#include <QPlainTextEdit>

class TMemo : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit TMemo(QWidget* parent = nullptr);

    int MaxLength = 0;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;
    void inputMethodEvent(QInputMethodEvent* event) override;

private:
    // How many characters the user may still add in place of the selection.
    int Room() const;
};
