// How the program's handlers meet their errors.
//
// No handler of the program catches its own errors: an error raised by a
// click, a menu command, a window's activation or a timer tick ends that
// handler and is shown to the user in a message box, and the program goes
// on.  Qt's widget libraries are built without exception support, so an
// exception must never unwind through their frames: every handler is
// connected through Handler() (or run through RunHandler()), which stops the
// exception at the handler's own boundary.  The report is posted, never
// shown from inside the event that failed.
#pragma once

#include <QString>
#include <exception>
#include <functional>
#include <utility>

// Posts the report of an error; the box appears once control is back in an
// event loop.
void ReportError(const QString& message);
void ReportException(const std::exception& error);

// When set, reports go here instead of to a message box (tests).
extern std::function<void(const QString&)> ReportHook;

// Runs one handler; an error it raises is reported, not propagated.
template <class F>
void RunHandler(F&& handler) noexcept {
    try {
        std::forward<F>(handler)();
    } catch (const std::exception& error) {
        ReportException(error);
    } catch (...) {
        ReportError(QStringLiteral("Unknown error"));
    }
}

// A slot for connect() that runs a window's handler method through
// RunHandler: connect(Salir, &QPushButton::clicked, this, Handler(this, &T::SalirClick)).
template <class T>
auto Handler(T* window, void (T::*method)()) {
    return [window, method] { RunHandler([&] { (window->*method)(); }); };
}
