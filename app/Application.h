// The application object and the program's start and end.  Errors that a
// handler raises are reported as windows/Handlers.h says; notify() is the
// last net for anything that still escapes an event.
#pragma once

#include <QApplication>

class TApplication : public QApplication {
    Q_OBJECT
public:
    TApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

    static constexpr const char* kName = "Tolvane";
};

// Creates the program's windows, hidden, in their fixed order, each in its
// global reference; DestroyWindows() deletes them in the reverse order and
// clears the references.
void CreateWindows();
void DestroyWindows();
