// The calculator driven through its keys: what the display shows after each sequence,
// the division warning, the displays of impossible results, and the hover of its keys.
#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include "dialogs/calculator_form.h"
#include "platform/controls.h"
#include "platform/msgbox.h"
#include "platform/twips.h"
#include "support/qt_widget_driver.h"

namespace dialogs {
namespace {

// Digits take the fallback, so "7" gives Command1(7). An unknown token gives a name that no key
// should have, which press() then reports.
QString keyName(const QString& token) {
    static const QMap<QString, QString> operators = {
        {"+", "Command2(0)"}, {"-", "Command2(1)"}, {"*", "Command2(2)"}, {"/", "Command2(3)"},
        {"^", "Command2(4)"}, {"sqrt", "Command2(5)"}, {"=", "Command3"}, {"C", "Command4"},
        {".", "Command1(10)"}};
    if (operators.contains(token)) return operators[token];
    return QStringLiteral("Command1(%1)").arg(token);
}

// Presses the keys of "12 + 3 =" one character at a time for numbers, one token for the rest.
void press(Form9& form, const QString& keys) {
    // The keys of a number are single characters, so "12" presses 1 and then 2, and "1.2.3"
    // presses five keys. A negative number cannot be written as one token; the cases make one by
    // calculation, as in "3 - 5 =".
    for (const QString& token : keys.split(u' ', Qt::SkipEmptyParts)) {
        const bool number = token.front().isDigit() || token.front() == u'.';
        for (const QString& key : number ? token.split(QString(), Qt::SkipEmptyParts) : QStringList{token}) {
            auto* button = form.findChild<QPushButton*>(keyName(key));
            // ASSERT_NE returns from this helper only, which is why the helper returns void; the
            // calling test goes on with the remaining keys unpressed.
            ASSERT_NE(button, nullptr) << key.toStdString();
            button->click();
        }
    }
}

struct KeyCase {
    QString keys;
    QString display;
    int divisionWarnings = 0;
};

TEST(CalculatorKeys, SequencesShowTheirDisplays) {
    // The texts are compared exactly, down to the space before a product. The rows also pin down
    // precision: "1 / 3 =" shows 15 digits, but "1 / 3 + 1 =" gives 1.33333334326744 because the
    // third is carried on in single precision, as 0.33333334326744. Likewise "2 + 3 = 4" shows 54,
    // the new digit set after the old result, while the next "=" gives 9, from 5 and 4.
    const std::vector<KeyCase> cases = {
        {"", "0"},
        {"7", "7"},
        {"2 + 3 =", "5"},
        {"2 + 3 +", "5+"},
        {"2 + 3 + 4 =", "9"},
        {"1 / 3 =", "0.333333333333333"},
        {"1 / 3 +", "0.3333333+"},
        {"3 * 2 =", " 6"},
        {"3 - 5 =", "-2"},
        {"1 / 4 =", "0.25"},
        {"2 ^ 3 =", "8"},
        {"2 ^ 3 = =", "1"},
        {"2 ^ 3 +", "8+"},
        {"16 sqrt", "16sqr"},
        {"16 sqrt =", "4"},
        {"16 sqrt sqrt", "4sqr"},
        {"16 sqrt sqrt =", "2"},
        {"sqrt 9", "sqr9"},
        {"sqrt 9 =", "0"},
        {"9 sqrt 5", "9sqr5"},
        {"9 sqrt 5 +", "9sqr5"},
        {"9 sqrt 5 + =", "3"},
        {"9 sqrt -", "3-"},
        {"2 + 3 sqrt", "5sqrt"},
        {"5 + -", "5+-"},
        {"5 + - 3", "5+-3"},
        {"5 + - 3 =", "2"},
        {"2 + 3 = 4", "54"},
        {"2 + 3 = 4 =", "9"},
        {"2 + 3 = =", "5"},
        {"2 * 3 = =", " 0"},
        {"2 * 3 = 4", "64"},
        {"6 / 3 =", "2"},
        {"6 / 3 = =", "0", 1},
        {"5 / 0 +", "0", 1},
        {"5 / 0 =", "0", 1},
        {"5 / 0.0 =", "0", 1},
        {"5 / 0 = 4", "4", 1},
        {".5 + 1 =", "1.5"},
        {"1.2.3 + 1 =", "2.2"},
        {"1 / 3 + 1 =", "1.33333334326744"},
        {"3 - 5 = * 2 =", "-4"},
        {"2 + 3 C", "0"},
        {"2 + 3 C =", "0"},
        {"2 + C 4 =", "4"},
        {"99999 ^ 5 =", "9.9995000099999E+24"},
        {"1 / 300000 =", "3.33333333333333E-06"},
        {"10000000 + 1 +", "1E+07+"},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.keys.toStdString());
        // Each case gets its own recorder and form, so no operand, waiting operator or warning
        // passes from one row to the next.
        platform::ScopedMsgResponder boxes;
        Form9 form;
        press(form, c.keys);
        EXPECT_EQ(form.display()->text(), c.display);
        // A wrong number of boxes ends the whole test here, and the later rows are not run.
        ASSERT_EQ(boxes.count(), c.divisionWarnings);
        for (const platform::MsgRecord& box : boxes.boxes()) {
            EXPECT_EQ(box.text, QStringLiteral("被除数不能等于零!"));
            EXPECT_EQ(box.title, QStringLiteral("温馨提示"));
            EXPECT_EQ(box.style, 64);
        }
    }
}

// Results that are no real number, or beyond what the precision holds, say so on the
// display, hand nothing on and leave the calculator clear for the next number.
TEST(CalculatorKeys, ImpossibleResultsSayWhyAndStartAfresh) {
    struct FailCase {
        QString setUp;  // leaves a number on the display
        QString keys;
        QString display;
    };
    // The last two rows are the counterpart: a negative base with a whole exponent and 0 ^ 0 give
    // ordinary results. "99999 ^ 9 +" is about 1E+45, which a double holds but single precision
    // (up to about 3.4E+38) does not, so it overflows when carried on.
    const std::vector<FailCase> cases = {
        {"3 - 5 =", "sqrt =", "负数不能开平方"},
        {"3 - 5 =", "sqrt sqrt", "负数不能开平方"},
        {"3 - 5 =", "^ .5 =", "负数不能开分数次方"},
        {"3 - 5 =", "^ .5 +", "负数不能开分数次方"},
        {"", "99999 ^ 99 =", "数值溢出"},
        {"", "99999 ^ 9 +", "数值溢出"},
        {"3 - 5 =", "^ 3 =", "-8"},
        {"", "0 ^ 0 =", "1"},
    };
    for (const FailCase& c : cases) {
        SCOPED_TRACE((c.setUp + " | " + c.keys).toStdString());
        platform::ScopedMsgResponder boxes;
        Form9 form;
        press(form, c.setUp);
        // The spy is attached after setUp, because the "=" in setUp hands on a number of its own
        // that must not be counted.
        QSignalSpy delivered(&form, &Form9::numberConfirmed);
        press(form, c.keys);
        EXPECT_EQ(form.display()->text(), c.display);
        EXPECT_EQ(boxes.count(), 0);
        // A failure is recognised by the first character: a message starts with neither a digit
        // nor a minus. A product shown with its leading space, such as " 6", would be taken for a
        // failure if added to these rows.
        const bool failed = !c.display.front().isDigit() && c.display.front() != u'-';
        if (!failed) continue;
        EXPECT_EQ(delivered.count(), 0);
        // C is not pressed first, so a leftover operand or operator would change the 5.
        press(form, "4 + 1 =");
        EXPECT_EQ(form.display()->text(), "5");
    }
}

struct DeliveryCase {
    QString keys;
    QStringList delivered;  // one text per "=" that hands a number on
};

// "=" hands on the number it shows, in a form that reads back as that number.
TEST(CalculatorKeys, EqualsHandsOnTheNumberShown) {
    // The text handed on can differ from the display: "3 * 2 =" shows " 6" but delivers "6".
    // Repeating "=" delivers again, while "1.2.3 =", a division by zero and a sum without "="
    // deliver nothing.
    const std::vector<DeliveryCase> cases = {
        {"12.5 + 3 =", {"15.5"}},
        {"3 * 2 =", {"6"}},
        {"1 / 3 =", {"0.333333333333333"}},
        {"25 =", {"25"}},
        {".5 =", {"0.5"}},
        {"=", {"0"}},
        {"2 + 3 = =", {"5", "5"}},
        {"99999 ^ 5 =", {"9.9995000099999E+24"}},
        {"1.2.3 =", {}},
        {"5 / 0 =", {}},
        {"2 + 3", {}},
    };
    for (const DeliveryCase& c : cases) {
        SCOPED_TRACE(c.keys.toStdString());
        // The boxes are not examined here, but "5 / 0 =" raises the division warning.
        platform::ScopedMsgResponder boxes;
        Form9 form;
        QSignalSpy delivered(&form, &Form9::numberConfirmed);
        press(form, c.keys);
        QStringList texts;
        for (const auto& arguments : delivered) texts << arguments.at(0).toString();
        EXPECT_EQ(texts, c.delivered);
        if (!texts.isEmpty()) {
            // Only the last delivery can be checked this way, since the display no longer shows
            // the earlier ones. Comparing as numbers ignores differences in how the two texts are
            // written.
            EXPECT_EQ(texts.last().toDouble(), form.display()->text().trimmed().toDouble());
        }
    }
}

// The result is 2 + 3: the 100 is neither used as an operand nor joined with the 3, so the form
// does not take its operands from the edited text.
TEST(CalculatorKeys, TextTypedIntoTheDisplayIsOverwrittenByTheNextKey) {
    Form9 form;
    press(form, "2 +");
    form.display()->setText("100");
    press(form, "3 =");
    EXPECT_EQ(form.display()->text(), "5");
}

TEST(CalculatorHover, KeysTurnGreyUnderThePointerAndWhiteOverTheBackground) {
    const QColor grey(224, 224, 224);
    const QColor white(255, 255, 255);
    Form9 form;
    form.show();
    auto key = [&](const char* name) { return form.findChild<platform::CommandButton*>(name); };
    const QStringList keys = {"Command1(0)", "Command1(5)", "Command1(10)", "Command2(0)",
                              "Command2(5)", "Command3", "Command4"};
    for (const QString& name : keys) EXPECT_EQ(key(name.toUtf8())->backColor(), white) << name.toStdString();

    // Three keys are visited in turn without touching the background, and all three must stay
    // grey: moving on to another key does not whiten the one before.
    qhtest::hover(key("Command1(5)"), {3, 3});
    qhtest::hover(key("Command2(5)"), {3, 3});
    qhtest::hover(key("Command4"), {3, 3});
    EXPECT_EQ(key("Command1(5)")->backColor(), grey);
    EXPECT_EQ(key("Command2(5)")->backColor(), grey);
    EXPECT_EQ(key("Command4")->backColor(), grey);
    // This key was never visited, so grey has not spread to the others.
    EXPECT_EQ(key("Command3")->backColor(), white);
    EXPECT_EQ(key("Command4")->cursor().shape(), Qt::PointingHandCursor);

    // The display does not count as background; passing over it leaves the visited keys grey.
    qhtest::hover(form.display(), {3, 3});
    EXPECT_EQ(key("Command4")->backColor(), grey);

    // A point near the form's corner, clear of the keys, whitens all of them at once.
    qhtest::hover(&form, {2, 2});
    for (const QString& name : keys) EXPECT_EQ(key(name.toUtf8())->backColor(), white) << name.toStdString();
}

TEST(CalculatorWindow, CaptionSizeAndKeys) {
    Form9 form;
    EXPECT_EQ(form.windowTitle(), QStringLiteral("数值输入-计算器"));
    // The window is compared in pixels after conversion, the keys below in twips. At 96 dots per
    // inch a pixel is 15 twips, which makes 3735 by 3090 twips 249 by 206 pixels.
    EXPECT_EQ(form.size(), platform::twipsToPixels(3735, 3090));
    EXPECT_EQ(form.display()->text(), "0");
    EXPECT_FALSE(form.windowIcon().isNull());
    // One operator and one digit stand for the layout, as left, top, width and height; the other
    // keys' places are not checked here.
    const platform::TwipsRect power{3000, 840, 495, 375};
    EXPECT_EQ(platform::twipsGeometry(form.findChild<QWidget*>("Command2(4)")), power);
    const platform::TwipsRect eight{960, 2040, 495, 375};
    EXPECT_EQ(platform::twipsGeometry(form.findChild<QWidget*>("Command1(8)")), eight);
    EXPECT_EQ(form.findChild<QPushButton*>("Command4")->text(), QStringLiteral("清零"));
}

}  // namespace
}  // namespace dialogs
