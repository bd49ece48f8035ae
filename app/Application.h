// The application object and the program's start and end.  Errors that a
// handler raises are reported as windows/Handlers.h says; notify() is the
// last net for anything that still escapes an event.
#pragma once

#include <QApplication>
#include <QString>
#include <exception>
#include <functional>

#include "windows/Handlers.h"

class TApplication : public QApplication {
    Q_OBJECT
public:
    TApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

    // The program's error report (windows/Handlers.h) under the
    // application's name.
    static void ReportError(const QString& message) { ::ReportError(message); }
    static void ReportException(const std::exception& error) { ::ReportException(error); }
    static inline std::function<void(const QString&)>& ReportHook = ::ReportHook;

    static constexpr const char* kName = "Tolvane";
};

// Creates the program's six windows, hidden, in their fixed order, each in its
// global reference; DestroyWindows() deletes them in the reverse order and
// clears the references.
void CreateWindows();
void DestroyWindows();
