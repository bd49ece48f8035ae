/*
 * Keeps one formula text together with its compiled record, letter lists and parameter values, and
 * turns component calls into compile and evaluate operations on that record. Text arrives as
 * QString, is held as Latin-1 bytes, and is compiled on assignment with the letters and parameter
 * values stored at that moment. Evaluation then uses the record alone, so an accepted assignment
 * must come before the first TheFunction.
 */
#include "expr/Express.h"

#include "expr/Syndlg.h"

using tolvane::EExpressError;

namespace {

// Cutting before converting is enough, because each UTF-16 unit yields one byte: the result never
// exceeds maxLength bytes.
std::string Latin1(const QString& text, int maxLength) { return text.left(maxLength).toLatin1().toStdString(); }

// The size is passed explicitly, so a zero byte inside the text does not end it.
QString FromLatin1(const std::string& text) { return QString::fromLatin1(text.data(), static_cast<int>(text.size())); }

}  // namespace

QStringList TExpress::DefaultSyntaxText() {
    static const char* const kLines[] = {
        "Enter Expressions for functions of up to 3 variables:",
        "    x   y   and   z",
        "",
        "You can change the names of the variables using the",
        "VariableList property",
        "",
        "Basic operations are denoted by",
        "",
        "   +   -    * (Multiplication)   / (Division)   ^ (Power).",
        "",
        "Leaving out the   *   in a multiplication causes an error.",
        "",
        "Example: 4.5*x/(y^2-z)  is a valid expression",
        "",
        "Everything is case sensitive.",
        "",
        "The following standard functions are supported:",
        "",
        "sin, cos, tan, cot, exp, ln, sqrt, arctan, ",
        "sinh, cosh, tanh, arcsin, arccos, abs ",
        "",
        "Some supported non standard functions are:",
        "",
        "fr:    fr(x) is the fractional part of x",
        "ph:    ph(x) is the phase of x (modulo 2 pi)",
        "min:   min(x,y) is the minimum of x and y",
        "max:   max(x,y) is the maximum of x and y",
        "arg:   arg(x,y) is the angle of (x,y) with the line y=0",
        "rm:    rm(x,y) outputs noise with expected value x and ",
        "       and variance y.",
        " lt:   lt(x,y) = 1, if x<y,  = 0 otherwise",
        " le:   le(x,y) = 1, if x<=y, = 0 otherwise",
        " eq:   eq(x,y) = 1, if x=y,  = 0 otherwise",
        " ne:   ne(x,y) = 1, if x<>y, = 0 otherwise",
        "",
        "The last four functions can be used to implement",
        "split definitions, like:",
        "",
        "     ln(x*y)*lt(0.1,x*y)+ln(0.1)*le(x*y,0)  ",
        "",
        "Special constants: ",
        "Only   pi   is supported.",
        "Instead of   e   use exp(1).",
        "",
        "  Info for component- but not necessarily end- users:",
        "",
        "In addition to the 3 variables, the expression can",
        "depend on up to 6 parameters, intended to be \"variables",
        "that don't vary as much as the variables\"",
        "Their names are set in the ParameterList property, and",
        "their values can be assigned by the SetParameters procedure.",
        "Effectively, you can mimic a function of up to 9 variables",
        "this way.",
        "The expression gets evaluated by a call to TheFunction.",
        "Possible floating point exceptions are being avoided by",
        "setting a result to 0 whenever it is undefined.",
        "(Is faster than exception handling)",
        "But as a result, TheFunction might compute junk without",
        "the user noticing.",
    };
    QStringList lines;
    for (const char* line : kLines) lines.append(QString::fromLatin1(line));
    return lines;
}

// The initial "x" is only text: Expression() returns it, but nothing is compiled yet and
// TheFunction throws. Parameters start at 1, so a*x compiled before any SetParameters evaluates to
// x.
TExpress::TExpress(QObject* owner)
    : QObject(owner),
      parameterList_("abcdef"),
      variableList_("xyz"),
      parameterValues_{1, 1, 1, 1, 1, 1},
      expression_("x"),
      syntaxDialog_(nullptr),
      version_(kVersion) {
    syntaxDialog_ = new TSyntaxDialog(nullptr);
    for (const QString& line : DefaultSyntaxText()) syntaxText_.append(line);
}

// The dialog is held by a raw pointer that this class owns, so it is freed here.
TExpress::~TExpress() { delete syntaxDialog_; }

QString TExpress::Expression() const { return FromLatin1(expression_); }

void TExpress::SetExpression(const QString& text) { SetExpressionText(Latin1(text, tolvane::kMaxFormulaLength)); }

void TExpress::SetExpressionText(const std::string& latin1Text) {
    // Callers may come here directly with a longer text; cutting it first keeps expression_ equal
    // to what was compiled.
    const std::string text = latin1Text.substr(0, tolvane::kMaxFormulaLength);
    // The old record with all its slots goes before the new one is built.
    compiled_.reset();
    compileError_ = false;
    try {
        compiled_ = tolvane::CompileOrRefuse(text, variableList_, parameterList_, parameterValues_);
    } catch (const EExpressError&) {
        compileError_ = true;
        throw;
    }
    // Reached only when compilation succeeded. After "x^2" is accepted and "x+" refused,
    // Expression() still gives "x^2" while TheFunction throws.
    expression_ = text;
}

QString TExpress::VariableList() const { return FromLatin1(variableList_); }
// Position decides the meaning: with "tuv", t receives TheFunction's first argument.
void TExpress::SetVariableList(const QString& letters) { variableList_ = Latin1(letters, tolvane::kVariableCount); }
QString TExpress::ParameterList() const { return FromLatin1(parameterList_); }
// A letter that is also in the variable list is read as the variable, which the recogniser tests
// first.
void TExpress::SetParameterList(const QString& letters) { parameterList_ = Latin1(letters, tolvane::kParameterCount); }

QStringList TExpress::SyntaxText() const { return syntaxText_; }
void TExpress::SetSyntaxText(const QStringList& lines) { syntaxText_ = lines; }

void TExpress::ShowSyntax(QWidget* over) { syntaxDialog_->ShowLines(syntaxText_, over); }

QString TExpress::Version() const { return FromLatin1(version_); }
void TExpress::SetVersion(const QString&) {}

TExpress::TValue TExpress::TheFunction(TValue x, TValue y, TValue z) {
    if (!compiled_) throw EExpressError(kNothingCompiledMessage);
    // The arguments are written into the record's own slots, so calls on one component must not
    // overlap between threads.
    return tolvane::Evaluate(*compiled_, x, y, z);
}

void TExpress::SetParameters(const TValue (&values)[tolvane::kParameterCount]) {
    for (int i = 0; i < tolvane::kParameterCount; ++i) parameterValues_[i] = values[i];
    // The steps read the slots, so no recompile is needed: with a*x, raising a from 1 to 2 turns
    // TheFunction(3, 0, 0) from 3 into 6.
    if (compiled_) tolvane::SetParameters(*compiled_, parameterValues_);
}
