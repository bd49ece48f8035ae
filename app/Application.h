// The application object and the program's start and end.
//
// No handler of the program catches its own errors: an error raised by a
// click, a menu command, a window's activation or a timer tick ends that
// handler and is shown to the user in a message box, and the program goes
// on.  Qt's widget libraries are built without exception support, so an
// exception must never unwind through their frames: every handler is
// connected through Handler() (or run through RunHandler()), which stops the
// exception at the handler's own boundary.  TApplication::notify() is the
// last net for anything that still escapes an event.  Either way the report
// is posted, never shown from inside the event that failed.
#pragma once

#include <QApplication>
#include <QString>
#include <exception>
#include <functional>
#include <utility>

class TApplication : public QApplication {
    Q_OBJECT
public:
    TApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

    // Posts the report of an error; the box appears once control is back in
    // an event loop.
    static void ReportError(const QString& message);
    static void ReportException(const std::exception& error);

    // When set, reports go here instead of to a message box (tests).
    static std::function<void(const QString&)> ReportHook;

    static constexpr const char* kName = "Tolvane";
};

// Runs one handler; an error it raises is reported, not propagated.
template <class F>
void RunHandler(F&& handler) noexcept {
    try {
        std::forward<F>(handler)();
    } catch (const std::exception& error) {
        TApplication::ReportException(error);
    } catch (...) {
        TApplication::ReportError(QStringLiteral("Unknown error"));
    }
}

// A slot for connect() that runs a window's handler method through
// RunHandler: connect(Salir, &QPushButton::clicked, this, Handler(this, &T::SalirClick)).
template <class T>
auto Handler(T* window, void (T::*method)()) {
    return [window, method] { RunHandler([&] { (window->*method)(); }); };
}

// Creates the program's six windows, hidden, in their fixed order, each in its
// global reference; DestroyWindows() deletes them in the reverse order and
// clears the references.
void CreateWindows();
void DestroyWindows();
