/*
 * Limits what the user enters in a plain-text box to MaxLength characters; zero or less means no
 * limit. Keys, pasted text and input-method commits each have a handler that asks Room() what
 * still fits before inserting. A key that does not fit is dropped; longer text keeps its
 * beginning.
 */
#include "app/Memo.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QTextCursor>

TMemo::TMemo(QWidget* parent) : QPlainTextEdit(parent) {
    // Tab moves on to the next control, as in every other field.
    setTabChangesFocus(true);
}

// Selected characters count as free because the insertion replaces them: limit 10, length 10, 3
// selected gives 3. Negative when the text already exceeds the limit.
int TMemo::Room() const {
    const QTextCursor cursor = textCursor();
    const int length = document()->characterCount() - 1;  // without the final paragraph mark
    return MaxLength - (length - (cursor.selectionEnd() - cursor.selectionStart()));
}

void TMemo::keyPressEvent(QKeyEvent* event) {
    // Shortcuts (Ctrl+A, Ctrl+C, ...) insert nothing; Ctrl+V comes back
    // through insertFromMimeData.
    const bool shortcut = event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier);
    if (MaxLength > 0 && !shortcut && !event->text().isEmpty()) {
        const QChar first = event->text().at(0);
        const bool adds = first.isPrint() || first == QLatin1Char('\r') || first == QLatin1Char('\n');
        // Backspace and the arrows insert nothing printable, so they still work in a full box.
        if (adds && Room() < event->text().size()) {
            event->accept();
            return;
        }
    }
    QPlainTextEdit::keyPressEvent(event);
}

void TMemo::insertFromMimeData(const QMimeData* source) {
    if (MaxLength <= 0 || !source->hasText()) {
        QPlainTextEdit::insertFromMimeData(source);
        return;
    }
    const int room = Room();
    // Also keeps a negative count from left(), which would return the whole text.
    if (room <= 0) return;
    textCursor().insertText(source->text().left(room));
    ensureCursorVisible();
}

void TMemo::inputMethodEvent(QInputMethodEvent* event) {
    if (MaxLength > 0 && !event->commitString().isEmpty()) {
        const int room = Room();
        if (event->commitString().size() > room) {
            // The copy keeps the preedit text and replacement range, so only the committed string
            // is shortened.
            QInputMethodEvent cut(event->preeditString(), event->attributes());
            cut.setCommitString(event->commitString().left(std::max(room, 0)), event->replacementStart(),
                                event->replacementLength());
            QPlainTextEdit::inputMethodEvent(&cut);
            return;
        }
    }
    QPlainTextEdit::inputMethodEvent(event);
}
