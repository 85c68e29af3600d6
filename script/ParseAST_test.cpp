/*
 * Checks the expression parser from the outside: the printed tree, the lexeme kinds, the evaluated
 * values, the traced text and the depth limit. Tree checks go through treeOf, which parses with a
 * throwaway parser and returns the tree as text, where `_` marks a missing operand and an empty
 * text means no tree. Tests that need more keep the parser or its stream and look at the lexemes
 * or the trace afterwards. Traces are caught in string streams, so they stay out of the test
 * output.
 */
#include "script/ParseAST.h"

#include "engine/core/Log.h"
#include "script/ScriptTestInput.h"

#include <gtest/gtest.h>

#include <sstream>

namespace SVM {
namespace {

std::string treeOf(const std::string& expression, const ScriptConstantResolver* resolver = nullptr)
{
    // The parser keeps only a pointer to its stream, so the stream has to outlive it.
    std::ostringstream trace;
    return ParseAST(trace).parseAST(expression, resolver).toString();
}

TEST(ParseAST, TreesOfExpressions)
{
    // Some rows fix rules that are easy to break. Of `=` and `==`, whichever comes first becomes
    // the root, as the pair `x = a == b` and `a == b = c` shows. A minus joins its number after an
    // operator, a comma or the bracket of a call, but not after a plain bracket: `f(-1)` keeps -1,
    // while `(-5)` becomes a subtraction without a left operand.
    const struct {
        const char* expression;
        const char* tree;
    } cases[] = {
        // priorities
        {"1 + 2 * 3", "(+ 1 (* 2 3))"},
        {"2 * 3 + 1", "(+ (* 2 3) 1)"},
        {"(1 + 2) * 3", "(* (+ 1 2) 3)"},
        {"a < b && c < d", "(&& (< a b) (< c d))"},
        {"x = 1 && 0", "(&& (= x 1) 0)"},
        {"f(x) + 1", "(+ f(x) 1)"},
        // arithmetic and comparisons group to the left, assignments to the right
        {"10 - 2 - 3", "(- (- 10 2) 3)"},
        {"2 - 1 + 1", "(+ (- 2 1) 1)"},
        {"8 / 4 / 2", "(/ (/ 8 4) 2)"},
        {"a < b < c", "(< (< a b) c)"},
        {"a = b = 1", "(= a (= b 1))"},
        {"x += y -= 2", "(+= x (-= y 2))"},
        {"x = a == b", "(= x (== a b))"},
        {"a == b = c", "(== a (= b c))"},
        {"a || b && c", "(|| a (&& b c))"},
        // negative numbers
        {"x = -5", "(= x -5)"},
        {"x = 3 * -2", "(= x (* 3 -2))"},
        {"x = 5 - -3", "(= x (- 5 -3))"},
        {"f(-1)", "f(-1)"},
        {"f(a, -1)", "f(a, -1)"},
        {"-x", "(- _ x)"},
        {"(-5)", "(- _ 5)"},
        {"a +", "(+ a _)"},
        // names, numbers, texts
        {"a.b.c", "a.b.c"},
        {"$Player.position", "$Player.position"},
        {"x.5", "x.5"},
        {"_x", "x"},
        {"2x", "2"},
        {".5", "5"},
        {"1.2.3", "1.2"},
        {"a b", "a"},
        {"a | b", "a"},
        {"!a", ""},
        {"a != b", "(!= a b)"},
        {"\"x;{y}\" + 1", "(+ \"x;{y}\" 1)"},
        {"\"open", "\"open \""},
        // calls and groups
        {"f()", "f()"},
        {"f (x)", "f(x)"},
        {"f(a, g(b, c))", "f(a, g(b, c))"},
        {"f(a,)", "f(a, _)"},
        {"(a)", "a"},
        {"((a))", "a"},
        {"", ""},
        {"()", ""},
        {"a, b", "Comma"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(treeOf(c.expression), c.tree) << c.expression;
}

TEST(ParseAST, LexesEveryOperator)
{
    std::ostringstream trace;
    ParseAST parser(trace);
    parser.parseAST("a+=1-=2*=3/=4==5=6<7>8<=9>=10&&11||12!=13+-*/(,)", nullptr);
    std::string kinds;
    for (const auto& lexem : parser.lexems) {
        if (lexem.isOperator() || lexem.type == LexemType::Brace_Open || lexem.type == LexemType::Brace_Close ||
            lexem.type == LexemType::Comma)
            kinds += std::string(lexemTypeName(lexem.type)) + " ";
    }
    EXPECT_EQ(kinds, "Operation_AddTo Operation_SubTo Operation_MulTo Operation_DivTo Operation_Equals Operation_Set "
                     "Operation_Less Operation_More Operation_LessEq Operation_MoreEq Operation_And Operation_Or "
                     "Operation_NotEquals Operation_Add Operation_Sub Operation_Mul Operation_Div Brace_Open Comma "
                     "Brace_Close ");
    EXPECT_EQ(parser.lexems.front().ToString(), "[Text] - 'a'");
}

TEST(ParseAST, ConstantExpressionsEvaluate)
{
    // The numbers are chosen so that wrong grouping changes the result: 10 - 2 - 3 would give 11
    // if grouped to the right, and 100 / 10 * 2 would give 5.
    const struct {
        const char* expression;
        float value;
    } cases[] = {
        {"1 + 2 * 3", 7}, {"(1 + 2) * 3", 9},   {"10 - 2 - 3", 5}, {"2 - 1 + 1", 2},
        {"8 / 4 / 2", 1}, {"100 / 10 * 2", 20}, {"5 - -3", 8},     {"1 < 2 == 1", 1},
    };
    for (const auto& c : cases) {
        std::ostringstream trace;
        ScriptTestInput input;
        const ScriptValuePtr result = ParseAST(trace).parseAST(c.expression, nullptr).evaluateAST(input);
        // Stops the test here, since the next check dereferences the result.
        ASSERT_NE(result, nullptr) << c.expression;
        EXPECT_EQ(result->getFloatValue(), c.value) << c.expression;
    }
}

TEST(ParseAST, EnumerationLabelsBecomeNumbers)
{
    struct Labels : ScriptConstantResolver {
        std::string resolveConstant(const std::string& s, ValueType& vt) const override
        {
            // Only Red is a constant; x and Blue come back unchanged as String and must stay names
            // in the tree.
            vt = s == "Red" ? ValueType::Float : ValueType::String;
            return s == "Red" ? "2" : s;
        }
    } labels;
    EXPECT_EQ(treeOf("x = Red + Blue", &labels), "(= x (+ 2 Blue))");
}

TEST(ParseAST, TracesAndDiagnosticsGoToTheOutput)
{
    // Both parses share one parser, so the expected text also shows that nothing of the unclosed
    // call leaks into the second expression.
    std::ostringstream trace;
    ParseAST parser(trace);
    parser.parseAST("f(\"q\", 12", nullptr);
    parser.parseAST("a )", nullptr);
    EXPECT_EQ(trace.str(), "parseAST: f(\"q\", 12         !\n"
                           "Quote: q\n"
                           "Number: 12\n"
                           "Parsing function call!\n"
                           "Error, there should be an close brace at the end of function call node\n"
                           "parseAST: a )         !\n"
                           "ERROR priority not set for Brace_Close!\n");
}

TEST(ParseAST, OverDeepExpressionsAreCutAndLogged)
{
    engine::LogCapture capture;
    std::ostringstream trace;
    // A hundred times MAX_TREE_DEPTH. In the brackets the only number lies below the limit, so no
    // tree is left; in the chain the nesting is on the left side, so the root survives and still
    // evaluates with its deepest part missing.
    const int depth = 20000;
    const ScriptAST nested = ParseAST(trace).parseAST(std::string(depth, '(') + "1" + std::string(depth, ')'), nullptr);
    EXPECT_EQ(nested.toString(), "");
    std::string chain = "1";
    for (int i = 0; i < depth; ++i)
        chain += " - 1";
    ScriptTestInput input;
    const ScriptAST sum = ParseAST(trace).parseAST(chain, nullptr);
    EXPECT_NE(sum.root, nullptr);
    EXPECT_NE(sum.evaluateAST(input), nullptr);
    // One error per parse, however many ranges lie too deep.
    EXPECT_EQ(capture.count(engine::LogLevel::Error), 2);
    EXPECT_TRUE(capture.contains(engine::LogLevel::Error, "nested deeper than"));
}

} // namespace
} // namespace SVM
