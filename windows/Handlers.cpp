#include "windows/Handlers.h"

#include <QApplication>
#include <QMessageBox>
#include <QMetaObject>
#include <QWidget>

#include "rtl/Errors.h"

std::function<void(const QString&)> ReportHook;

void ReportException(const std::exception& error) {
    if (auto* own = dynamic_cast<const tolvane::Exception*>(&error)) {
        ReportError(QString::fromStdString(own->Message()));
    } else {
        ReportError(QString::fromUtf8(error.what()));
    }
}

void ReportError(const QString& message) {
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
            QMessageBox::critical(over, QApplication::applicationName(), message);
        },
        Qt::QueuedConnection);
}
