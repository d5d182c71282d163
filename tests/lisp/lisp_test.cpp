/*
 * Runs short Lisp programs through the interpreter and compares the printed value, or the message
 * of the error, with the expected text. The fixture ties the curve functions to a drawing built
 * from a DXF text and binds three of its curves to variables, so that a program can measure them
 * by name. What a program defines lives on in the interpreter until its test ends, so the programs
 * of one test build on each other and their order counts. Results that are subject to rounding are
 * fetched as values and compared within a tolerance.
 */
#include "platform/numbers.h"
#include "tests/support/bare_drawing.h"
#include "workbench/lisp/interpreter.h"

#include <gmock/gmock.h>

#include <numbers>

namespace vexa::test {
namespace {

namespace lisp = workbench::lisp;
using std::numbers::pi;
using testing::StartsWith;
using Cases = std::vector<std::pair<std::string, std::string>>;

/// A: 100 m to the east, then a half circle of radius 50 to the left, all at the height 7.
/// B: a closed square of 10 m. C: a line that rises by 4 m over 3 m. D: a point.
const std::string curves =
    dxfSection("ENTITIES", "0=LWPOLYLINE|5=A|90=3|38=7|10=33000000|20=5500000|10=33000100|20=5500000|42=1|"
                           "10=33000100|20=5500100|"
                           "0=LWPOLYLINE|5=B|90=4|70=1|10=0|20=0|10=10|20=0|10=10|20=10|10=0|20=10|"
                           "0=LINE|5=C|10=0|20=0|30=0|11=3|21=0|31=4|0=POINT|5=D|10=1|20=1|");

class Lisp : public testing::Test {
protected:
    Lisp()
    {
        // The functions must be defined before the program below, which calls handent to look the
        // curves up. The handle A is asked for as "a", so the lookup has to ignore letter case.
        lisp::defineCurveFunctions(interpreter, plan.drawing);
        valueOf(R"((setq axis (handent "a") square (handent "B") slope (handent "C")))");
    }

    /// Of the last expression.
    lisp::Value valueOf(std::string_view text)
    {
        // read takes one expression off the front of the text, which is how the loop comes to its
        // end. An error leaves the loop at once, so the expressions after the faulty one do not
        // run.
        lisp::Value value;
        do
            value = interpreter.eval(interpreter.read(text));
        while (!text.empty());
        return value;
    }

    /// The printed value, or the error.
    std::string outcomeOf(std::string_view text)
    {
        // Errors of other types are not turned into text and fail the test.
        try {
            return lisp::printed(valueOf(text));
        } catch (const HostError& error) {
            return error.what();
        }
    }

    void expectOutcomes(const Cases& cases)
    {
        // The cases share the interpreter, so one may call what an earlier one defined. The text
        // is cut in the failure message because some programs are 100,000 characters long.
        for (const auto& [text, outcome] : cases)
            EXPECT_EQ(outcomeOf(text), outcome) << text.substr(0, 80);
    }

    double gapOf(std::string_view text, Point3 expected)
    {
        return workbench::norm(lisp::toPoint(valueOf(text)) - expected);
    }

    // Stands before the interpreter so that it is built first and destroyed last: the
    // interpreter's functions and values refer to this drawing.
    BareDrawing plan{curves};
    lisp::Interpreter interpreter;
};

TEST_F(Lisp, ReadsAndPrintsEveryKindOfValue)
{
    // An integer beyond 2147483647 becomes a real, hence the ".0" after 2147483648. What does not
    // read as a whole number is a symbol, as 1+ and 1,5 show, and a pair whose second half is a
    // list prints as a list: (1 . (2 . nil)) gives (1 2).
    expectOutcomes({
        {"'(1 -2 +3 1.0 .5 5. 1e3 1E-05 2147483648)", "(1 -2 3 1.0 0.5 5.0 1000.0 1E-05 2147483648.0)"},
        {"'(länge 1+ - 1,5 inf NiL ())", "(LÄNGE 1+ - 1,5 INF nil nil)"},
        {R"("C:\\a \"b\" ; (c\n")", R"("C:\\a \"b\" ; (c\n")"},
        {"(list ; eins )\r\n\t1\"a\"'b(list 2))", "(1 \"a\" B (2))"},
        {"'((0 . \"INSERT\") (1 2 . 3) (1 . (2 . nil)))", "((0 . \"INSERT\") (1 2 . 3) (1 2))"},
        {"(list axis unbekannt)", "(<Objektname: A> nil)"},
    });
}

TEST_F(Lisp, Computes)
{
    // Integer division cuts towards zero, so -7 / 2 is -3, and a product too large for 32 bits
    // turns into a real. The undefined function fehlt proves that and and or stop early, since
    // calling it would be an error. A function that redefines itself finishes its running body
    // first: einmal gives 1, then 2.
    expectOutcomes({
        {"(list (/ 7 2) (/ -7 2) (/ 7 2.0) (- 5) (- 5 1 1.0) (* 2 3) (+))", "(3 -3 3.5 -5 3.0 6 0)"},
        {"(* 33000000 1000)", "33000000000.0"},
        {"(list (= 1 1.0) (< 1 2 2) (<= 1 2 2) (> \"b\" \"a\") (>= 1 2))", "(T nil T T nil)"},
        {"(list (= \"a\" \"A\") (= nil 0) (/= 1 \"1\") (= 'a 'A) (not nil))", "(nil nil T T T)"},
        {"(list (and 1 nil (fehlt)) (or nil 1 (fehlt)) (if nil 1) (if 0 1 2))", "(nil T nil 1)"},
        {"(list (cons 1 2) (cons 1 nil) (cons 1 '(2 . 3)) (cdr '(1 . 2)) (cdr '(1)))",
         "((1 . 2) (1) (1 2 . 3) 2 nil)"},
        {"(list (car nil) (cadr '(1 2)) (caddr '(1 2)) (length '(1 2)))", "(nil 2 nil 2)"},
        {"(list (strlen \"Süd\") (strcat) (rtos 2.5 2 3) (rtos -0.001 2 2) (rtos -1))",
         R"((3 "" "2.500" "0.00" "-1.0000"))"},
        {"(setq i 0 Summe 0)(while (< I 4) (setq i (+ i 1) SUMME (+ summe i)))(eval 'summe)", "10"},
        {"(defun fak (n) (if (< n 2) 1 (* n (fak (- n 1)))))(FAK 10)", "3628800"},
        {"(defun einmal () (defun einmal () 2) 1)(list (einmal) (einmal))", "(1 2)"},
    });
}

TEST_F(Lisp, ParametersAndLocalsGiveTheGlobalsBackEvenAfterAnError)
{
    // A called function sees its caller's variables: innen finds a as 5 and the local b as nil,
    // which gives c its value (5 nil). Then 5 / 0 raises the error. Parameter a and local b must
    // get back 1 and 2, while c is neither and keeps what it was given.
    valueOf("(setq a 1 b 2)(defun innen () (list a b))(defun aussen (a / b) (setq c (innen) b 0) (/ a b))");
    EXPECT_THROW(valueOf("(aussen 5)"), HostError);
    EXPECT_EQ(outcomeOf("(list a b c)"), "(1 2 (5 nil))");
}

TEST_F(Lisp, TextsThatShareTheirBeginningStayApart)
{
    // Both a and b extend the same s, so the second must not overwrite the letter that the first
    // put behind the stem. In twice a text is appended to itself.
    const std::string stem(300, 'x');
    valueOf("(setq s \"" + stem + R"(" a (strcat s "a") b (strcat s "b") twice (strcat a a)))");
    expectOutcomes({{"s", '"' + stem + '"'},
                    {"a", '"' + stem + "a\""},
                    {"b", '"' + stem + "b\""},
                    {"twice", '"' + stem + 'a' + stem + "a\""}});

    // What keeps a collecting loop linear: a long text grows where it is.
    const lisp::String text = lisp::String(stem) + "a";
    // Equal addresses show that the "b" went behind the existing characters without a copy of the
    // 301 before it.
    const lisp::String longer = text + "b";
    EXPECT_EQ(text.view().data(), longer.view().data());
}

TEST_F(Lisp, BadProgramsSayWhatIsWrong)
{
    // A program's earlier expressions do run: (+ 1 2)) computes 3 before the second read meets the
    // spare parenthesis. The call (f 1 2) relies on the f that the case before it defined.
    expectOutcomes({
        {"(+ 1 (* 2 3)", "Unvollständiger Ausdruck: es fehlt eine schließende Klammer"},
        {"(strcat \"a\\", "Unvollständiger Ausdruck: es fehlt ein Anführungszeichen"},
        {"(+ 1 2))", "Überzählige schließende Klammer"},
        {"'(1 . 2 3)", "Fehlerhaftes Punktpaar"},
        {"(+ 1 . 2)", "Fehlerhafter Argumenttyp: (+ 1 . 2)"},
        {"(zaubern)", "Keine Funktionsdefinition: ZAUBERN"},
        {"(1 2)", "Fehlerhafter Argumenttyp: 1"},
        {"(car)", "Zu wenig Argumente für CAR"},
        {"(setq a 1 b)", "Zu wenig Argumente für SETQ"},
        {"(defun f (x) x)(f)", "Zu wenig Argumente für F"},
        {"(f 1 2)", "Zu viele Argumente für F"},
        {"(+ 1 \"2\")", "Fehlerhafter Argumenttyp: \"2\""},
        {"(<= 1 nil)", "Fehlerhafter Argumenttyp: nil"},
        {"(/ 1 0)", "Division durch Null oder Überlauf"},
    });
}

TEST_F(Lisp, EndlessProgramsEndAndTheNextOneRuns)
{
    // These cover separate limits: nesting while reading, recursion while evaluating, depth of a
    // list, length of a text and number of steps. The last case needs few steps, and succeeds only
    // if the steps spent by the endless loop before it are not held against it.
    expectOutcomes({
        {std::string(100'000, '('), "Ausdruck zu tief verschachtelt"},
        {std::string(100'000, '\''), "Ausdruck zu tief verschachtelt"},
        {"(defun f () (+ 1 (f)))(f)", "Zu tiefe Rekursion"},
        {"(setq e '(eval e))(eval e)", "Zu tiefe Rekursion"},
        {"(while (setq tief (list tief)))", "Liste zu tief verschachtelt"},
        {"(setq s \"ab\")(while (setq s (strcat s s)))", "Zeichenkette zu lang"},
        {"(while T)", "Die Auswertung endet nicht"},
        {"(setq i 0)(while (< i 3) (setq i (+ i 1)))", "3"},
    });
    // Sixty lists that stand for 2^60 items.
    EXPECT_THAT(outcomeOf("(while (< i 60) (setq i (+ i 1) breit (list breit breit)))"),
                testing::EndsWith("...)"));
}

TEST_F(Lisp, NationalCoordinatesKeepEveryBitThroughRtos)
{
    // Near 33,000,000 neighbouring doubles lie about 3.7e-9 apart, so 15 digits, which leave seven
    // decimals, would lose bits. The comparison is therefore exact, without a tolerance.
    for (const double value : {33000000.123456789, 5500000.000000001, -33999999.99999999}) {
        const lisp::Value text = valueOf("(rtos " + exactText(value) + " 2 16)");
        EXPECT_EQ(parseNumber(lisp::toText(text), DecimalMark::Point), value);
    }
}

TEST_F(Lisp, CurvesAreMeasuredAlongTrueArcsToAMicrometre)
{
    const Point3 center{33000100, 5500050, 7};
    for (const double angle : {0.0, 0.001, 1.0, 3.14}) {
        // The half circle starts at its southernmost point and runs counterclockwise, so angle 0
        // is (33000100, 5500000). The station is the 100 m of the straight part plus radius times
        // angle: angle 1 gives 150.
        const Point3 onArc = center + Point3{50 * std::sin(angle), -50 * std::cos(angle)};
        const double station = 100 + 50 * angle;
        EXPECT_LT(gapOf("(vlax-curve-getPointAtDist axis " + exactText(station) + ')', onArc), 1e-6);

        // As the add-in writes a point: 15 digits.
        const std::string plain =
            numberText(onArc.x, DecimalMark::Point) + ' ' + numberText(onArc.y, DecimalMark::Point);
        // The curve lies at the height 7, yet a point given without a height must yield the same
        // station.
        for (const std::string height : {"", " 7"})
            EXPECT_NEAR(lisp::toNumber(valueOf("(vlax-curve-getDistAtPoint axis '(" + plain + height + "))")),
                        station, 1e-6);
    }
    EXPECT_NEAR(lisp::toNumber(valueOf("(vlax-curve-getDistAtPoint axis (vlax-curve-getEndPoint axis))")),
                100 + 50 * pi, 1e-6);
    // The point lies (60, 80) from the center, a distance of 100, so the nearest point of the
    // circle of radius 50 is at (30, 40). The height is the curve's, not the 0 that was passed.
    EXPECT_LT(gapOf("(vlax-curve-getClosestPointTo axis '(33000160 5500130 0))", center + Point3{30, 40}),
              1e-6);
}

TEST_F(Lisp, CurveFunctionsAtTheirLimits)
{
    // The end of the closed square is also its start, and counts as 40, not 0. The slope is 5 m
    // long, so stations below 0 or above 5 give nil instead of being clamped. From (3 0 0) the
    // foot lies at 9/25 of the slope: 0.36 * 3 = 1.08 and 0.36 * 4 = 1.44.
    expectOutcomes({
        {"(vlax-curve-getStartPoint axis)", "(33000000.0 5500000.0 7.0)"},
        {"(vlax-curve-getDistAtPoint square (vlax-curve-getEndPoint square))", "40.0"},
        {"(vlax-curve-getDistAtPoint square '(5 0.001))", "nil"},
        {"(vlax-curve-getDistAtPoint slope '(1.5 0 2))", "2.5"},
        {"(list (vlax-curve-getPointAtDist slope -0.001) (vlax-curve-getPointAtDist slope 5.001))",
         "(nil nil)"},
        {"(vlax-curve-getClosestPointTo slope '(3 0 0))", "(1.08 0.0 1.44)"},
        {"(vlax-curve-getClosestPointToProjection slope '(1.5 9 0) '(0 0 1))", "(1.5 0.0 2.0)"},
        {"(vlax-curve-getClosestPointToProjection slope '(1 1) '(1 0 0))",
         "Es kann nur senkrecht projiziert werden"},
        {"(vlax-curve-getClosestPointTo slope '(1))", "Fehlerhafter Argumenttyp: (1)"},
        {R"((list (handent "FFFF") (handent "zwölf") (handent "")))", "(nil nil nil)"},
        {R"((vlax-curve-getEndPoint (handent "D")))", "Fehlerhafter Argumenttyp: <Objektname: D>"},
    });
    // The variable slope names the object and holds no copy of its geometry, so it follows the
    // move. After the deletion it still has a value, but using it is an argument error.
    plan.doc->HandleToObject("C")->Move({}, {0, 2});
    EXPECT_EQ(outcomeOf("(vlax-curve-getEndPoint slope)"), "(3.0 2.0 4.0)");
    plan.doc->HandleToObject("C")->Delete();
    EXPECT_THAT(outcomeOf("(vlax-curve-getEndPoint slope)"), StartsWith("Fehlerhafter Argumenttyp"));
}

} // namespace
} // namespace vexa::test
