/*
 * Compiles short script texts and checks the resulting blocks, jump links, static values and
 * messages. Most tests go through compile, which returns the file with the compiler's output,
 * while a LogCapture in the test collects what goes to the log. Links are compared as block
 * positions, so the expected numbers count blocks from the function header at 0. Malformed and
 * generated texts go through expectSoundLinks, which checks the structure without expecting
 * particular content. The hostile inputs also come from a corpus directory, whose path is relative
 * to the working directory.
 */
#include "script/ScriptParser.h"

#include "engine/core/Log.h"
#include "engine/io/TextAsset.h"
#include "script/ScriptThread.h"
#include "script/ScriptValue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace SVM {
namespace {

struct Compiled {
    std::unique_ptr<ScriptFile> file;
    std::string out; ///< what the compiler wrote to its output
};

// The compiler and its stream are gone when this returns; the file stays usable because it does
// not depend on them.
Compiled compile(const std::string& text)
{
    std::ostringstream out;
    auto file = ScriptParser(out).parseText(text, "test");
    return {std::move(file), out.str()};
}

// The text of a block shows its type, level and buffer, so comparing one list checks the three
// together and a failure prints the whole layout.
std::vector<std::string> blocksOf(const ScriptFunction& function)
{
    std::vector<std::string> texts;
    for (const ScriptBlock* block : function.blocks)
        texts.push_back(block->ToString());
    return texts;
}

// A missing link becomes -1, so a wrong null fails as a number instead of crashing the test.
int indexOf(const ScriptBlock* block)
{
    return block ? block->indexInFunction : -1;
}

size_t countOf(const std::string& text, const std::string& fragment)
{
    size_t count = 0;
    // The search resumes one character after a match, so overlapping matches count: "aa" occurs
    // twice in "aaa".
    for (size_t at = text.find(fragment); at != std::string::npos; at = text.find(fragment, at + 1))
        ++count;
    return count;
}

// Every link of every function points into that same function, and indices match positions.
void expectSoundLinks(const ScriptFile& file)
{
    for (const auto& function : file.funcs) {
        const auto& blocks = function->blocks;
        const auto inFunction = [&](const ScriptBlock* target) {
            // Null is accepted, since many blocks have no link and a missing brace or label leaves
            // one unset.
            return target == nullptr || std::find(blocks.begin(), blocks.end(), target) != blocks.end();
        };
        for (size_t i = 0; i < blocks.size(); ++i) {
            // A failed ASSERT leaves this helper only; the calling test goes on with its next
            // input.
            ASSERT_EQ(blocks[i]->indexInFunction, static_cast<int>(i));
            ASSERT_TRUE(inFunction(blocks[i]->jumpIfFalse));
            ASSERT_TRUE(inFunction(blocks[i]->alwaysJumpTowards));
        }
    }
}

TEST(ScriptParser, FunctionWithNestedControlFlow)
{
    // Must exist before the compilation, or its messages would not be collected for the check at
    // the end.
    engine::LogCapture capture;
    const Compiled c = compile(R"(void main(int a, text b) {
  x = 1;
  if (a > b) {
    while (x < 3) { x = x + 1; }
  } else {
    for (i = 0; i < 3; i = next(i)) { y = i; }
  }
  goto end;
  end:
  return;
}
)");
    ASSERT_EQ(c.file->funcs.size(), 1u);
    const ScriptFunction& main = *c.file->funcs[0];
    EXPECT_EQ(main.name, "main");
    ASSERT_TRUE(main.args.has_value());
    ASSERT_EQ(main.args->size(), 2u);
    EXPECT_EQ((*main.args)[0].type, "int");
    EXPECT_EQ((*main.args)[0].name, "a");
    EXPECT_EQ((*main.args)[1].type, "text");
    EXPECT_EQ((*main.args)[1].name, "b");
    EXPECT_EQ(main.getFileName(), "test");
    // A closing brace shows the level outside its body, one less than its opening brace. The for
    // header is a single block again after its three pieces were joined.
    const std::vector<std::string> expected = {
        "[Operand_FunctionHeader; 0] void main(int a, text b)",
        "[Bracket_Curly_Open; 1] ",
        "[Operand_Generic; 1] x = 1",
        "[Operand_If; 1] a > b",
        "[Bracket_Curly_Open; 2] ",
        "[Operand_While; 2] x < 3",
        "[Bracket_Curly_Open; 3] ",
        "[Operand_Generic; 3] x = x + 1",
        "[Bracket_Curly_Close; 2] ",
        "[Bracket_Curly_Close; 1] ",
        "[Operand_Else; 1] ",
        "[Bracket_Curly_Open; 2] ",
        "[Operand_For; 2] i = 0;i < 3;i = next(i)",
        "[Bracket_Curly_Open; 3] ",
        "[Operand_Generic; 3] y = i",
        "[Bracket_Curly_Close; 2] ",
        "[Bracket_Curly_Close; 1] ",
        "[Operand_Goto; 1] end",
        "[Label; 1] end",
        "[Operand_Return; 1] ",
        "[Bracket_Curly_Close; 0] ",
    };
    EXPECT_EQ(blocksOf(main), expected);
    const auto& b = main.blocks;
    EXPECT_EQ(b[3]->ast->toString(), "(> a b)");
    // The if is block 3 with its body in 4 to 9, so a false condition leads to the closing brace
    // at 9.
    EXPECT_EQ(indexOf(b[3]->jumpIfFalse), 9);
    EXPECT_EQ(indexOf(b[5]->jumpIfFalse), 8);
    // The while body closes at 8, which leads back to the header at 5. The for loop does the same
    // with 15 and 12.
    EXPECT_EQ(indexOf(b[8]->alwaysJumpTowards), 5);
    // The brace that ends the if body skips the else body, which closes at 16.
    EXPECT_EQ(indexOf(b[9]->alwaysJumpTowards), 16);
    EXPECT_EQ(indexOf(b[12]->jumpIfFalse), 15);
    EXPECT_EQ(indexOf(b[15]->alwaysJumpTowards), 12);
    EXPECT_EQ(b[12]->ast_for_startOperand->toString(), "(= i 0)");
    EXPECT_EQ(b[12]->ast->toString(), "(< i 3)");
    EXPECT_EQ(b[12]->ast_for_postOperation->toString(), "(= i next(i))");
    EXPECT_EQ(indexOf(b[17]->alwaysJumpTowards), 18);
    EXPECT_EQ(b[2]->line, 2);
    EXPECT_EQ(b[20]->line, 11);
    EXPECT_EQ(capture.count(engine::LogLevel::Warning) + capture.count(engine::LogLevel::Error), 0);
    EXPECT_NE(c.out.find("Done \n"), std::string::npos);
}

TEST(ScriptParser, EnumerationsAndStatics)
{
    // X stands in both enumerations, at index 0 in A and at 2 in B, so the lookup below shows
    // which one is used.
    engine::LogCapture capture;
    const Compiled c = compile(R"(enum A { X, Y } enum B { P, Q, X }
static_var n;
static_var k = 2 + 3;
static_var q = Y + 10;
static x = 1;
static_var b = a;
void f() { v = Q; }
)");
    const ScriptFile& file = *c.file;
    ASSERT_EQ(file.enums.size(), 2u);
    EXPECT_EQ(file.enums[0].vals.size(), 2u);
    ASSERT_EQ(file.enums[1].vals.size(), 3u);
    EXPECT_EQ(file.enums[1].findValue("X")->index, 2);
    // Starts as a type that neither lookup gives, so the checks see that resolveConstant has set
    // it.
    ValueType vt = ValueType::Null;
    EXPECT_EQ(file.resolveConstant("X", vt), "0"); // the first enumeration wins
    EXPECT_EQ(vt, ValueType::Float);
    // An unknown name comes back unchanged, with the type String.
    EXPECT_EQ(file.resolveConstant("Z", vt), "Z");
    EXPECT_EQ(vt, ValueType::String);
    // "X, Y" has one comma and "P, Q, X" has two, which makes three messages.
    EXPECT_EQ(countOf(c.out, "ERROR priority not set for Comma!"), 3u); // label lists parse as expressions

    const ASTVariableList& statics = file.staticVars;
    ASSERT_EQ(statics.Count(), 6);
    // In the order of registration. n has no initialiser and reads as NULL, k is 2 + 3 = 5, and q
    // is 11 because the label Y stands for 1. For `static_var b = a`, b comes first and a gets an
    // entry after it.
    const std::vector<std::pair<std::string, std::string>> expected = {{"n", "NULL"},   {"k", "5"}, {"q", "11"},
                                                                       {"static", "1"}, {"b", ""},  {"a", "NULL"}};
    for (int i = 0; i < statics.Count(); ++i) {
        EXPECT_EQ(statics.getByIndex(i).name, expected[static_cast<size_t>(i)].first);
        EXPECT_EQ(statics.getByIndex(i).getStringValue(), expected[static_cast<size_t>(i)].second);
    }
    EXPECT_EQ(statics.findVariable("b")->value->type, ValueType::Variable); // names stay unresolved
    EXPECT_TRUE(capture.contains(engine::LogLevel::Info, "Static variables of test"));
    EXPECT_TRUE(capture.contains(engine::LogLevel::Info, "Var - k value 5"));

    ASSERT_EQ(file.funcs.size(), 1u);
    // Q has index 1 in its enumeration, and the number is already in the tree after compilation.
    EXPECT_EQ(file.funcs[0]->blocks[2]->ast->toString(), "(= v 1)");
    // The argument list stays unset rather than empty when a header has no arguments.
    EXPECT_FALSE(file.funcs[0]->args.has_value());
    EXPECT_EQ(file.findFunction("f"), file.funcs[0].get());
    EXPECT_EQ(file.findFunction("g"), nullptr);
}

TEST(ScriptParser, KeywordsNeedAWordBoundary)
{
    // Names that begin with a keyword must stay plain statements. `i f (a)` and `elseif(b)` show
    // the other side: spaces in the text are skipped, and the space inside "else if(" may be
    // missing.
    const Compiled c =
        compile("void f() { returnCount = 1; enumCount = 2; gotoX = 3; elsewhere = 4; forward(1); iffy(1); "
                "staticX = 5; i f (a) { } elseif(b) { } return; }");
    EXPECT_TRUE(c.file->enums.empty());
    const std::vector<std::string> expected = {
        "[Operand_FunctionHeader; 0] void f()",
        "[Bracket_Curly_Open; 1] ",
        "[Operand_Generic; 1] returnCount = 1",
        "[Operand_Generic; 1] enumCount = 2",
        "[Operand_Generic; 1] gotoX = 3",
        "[Operand_Generic; 1] elsewhere = 4",
        "[Operand_Generic; 1] forward(1)",
        "[Operand_Generic; 1] iffy(1)",
        "[Operand_Generic; 1] staticX = 5",
        "[Operand_If; 1] a",
        "[Bracket_Curly_Open; 2] ",
        "[Bracket_Curly_Close; 1] ",
        "[Operand_ElseIf; 1] b",
        "[Bracket_Curly_Open; 2] ",
        "[Bracket_Curly_Close; 1] ",
        "[Operand_Return; 1] ",
        "[Bracket_Curly_Close; 0] ",
    };
    EXPECT_EQ(blocksOf(*c.file->funcs[0]), expected);
    // at the top level too: a header whose return type starts with a keyword stays a function
    const Compiled top = compile("enumeration f() { } staticThing g() { }");
    // Both names continue after "enum" and "static", so the word check fails and the texts are
    // taken as headers.
    EXPECT_EQ(top.file->funcs.size(), 2u);
    EXPECT_EQ(top.file->staticVars.Count(), 0);
}

TEST(ScriptParser, ElseIfTestsItsCondition)
{
    const Compiled c = compile("void f() { if (a) { x = 1; } else if (b) { x = 2; } else { x = 3; } }");
    const auto& b = c.file->funcs[0]->blocks;
    // The if is block 2 with its body in 3 to 5, the else-if is 6 with 7 to 9, and the else is 10
    // with 11 to 13. The two ASSERTs guard the dereference that follows.
    ASSERT_EQ(b[6]->type, BlockType::Operand_ElseIf);
    ASSERT_NE(b[6]->ast, nullptr);
    EXPECT_EQ(b[6]->ast->toString(), "b");
    EXPECT_EQ(indexOf(b[2]->jumpIfFalse), 5);        // a false: on to the else if
    EXPECT_EQ(indexOf(b[5]->alwaysJumpTowards), 9);  // a true: past the else-if body
    EXPECT_EQ(indexOf(b[6]->jumpIfFalse), 9);        // b false: on to the else
    EXPECT_EQ(indexOf(b[9]->alwaysJumpTowards), 13); // b true: past the else body
}

TEST(ScriptParser, LastStatementWithoutSemicolonIsCompiled)
{
    engine::LogCapture capture;
    // The second variable ends with the text instead of a ';' and must still be stored with its
    // value.
    const Compiled statics = compile("static_var n = 1;\nstatic_var last = 3");
    ASSERT_NE(statics.file->staticVars.findVariable("last"), nullptr);
    EXPECT_EQ(statics.file->staticVars.findVariable("last")->getStringValue(), "3");
    EXPECT_TRUE(capture.contains(engine::LogLevel::Warning, "test line 2: the last statement has no ;"));

    const Compiled body = compile("void f() { x = 1");
    // The body is not closed either. No brace is added for it, so the statement is the last block.
    EXPECT_EQ(blocksOf(*body.file->funcs[0]).back(), "[Operand_Generic; 1] x = 1");
    // The capture spans both compilations, with one warning from each.
    EXPECT_EQ(capture.count(engine::LogLevel::Warning), 2);
}

TEST(ScriptParser, QuotesAndCommentsWhileScanning)
{
    const Compiled c = compile("void f() {\n"
                               "  say(\"a;b{c}:d\", \"tab\there\");\n"
                               "  s = \"line\ntwo\";\n"
                               "  a = 1; /*/ b = 2; // c\n"
                               "  d = 3; /* never closed\n"
                               "  e = 4; }");
    const std::vector<std::string> expected = {
        "[Operand_FunctionHeader; 0] void f()",
        "[Bracket_Curly_Open; 1] ",
        "[Operand_Generic; 1] say(\"a;b{c}:d\", \"tab here\")",
        "[Operand_Generic; 1] s = \"linetwo\"",
        "[Operand_Generic; 1] a = 1",
        "[Operand_Generic; 1] b = 2",
        "[Operand_Generic; 1] d = 3",
    };
    const ScriptFunction& f = *c.file->funcs[0];
    EXPECT_EQ(blocksOf(f), expected);
    EXPECT_EQ(f.blocks[3]->line, 4); // the line feed inside quotes still counts
    EXPECT_EQ(f.blocks[6]->line, 6);
    // The self-closing one, the one after `//` and the one left open.
    EXPECT_EQ(countOf(c.out, "Parsed comment and now we are at"), 3u);
    // The line feed inside the open comment is counted too; without it the total would be 6.
    EXPECT_NE(c.out.find("Parsed total 7 lines\n"), std::string::npos);
}

TEST(ScriptParser, ReportsWhatItFindsWrong)
{
    const struct {
        const char* text;
        const char* message;
        // "void f" gives its message twice: once for the missing '(' and once for reaching the end
        // without ')'.
        size_t times;
        engine::LogLevel level; // Info: the compiler's output, not the log
    } cases[] = {
        {"enum E A; B }", "There should be an opening brace directly after enum header", 1, engine::LogLevel::Error},
        {"enum E { A, B", "Unexpected end of file found in enum", 1, engine::LogLevel::Error},
        {"void f() { for (i = 0; i < 3) { } }", "Fore should have 3 operands with two ;", 1, engine::LogLevel::Info},
        {"void f", "Error in function header", 2, engine::LogLevel::Info},
        {"main() { }", "Error in function header", 1, engine::LogLevel::Info},
        {"void f() { x = 1; else { } }", "Operand_Else: There should be a closing brace before if", 1,
         engine::LogLevel::Info},
        {"void f() { if (a) { } else x = 1; }", "Operand_Else: There should be a open brace after if", 1,
         engine::LogLevel::Info},
        {"void f() { goto nowhere; }", "Label nowhere not found", 1, engine::LogLevel::Warning},
        {"void f() { goto end; } void g() { end: }", "Label end not found", 1, engine::LogLevel::Warning},
        {"static_var s = max(1, 2);", "Compile time function call to max", 1, engine::LogLevel::Warning},
    };
    for (const auto& c : cases) {
        // A new capture for each case, so counts do not add up over the table.
        engine::LogCapture capture;
        const Compiled compiled = compile(c.text);
        if (c.level == engine::LogLevel::Info) {
            EXPECT_EQ(countOf(compiled.out, c.message), c.times) << c.text;
            // Warnings are not checked here, because a case such as "void f" also logs that its
            // last statement has no ';'.
            EXPECT_EQ(capture.count(engine::LogLevel::Error), 0) << c.text;
        } else {
            // Counts the expected level alone: "enum E { A, B" logs a warning about the missing
            // ';' next to its one error.
            EXPECT_EQ(capture.count(c.level), static_cast<int>(c.times)) << c.text;
            EXPECT_TRUE(capture.contains(c.level, c.message)) << c.text;
        }
        // A reported text must still give links that stay inside their function.
        expectSoundLinks(*compiled.file);
    }
}

TEST(ScriptParser, HeadersAsTheWordReaderSeesThem)
{
    // Four headers that depart from `type name(arguments)`, read as linkHeader takes them word by
    // word.
    const Compiled c = compile("void f(int a text b) { } void f2 { } main() { } void _go() { }");
    const auto& funcs = c.file->funcs;
    ASSERT_EQ(funcs.size(), 4u);
    // The comma between arguments is optional.
    EXPECT_EQ(funcs[0]->args->size(), 2u);
    EXPECT_EQ((*funcs[0]->args)[1].name, "b");
    EXPECT_EQ(funcs[1]->name, "f2");
    // Without parentheses the argument loop still runs once, reads two empty words and adds them
    // as an argument before it sees the end.
    ASSERT_EQ(funcs[1]->args->size(), 1u);
    EXPECT_EQ((*funcs[1]->args)[0].name, "");
    // `main` is taken as the return type, so the next word, a parenthesis, becomes the name.
    EXPECT_EQ(funcs[2]->name, "(");
    // '_' can't start a word and is skipped.
    EXPECT_EQ(funcs[3]->name, "go");
}

TEST(ScriptParser, SelfTestOfTheKeywordMatcherPasses)
{
    // The self-test runs before the scan, so even an empty text produces its report.
    const Compiled c = compile("");
    EXPECT_EQ(countOf(c.out, "TEST PASSED"), 6u);
    EXPECT_EQ(countOf(c.out, "INDEX OK"), 6u);
    // Pins the exact wording of one case. The '(' of "else if(" is at index 7, so the reported
    // position is 8.
    EXPECT_NE(c.out.find("testStartsWith - else if(12), check for else if(, expecting result True and index 8.\n"
                         "TEST PASSED\nGiven index is 8!\nINDEX OK\n"),
              std::string::npos);
}

// A tiny deterministic generator, so the hostile inputs are the same on every run.
std::string randomBytes(size_t size, std::uint32_t seed, std::string_view alphabet)
{
    std::string text(size, ' ');
    for (char& c : text) {
        // A linear congruential step; unsigned arithmetic wraps around by definition, so the
        // sequence is the same on each platform.
        seed = seed * 1664525u + 1013904223u;
        // Takes the upper bits, because the low bits of such a generator repeat after short
        // periods. An empty alphabet gives bytes of any value and also avoids a division by zero.
        c = alphabet.empty() ? static_cast<char>(seed >> 24) : alphabet[(seed >> 16) % alphabet.size()];
    }
    return text;
}

std::vector<std::string> nastyInputs()
{
    std::vector<std::string> inputs = {
        "",
        "{",
        "}",
        "}}}}{{{{",
        ";;;:::",
        "\"",
        "\"{;}",
        "/*",
        "/",
        "//",
        "void f() { /* x = 1; }",
        "for(",
        "void f() { for( }",
        "void f() { for(;;) { } }",
        "void f() { for(a;b",
        "void f() { else",
        "void f() { else }",
        "void f() { goto",
        "void f() { goto; }",
        "void f() { if(",
        "enum",
        "enum {",
        "enum E { A, B } enum",
        "static_var",
        "static_var = ;",
        "static_var a = a; static_var c = 2 * a;",
        "static_var a = b; static_var b = a; static_var c = 1 + a * b;",
        "void f(",
        "void f(,,,,",
        "void f(int",
        "f() { x = f(f(f(; }",
        "void f() { x = ((((; y = )))); }",
        std::string(1, '\0'),
        "void f() { x = \"\0\"; }", // NOLINT(bugprone-string-literal-with-embedded-nul): cut on purpose
    };
    // This and the next two inputs nest braces, parentheses and signs very deeply. Recursion
    // without a limit would overflow the stack here, and a pass with quadratic cost would become
    // noticeably slow.
    inputs.push_back(std::string(50000, '{') + std::string(50000, '}'));
    inputs.push_back("void f() { x = " + std::string(50000, '(') + "1; }");
    inputs.push_back("static_var s = " + std::string(30000, '-') + "1;");
    inputs.push_back(randomBytes(1 << 20, 1, {}));
    // Plain random bytes seldom form statements, so this alphabet favours separators, quotes,
    // operators and the letters of keywords.
    inputs.push_back(randomBytes(1 << 18, 2, "{}();:,\"/*=+-<>!&| \nabcfiorwlsetnu0123456789._$"));
    // 37 shorter texts, one for each seed from 3 to 39, so a failure can be traced to a small
    // input.
    for (std::uint32_t seed = 3; seed < 40; ++seed)
        inputs.push_back(randomBytes(2000, seed, "{}();:,\" \n/*=+-ifelsewhorgtunum0123456789abxy"));
    const std::filesystem::path corpus = "script/fuzz_corpus";
    // The iterator throws when the directory does not exist, so the test has to run from the
    // directory that contains `script`.
    for (const auto& entry : std::filesystem::directory_iterator(corpus)) {
        // Binary mode keeps the bytes as they are, with no translation of line ends.
        std::ifstream stream(entry.path(), std::ios::binary);
        inputs.emplace_back(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
    }
    return inputs;
}

TEST(ScriptParser, SurvivesHostileText)
{
    engine::LogCapture capture;
    // A stream without a buffer is in a failed state and drops what is written to it, which spares
    // the memory for the traces.
    std::ostream discard(nullptr);
    const std::vector<std::string> inputs = nastyInputs();
    ASSERT_GT(inputs.size(), 70u); // the corpus files are there
    for (const std::string& input : inputs) {
        // Each input gets its own compiler, so nothing carries over from the text before it.
        const auto file = ScriptParser(discard).parseText(input, "nasty");
        ASSERT_NE(file, nullptr);
        expectSoundLinks(*file);
    }
    // an unterminated quote, comment or body is still reported: at least the missing ;
    capture.clear();
    // The open quote takes the rest of the text, so the statement is still in the buffer when the
    // scan ends. The capture was cleared just before, so the warning can come from this text only.
    ScriptParser(discard).parseText("void f() { say(\"open", "nasty");
    EXPECT_TRUE(capture.contains(engine::LogLevel::Warning, "has no ;"));
}

TEST(ScriptParser, ParseFileReadsFromStorage)
{
    const std::filesystem::path path = std::filesystem::temp_directory_path() / "script_parser_test.txt";
    // The temporary stream closes at the end of the statement, so the content is on disk before it
    // is read.
    std::ofstream(path) << "void f() { x = 1; }";
    std::ostream discard(nullptr);
    const auto file = ScriptParser(discard).parseFile(path.string());
    EXPECT_EQ(file->fileName, path.string());
    EXPECT_EQ(file->funcs.size(), 1u);
    // EXPECT does not leave the test, so the file is removed even when a check above has failed.
    std::filesystem::remove(path);

    engine::LogCapture capture;
    const auto missing = ScriptParser(discard).parseFile("no/such/file.txt");
    // An unreadable file gives an empty result rather than null, which is why the pointer can be
    // used without a check.
    EXPECT_TRUE(missing->blocks.empty());
    EXPECT_TRUE(capture.contains(engine::LogLevel::Error, "can't read no/such/file.txt"));
}

TEST(ScriptParser, ParseFileCompilesATextAssetUnderItsName)
{
    auto asset = std::make_shared<engine::TextAsset>();
    asset->name = "scripts/door";
    asset->text = "enum S { Shut, Open } void open() { s = Open; }";
    std::ostream discard(nullptr);
    const auto file = ScriptParser(discard).parseFile(asset);
    EXPECT_EQ(file->fileName, "scripts/door");
    // Compares the pointers: the file shares the asset itself and holds no copy.
    EXPECT_EQ(file->textAsset, asset);
    ASSERT_NE(file->findFunction("open"), nullptr);
    // The function reports the name of the file it belongs to, here the asset's name.
    EXPECT_EQ(file->findFunction("open")->getFileName(), "scripts/door");

    // Text compiled directly has no asset to record.
    EXPECT_EQ(ScriptParser(discard).parseText("void f() { }", "plain")->textAsset, nullptr);

    engine::LogCapture capture;
    // The type is spelled out to select the overload; a bare nullptr would fit the std::string one
    // as well and be ambiguous.
    const auto none = ScriptParser(discard).parseFile(std::shared_ptr<const engine::TextAsset>());
    EXPECT_TRUE(none->blocks.empty());
    EXPECT_TRUE(none->fileName.empty());
    EXPECT_TRUE(capture.contains(engine::LogLevel::Error, "ScriptParser::parseFile: no text asset"));
}

TEST(ScriptParser, TestASTReportsEachExpression)
{
    const struct {
        const char* expression;
        float expected;
        bool bOk;
        const char* verdict;
    } cases[] = {
        {"2 + 3 * 4", 14.0f, true, "AST OK"},
        {"10 / 4", 2.55f, true, "AST OK"}, // within 0.1
        {"10 / 4", 2.65f, false, "AST ERROR, got 2.5, expected 2.65"},
        {"\"7\" + 1", 71.0f, true, "AST OK"},              // a text joins and reads back as a number
        {"", 1.0f, false, "AST ERROR, got 0, expected 1"}, // no value reads as 0
    };
    for (const auto& c : cases) {
        // A new stream per case, so the first and last lines checked below belong to this
        // expression.
        std::ostringstream out;
        EXPECT_EQ(ScriptParser(out).testAST(c.expression, c.expected), c.bOk) << c.expression;
        // the expression parser's own trace stands between the two lines
        EXPECT_TRUE(out.str().starts_with(std::string("Testing expression - ") + c.expression + "!\n")) << out.str();
        EXPECT_TRUE(out.str().ends_with(std::string("\n") + c.verdict + "\n")) << out.str();
    }
}

TEST(ScriptParser, TestASTOnAGivenInputKeepsItsNames)
{
    std::ostringstream out;
    ScriptParser parser(out);
    ASTInput_Basic input;
    // The assignment stores a in `input`, and the second expression reads it from there: 4 * 2 =
    // 8.
    parser.testAST("a = 4", &input);
    const ScriptValuePtr doubled = parser.testAST("a * 2", &input);
    ASSERT_NE(doubled, nullptr);
    EXPECT_EQ(doubled->getFloatValue(), 8.0f);
    const ScriptValuePtr fresh = parser.testAST("a * 2", nullptr); // a fresh input knows no a
    ASSERT_NE(fresh, nullptr);
    // The unknown name counts as 0 in the product, and the result is still a value, not null.
    EXPECT_EQ(fresh->getFloatValue(), 0.0f);
    // Both evaluations of `a * 2` are announced, the one on the given input and the one on a fresh
    // input.
    EXPECT_EQ(countOf(out.str(), "Testing expression - a * 2!"), 2u);
}

} // namespace
} // namespace SVM
