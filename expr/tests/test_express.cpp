// The expression component: its state after construction, accepted and
// refused assignments, the stored settings of the main window, evaluation.
#include <gtest/gtest.h>

#include <QListWidget>
#include <QPointer>
#include <QPushButton>

#include "expr/Express.h"
#include "expr/Syndlg.h"
#include "rtl/Errors.h"

using tolvane::EExpressError;

namespace {

// The main window's stored settings, applied in the published order.
void ApplyMainWindowSettings(TExpress& e) {
    // These names have to match declared properties: QObject::setProperty would quietly make a
    // dynamic property of an unknown one.
    e.setProperty("Expression", "x");
    e.setProperty("VariableList", "x");
    e.setProperty("ParameterList", "abcdef");
    e.setProperty("SyntaxText", TExpress::DefaultSyntaxText());
    e.setProperty("Version", "2.0 July 98");
}

TEST(Express, AfterConstruction) {
    TExpress e;
    EXPECT_EQ(e.Expression(), "x");
    EXPECT_EQ(e.Compiled(), nullptr);  // nothing compiled until the first assignment
    EXPECT_FALSE(e.CompileError());
    EXPECT_EQ(e.VariableList(), "xyz");
    EXPECT_EQ(e.ParameterList(), "abcdef");
    EXPECT_EQ(e.Version(), "2.0 July 98");
    EXPECT_THROW(e.TheFunction(1, 0, 0), EExpressError);
    // The lines below dereference the dialog, so a null pointer has to end the test here.
    ASSERT_NE(e.SyntaxDialog(), nullptr);
    EXPECT_FALSE(e.SyntaxDialog()->isVisible());
    EXPECT_EQ(e.SyntaxDialog()->windowTitle(), "Expression Syntax");
    // The size its constructor sets; ShowLines would fit it to the lines.
    EXPECT_EQ(e.SyntaxDialog()->size(), QSize(620, 440));
    EXPECT_EQ(e.SyntaxDialog()->ListBox1->count(), 0);
    EXPECT_EQ(e.SyntaxDialog()->BitBtn1->text(), "OK");
}

TEST(Express, HelpLinesVerbatim) {
    const QStringList lines = TExpress().SyntaxText();
    // Stops before the indexing below could run past a shorter list.
    ASSERT_EQ(lines.size(), 59);
    EXPECT_EQ(lines[0], "Enter Expressions for functions of up to 3 variables:");
    EXPECT_EQ(lines[1], "    x   y   and   z");
    EXPECT_EQ(lines[2], "");
    // The blank at the end belongs to the text, as do the two that close lines[38].
    EXPECT_EQ(lines[18], "sin, cos, tan, cot, exp, ln, sqrt, arctan, ");
    EXPECT_EQ(lines[30], " lt:   lt(x,y) = 1, if x<y,  = 0 otherwise");
    EXPECT_EQ(lines[38], "     ln(x*y)*lt(0.1,x*y)+ln(0.1)*le(x*y,0)  ");
    EXPECT_EQ(lines[47], "depend on up to 6 parameters, intended to be \"variables");
    EXPECT_EQ(lines[48], "that don't vary as much as the variables\"");
    EXPECT_EQ(lines[58], "the user noticing.");
}

TEST(Express, AcceptedAndRefusedAssignments) {
    TExpress e;
    e.SetExpression("x^2");
    EXPECT_EQ(e.Expression(), "x^2");
    EXPECT_FALSE(e.CompileError());
    EXPECT_EQ(e.TheFunction(3, 0, 0), 9);

    // A try block instead of EXPECT_THROW, because the message is checked too.
    try {
        e.SetExpression("2x");
        FAIL() << "2x was accepted";
    } catch (const EExpressError& error) {
        EXPECT_STREQ(error.what(), "Error in Expression");
    }
    EXPECT_TRUE(e.CompileError());
    EXPECT_EQ(e.Expression(), "x^2");  // the last accepted text stays
    EXPECT_EQ(e.Compiled(), nullptr);
    EXPECT_THROW(e.TheFunction(3, 0, 0), EExpressError);

    e.SetExpression("x+1");
    EXPECT_FALSE(e.CompileError());
    EXPECT_EQ(e.TheFunction(3, 0, 0), 4);
}

TEST(Express, MainWindowSettings) {
    TExpress e;
    ApplyMainWindowSettings(e);
    EXPECT_EQ(e.VariableList(), "x");
    EXPECT_NE(e.Compiled(), nullptr);  // "x" was compiled, with the letters xyz still

    e.SetExpression("a*x");
    // The parameters were not set, so a holds its starting value 1.
    EXPECT_EQ(e.TheFunction(7, 0, 0), 7);
    EXPECT_THROW(e.SetExpression("x+y"), EExpressError);
    e.SetExpression("e");
    EXPECT_EQ(e.TheFunction(0, 0, 0), 1);  // parameter 5, not Euler's number

    e.SetVersion("3.0");
    EXPECT_EQ(e.Version(), "2.0 July 98");
}

TEST(Express, NameListsTakeEffectAtTheNextAssignment) {
    TExpress e;
    e.SetExpression("x*y");
    e.SetVariableList("yx");
    EXPECT_EQ(e.TheFunction(2, 5, 0), 10);
    // y now reads the 2 and x the 5, giving 3; the old order would give -3.
    e.SetExpression("x-y");  // now x names the second argument
    EXPECT_EQ(e.TheFunction(2, 5, 0), 3);
    e.SetVariableList("uvwxyz");
    EXPECT_EQ(e.VariableList(), "uvw");
}

TEST(Express, SameTextTwiceCompilesAfresh) {
    TExpress e;
    e.SetExpression("sin(x)*2");
    const auto a = e.TheFunction(0.5L, 0, 0);
    const auto before = tolvane::EngineHeapCounts();
    e.SetExpression("sin(x)*2");
    const auto after = tolvane::EngineHeapCounts();
    // The old record is released whole (nine variable and parameter slots,
    // a constant, two results) and a new one built just like it; the
    // translation's temporary root step comes and goes in between.
    EXPECT_EQ(after.SlotsFreed - before.SlotsFreed, 12u);
    EXPECT_EQ(after.SlotsAllocated - before.SlotsAllocated, 12u);
    // Freed are the old sine and product steps and the new root; made are the root, the product
    // and the sine.
    EXPECT_EQ(after.StepsFreed - before.StepsFreed, 3u);
    EXPECT_EQ(after.StepsAllocated - before.StepsAllocated, 3u);
    EXPECT_EQ(e.TheFunction(0.5L, 0, 0), a);
    EXPECT_EQ(e.TheFunction(0.1L, 0, 0), std::sin(0.1L) * 2);
}

TEST(Express, TheFunctionCopiesALoneVariable) {
    TExpress e;
    e.SetExpression("x");
    // 0.1L has no exact binary form, so where long double is wider than double a detour through
    // double would change it. A lone variable has no step to run: its slot is the result itself.
    const long double odd = 0.1L;
    EXPECT_EQ(e.TheFunction(odd, 0, 0), odd);
}

TEST(Express, SetParametersReachesThisAndLaterCompiles) {
    TExpress e;
    e.SetExpression("a+f");
    const long double values[6] = {10, 0, 0, 0, 0, 5};
    e.SetParameters(values);
    // a is the first parameter and f the sixth: 10+5.
    EXPECT_EQ(e.TheFunction(0, 0, 0), 15);
    e.SetExpression("a*x");
    // The values outlive the record they were set on: a is still 10 in the new one, so 10*2.
    EXPECT_EQ(e.TheFunction(2, 0, 0), 20);
}

TEST(Express, LongAndForeignTexts) {
    TExpress e;
    // Cut to 255 characters: the 256th would make this text malformed.
    const QString longText = QString("x") + QString("+x").repeated(127) + "+";
    ASSERT_EQ(longText.size(), 256);
    EXPECT_THROW(e.SetExpression(longText), EExpressError);  // 128 terms exceed the depth limit
    // Fifteen additions grouped from the left nest 15 levels deep, within the limit of 30, and the
    // blanks vanish before the text is read.
    const QString fits = QString("1") + QString("+1").repeated(15) + QString(" ").repeated(240) + "*";
    e.SetExpression(fits);  // the trailing "*" is the 256th character and is dropped
    EXPECT_EQ(e.TheFunction(0, 0, 0), 16);
    EXPECT_THROW(e.SetExpression(QString::fromUtf8("x\xc3\xa9")), EExpressError);
    EXPECT_THROW(e.SetExpression(QString::fromUtf8("x+\xf0\x9f\x98\x80")), EExpressError);
    // Blank removal takes spaces and leaves tabs, so the tab reaches the recogniser and is
    // refused.
    EXPECT_THROW(e.SetExpression("x\t+1"), EExpressError);
}

TEST(Express, ManyAssignmentsLeaveNothingBehind) {
    // Other tests in the same process also move the counters, so differences are compared.
    const auto before = tolvane::EngineHeapCounts();
    {
        // The block destroys e before the second count, so its last record is included. Each round
        // runs an accepted text, a refusal that drops the compiled record, and a fresh start with
        // none.
        TExpress e;
        for (int i = 0; i < 500; ++i) {
            e.SetExpression("sin(x)+cos(x)*2^x");
            try {
                e.SetExpression("x+");
            } catch (const EExpressError&) {}
            e.SetExpression("max(x,1)");
        }
    }
    const auto after = tolvane::EngineHeapCounts();
    EXPECT_EQ(after.SlotsAllocated - before.SlotsAllocated, after.SlotsFreed - before.SlotsFreed);
    EXPECT_EQ(after.StepsAllocated - before.StepsAllocated, after.StepsFreed - before.StepsFreed);
}

TEST(Express, DestroyedWithItsOwner) {
    auto* owner = new QObject;
    // QPointer turns null when its object is destroyed, which lets the last check look at the
    // pointer without touching freed memory.
    QPointer<TExpress> e = new TExpress(owner);
    e->setObjectName("Express1");
    EXPECT_EQ(owner->findChild<TExpress*>("Express1"), e.data());
    delete owner;
    EXPECT_TRUE(e.isNull());
}

}  // namespace
