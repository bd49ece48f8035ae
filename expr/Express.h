// TExpress: the component through which the program uses formulas.  It holds
// one formula text in up to three variables and six parameters, compiles it
// at every assignment (refusing a malformed one with EExpressError "Error in
// Expression") and evaluates the compiled form.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <string>

#include "expr/Build.h"
#include "rtl/Errors.h"

class QWidget;
class TSyntaxDialog;

class TExpress : public QObject {
    Q_OBJECT
    // Stored settings are applied in this order after construction.
    Q_PROPERTY(QString Expression READ Expression WRITE SetExpression)
    Q_PROPERTY(QString VariableList READ VariableList WRITE SetVariableList)
    Q_PROPERTY(QString ParameterList READ ParameterList WRITE SetParameterList)
    Q_PROPERTY(QStringList SyntaxText READ SyntaxText WRITE SetSyntaxText)
    Q_PROPERTY(QString Version READ Version WRITE SetVersion)

public:
    using TValue = tolvane::TValue;

    explicit TExpress(QObject* owner = nullptr);
    ~TExpress() override;

    // The last accepted formula.  Assigning compiles the text (at most 255
    // one-byte characters; a longer text is cut, characters outside Latin-1
    // become '?'); a refused text raises EExpressError and leaves the stored
    // text as it was, with no compiled formula.
    QString Expression() const;
    void SetExpression(const QString& text);
    void SetExpressionText(const std::string& latin1Text);

    // Names of the variables (first 3 letters used) and parameters (first 6);
    // plain stores that take effect at the next assignment of Expression.
    QString VariableList() const;
    void SetVariableList(const QString& letters);
    QString ParameterList() const;
    void SetParameterList(const QString& letters);

    // Help lines describing the formula language.
    QStringList SyntaxText() const;
    void SetSyntaxText(const QStringList& lines);

    // "2.0 July 98"; writes are ignored.
    QString Version() const;
    void SetVersion(const QString& ignored);

    // True when the last assigned text was refused.
    bool CompileError() const { return compileError_; }

    // Evaluates the compiled formula for the three variables.  Raises
    // EExpressError when no formula is compiled (before the first accepted
    // assignment or after a refused one), EOverflow / EInvalidOp from the
    // evaluation itself.
    TValue TheFunction(TValue x, TValue y, TValue z);

    // Stores six parameter values, hands them to the compiled formula and
    // keeps them for every later compile.
    void SetParameters(const TValue (&values)[tolvane::kParameterCount]);

    // The compiled record, or null; for tests and diagnostics.
    const tolvane::TCompiledExpr* Compiled() const { return compiled_.get(); }
    TSyntaxDialog* SyntaxDialog() const { return syntaxDialog_; }

    // The help: the syntax dialog with the help lines, modal over `over`
    // until the user closes it.
    void ShowSyntax(QWidget* over = nullptr);

    // The 59 help lines the component starts with.
    static QStringList DefaultSyntaxText();

    static constexpr const char* kVersion = "2.0 July 98";
    static constexpr const char* kRefusedMessage = tolvane::kRefusedFormula;
    static constexpr const char* kNothingCompiledMessage =
        "No valid expression has been compiled: assign an accepted formula before evaluating";

private:
    tolvane::TCompiledPtr compiled_;
    std::string parameterList_;
    std::string variableList_;
    TValue parameterValues_[tolvane::kParameterCount];
    std::string expression_;
    QStringList syntaxText_;
    TSyntaxDialog* syntaxDialog_;
    std::string version_;
    bool compileError_ = false;
};
