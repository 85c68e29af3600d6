/*
 * Compiles a script text in passes over one shared list of blocks. parseText resets the scan state
 * and scan fills the list; classification, enumeration reading, joining of for headers and
 * expression parsing then rework those blocks in place. buildFunctions hands raw block pointers to
 * the functions and evaluates static initialisers with the compiler itself as evaluation input,
 * and linkBlocks adds the jump links. The order matters: enumerations are read before expressions
 * are parsed, and surplus blocks are dropped before functions point to them. The passes reach the
 * file being built through outFile, which parseText sets at its start and clears at its end.
 */
#include "script/ScriptParser.h"

#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/io/TextAsset.h"
#include "script/FunctionAccessors.h"
#include "script/NumberText.h"
#include "script/ScriptThread.h"
#include "script/ScriptValue.h"

#include <array>
#include <cmath>
#include <optional>
#include <sstream>
#include <unordered_map>

namespace SVM {

namespace {

// A text that ends in a letter needs a word-boundary check after the match; one that ends in '('
// carries its own boundary.
struct Keyword {
    const char* text;
    BlockType type;
};

// Tried in this order; "else if(" before "else".
constexpr std::array<Keyword, 7> STATEMENT_KEYWORDS{{
    {"return", BlockType::Operand_Return},
    {"goto", BlockType::Operand_Goto},
    {"if(", BlockType::Operand_If},
    {"else if(", BlockType::Operand_ElseIf},
    {"else", BlockType::Operand_Else},
    {"while(", BlockType::Operand_While},
    {"for(", BlockType::Operand_For},
}};

// Used twice: to classify a top-level block, and to cut the prefix off before the initialiser is
// parsed.
constexpr std::string_view STATIC_VAR_PREFIX = "static_var";

// Bytes from 0x80 up count as letters, so the bytes of a multi-byte UTF-8 character stay together
// in one word. The parameter must be unsigned: as a signed char such a byte would be negative and
// fail the comparison.
bool isLetter(unsigned char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c >= 0x80;
}

// Has no '.', unlike isNameChar, so a word in a function header ends at a dot.
bool isWordChar(unsigned char c)
{
    return isLetter(c) || (c >= '0' && c <= '9') || c == '_';
}

// Characters that continue a name in expressions; a keyword followed by one is part of a longer name.
bool isNameChar(unsigned char c)
{
    return isWordChar(c) || c == '.';
}

// The end of the text is a boundary too. With at = 6, "return" and "return(1)" end a word there,
// while "returnCount" does not because 'C' continues the name.
bool endsWord(const std::string& txt, size_t at)
{
    return at >= txt.size() || !isNameChar(static_cast<unsigned char>(txt[at]));
}

// `txt` starts with `word` as a whole word.
bool startsWithWord(const std::string& txt, std::string_view word)
{
    return txt.starts_with(word) && endsWord(txt, word.size());
}

// Empty pieces are kept, so n separators give n + 1 pieces and the result has at least one: "a;;"
// gives "a", "" and "". processFor relies on this count.
std::vector<std::string> split(const std::string& text, char separator)
{
    std::vector<std::string> pieces(1);
    for (char c : text) {
        if (c == separator)
            pieces.emplace_back();
        else
            pieces.back() += c;
    }
    return pieces;
}

std::string trimmedOf(const std::string& text, std::string_view chars)
{
    // For "  a b " first is 2 and the last kept index is 4, so 4 - 2 + 1 = 3 characters remain.
    // Once first is found, the search from the back finds something as well.
    const size_t first = text.find_first_not_of(chars);
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(chars) - first + 1);
}

// For every block, the first later block that stands at a lower brace depth, or -1: the closing
// brace of the innermost body that a block opens or stands in.
std::vector<int> nextLowerDepth(const std::vector<ScriptBlock*>& blocks)
{
    // A brace is counted before its own depth is stored: '{' gets the depth of its body and '}'
    // the depth outside it. The blocks `if`, `{`, `x`, `}` get 0, 1, 1, 0, so the first lower
    // block after `{` is its own `}`.
    std::vector<int> depth(blocks.size());
    int d = 0;
    for (size_t i = 0; i < blocks.size(); ++i) {
        d += blocks[i]->type == BlockType::Bracket_Curly_Open ? 1 : 0;
        d -= blocks[i]->type == BlockType::Bracket_Curly_Close ? 1 : 0;
        depth[i] = d;
    }
    std::vector<int> next(blocks.size(), -1);
    // A stack of later indices whose depth grows towards the top. An entry at least as deep as
    // block i can be dropped for good: to an earlier block that stands deeper than it, block i is
    // lower too, and nearer. An index is pushed once and popped at most once, so the walk stays
    // linear on deep nesting.
    std::vector<int> pending;
    for (size_t i = blocks.size(); i-- > 0;) {
        while (!pending.empty() && depth[static_cast<size_t>(pending.back())] >= depth[i])
            pending.pop_back();
        next[i] = pending.empty() ? -1 : pending.back();
        pending.push_back(static_cast<int>(i));
    }
    return next;
}

} // namespace

std::string ScriptParser::ParseUtil::getNextWord()
{
    const int n = static_cast<int>(s.size());
    while (p < n) {
        const auto c = static_cast<unsigned char>(s[static_cast<size_t>(p)]);
        if (c == '(' || c == ')' || c == ',') {
            ++p;
            return w = std::string(1, static_cast<char>(c));
        }
        // A digit or '_' can't start a word and is skipped further down, so "_go" is read as "go".
        if (isLetter(c)) {
            const int start = p;
            while (p < n && isWordChar(static_cast<unsigned char>(s[static_cast<size_t>(p)])))
                ++p;
            return w = s.substr(static_cast<size_t>(start), static_cast<size_t>(p - start));
        }
        ++p; // spaces and any other character
    }
    return w = std::string();
}

bool ScriptParser::ParseUtil::checkChar(char c)
{
    // The spaces are consumed even when the character then differs. That does no harm to the
    // header reader, since getNextWord would skip them too.
    while (p < static_cast<int>(s.size()) && s[static_cast<size_t>(p)] == ' ')
        ++p;
    if (p < static_cast<int>(s.size()) && s[static_cast<size_t>(p)] == c) {
        ++p;
        return true;
    }
    return false;
}

// Keeps a pointer to the stream, so the stream must outlive the compiler.
ScriptParser::ScriptParser(std::ostream& out) : out(&out) {}

std::unique_ptr<ScriptFile> ScriptParser::parseText(const std::string& inText, const std::string& name)
{
    auto file = std::make_unique<ScriptFile>();
    file->fileName = name;
    // The raw pointer gives the passes, parseAST and the variable callbacks access to the file
    // while the local unique_ptr owns it.
    outFile = file.get();
    s = inText;
    pos = 0;
    lineIndex = 1;
    level = 0;
    buffer.clear();
    // An earlier text can end inside a quote or with unbalanced braces; without the reset of this
    // flag and of level, the next text would be cut and classified wrongly.
    bInQuotes = false;
    selfTestStartsWith();
    scan();
    classifyBlocks();
    // Must precede processBlock: parseAST hands outFile to the expression parser, which takes the
    // enumeration labels from it as constants.
    readEnums();
    // Must precede processBlock as well, because processFor expects the three parts of a header in
    // one buffer.
    joinForHeaders();
    for (auto& block : outFile->blocks)
        processBlock(*block);
    buildFunctions();
    for (auto& function : outFile->funcs)
        linkFunction(*function);
    // A loop of its own, so that names are bound after the last function has its name, arguments
    // and links.
    for (auto& function : outFile->funcs)
        function->bindNames();
    *out << "Done \n";
    // The caller owns the file from here on. With the pointer cleared, later setVariable and
    // getVariable calls do nothing instead of reaching into a file that may be gone.
    outFile = nullptr;
    return file;
}

std::unique_ptr<ScriptFile> ScriptParser::parseFile(const std::string& fileName)
{
    // A failed read shows up in the log alone: the caller still gets a file object, under the
    // requested name and without blocks, so a null check would not detect it.
    const std::optional<std::string> text = engine::Files::readText(fileName, engine::FileLimits::SCRIPT_BYTES);
    if (!text) {
        engine::Log::error("ScriptParser::parseFile: can't read " + engine::Log::escape(fileName) +
                           "; compiled as an empty file");
        return parseText({}, fileName);
    }
    return parseText(*text, fileName);
}

std::unique_ptr<ScriptFile> ScriptParser::parseFile(std::shared_ptr<const engine::TextAsset> ta)
{
    if (!ta) {
        engine::Log::error("ScriptParser::parseFile: no text asset; compiled as an empty file");
        return parseText({}, {});
    }
    std::unique_ptr<ScriptFile> file = parseText(ta->text, ta->name);
    // Moved only now, because parseText reads the text and the name through ta. The file then
    // shares ownership and keeps the asset alive.
    file->textAsset = std::move(ta);
    return file;
}

bool ScriptParser::testAST(const std::string& text, float expected)
{
    ASTInput_Basic input;
    const ScriptValuePtr result = testAST(text, &input);
    // No value counts as 0, so an expression without a result passes when 0 is expected. A NaN
    // result fails, as its comparison below is false.
    const float got = result ? result->getFloatValue() : 0.0f;
    if (std::fabs(got - expected) < TEST_AST_EPSILON) {
        *out << "AST OK\n";
        return true;
    }
    *out << "AST ERROR, got " << numberToText(got) << ", expected " << numberToText(expected) << "\n";
    return false;
}

ScriptValuePtr ScriptParser::testAST(const std::string& text, ASTInput_Basic* inToUse)
{
    *out << "Testing expression - " << text << "!\n";
    // Holds the default input in this frame until the evaluation is over; it stays empty when the
    // caller passes an input.
    std::optional<ASTInput_Basic> fresh;
    if (inToUse == nullptr)
        inToUse = &fresh.emplace();
    return parseAST(text).evaluateAST(*inToUse);
}

ScriptAST ScriptParser::parseAST(const std::string& text)
{
    // During parseText outFile is the file being built, and its enumeration labels can be
    // resolved. For a direct call such as testAST it is null.
    return ParseAST(*out).parseAST(text, outFile);
}

bool ScriptParser::startsWithIgnoreSpaces(const std::string& txt, const std::string& match, int& after)
{
    // k walks `match` and i walks `txt`. "else if(" on "elseif(b)": after the second 'e' k steps
    // over the space from 4 to 5, and '(' at i = 6 completes the match, so `after` is 7. An empty
    // `match` gives false.
    size_t k = 0;
    for (size_t i = 0; i < txt.size() && k < match.size(); ++i) {
        if (txt[i] == ' ')
            continue;
        if (txt[i] != match[k])
            break;
        ++k;
        // Skips one space, and only after a matched character; a `match` that begins with a space
        // or has two in a row would fail.
        if (k < match.size() && match[k] == ' ')
            ++k;
        if (k >= match.size()) {
            after = static_cast<int>(i + 1);
            return true;
        }
    }
    // Reached both on a mismatch and when `txt` ends before `match` is used up.
    after = -1;
    return false;
}

void ScriptParser::selfTestStartsWith()
{
    // The cases run on each parseText and write to the output stream only, so a failed one does
    // not change what is compiled. For "if (4==12)" the '(' stands at index 3, which gives 4 as
    // the position after it.
    struct Case {
        const char* text;
        const char* keyword;
        bool bExpected;
        int expectedIndex;
    };
    static constexpr std::array<Case, 6> cases{{
        {"if (4==12)", "if(", true, 4},
        {"if (4==12)", "while(", false, -1},
        {"ifendex(12)", "if(", false, -1},
        {"else if(12)", "if(", false, -1},
        {"else if(12)", "else if(", true, 8},
        {"else", "else", true, 4},
    }};
    for (const Case& c : cases) {
        int after = -1;
        const bool bResult = startsWithIgnoreSpaces(c.text, c.keyword, after);
        *out << "testStartsWith - " << c.text << ", check for " << c.keyword << ", expecting result "
             << (c.bExpected ? "True" : "False") << " and index " << c.expectedIndex << ".\n"
             << (bResult == c.bExpected ? "TEST PASSED" : "TEST ERROR") << "\n"
             << "Given index is " << after << "!\n"
             << (after == c.expectedIndex ? "INDEX OK" : "INDEX ERROR") << "\n";
    }
}

// scan -> cut the text into blocks at ; : { } outside quotes and comments
void ScriptParser::scan()
{
    const int n = static_cast<int>(s.size());
    // pos is a member because scanComment moves it, leaving it on the comment's last character for
    // ++pos to step past.
    for (pos = 0; pos < n; ++pos) {
        const char c = s[static_cast<size_t>(pos)];
        // Toggled before the test below: the opening quote goes to scanQuoted and the closing one
        // to the default case, so both stay in the buffer. A backslash has no special meaning
        // here.
        if (c == '"')
            bInQuotes = !bInQuotes;
        if (bInQuotes) {
            scanQuoted(c);
            continue;
        }
        // The length check lets scanComment read the character after the '/'. A '/' that starts no
        // comment falls through to the default case as ordinary text.
        if (c == '/' && pos + 1 < n && scanComment())
            continue;
        switch (c) {
        case '}':
            // Text before a brace ends there even without a ';', and its block must come before
            // that of the brace.
            endStatement(BlockType::Operand);
            *out << "Parsed } at line " << lineIndex << "\n";
            // Lowered before the block is added, as '{' raises the level before its own: a closing
            // brace carries the level outside the body and an opening brace the level inside.
            --level;
            outFile->addBlock(BlockType::Bracket_Curly_Close, {}, lineIndex, level);
            break;
        case '{':
            endStatement(BlockType::Operand);
            *out << "Parsed { at line " << lineIndex << "\n";
            ++level;
            outFile->addBlock(BlockType::Bracket_Curly_Open, {}, lineIndex, level);
            break;
        case '\n':
            ++lineIndex;
            break;
        case ';':
            endStatement(BlockType::Operand);
            break;
        case ':':
            endStatement(BlockType::Label);
            break;
        default:
            buffer += c;
            break;
        }
    }
    // Trailing blanks after the last statement are not reported. The text of a quote that was left
    // open also ends up here.
    if (trimmedOf(buffer, " \t\r\n").size() > 0) {
        engine::Log::warning("ScriptParser::parseText: " + outFile->fileName + " line " + std::to_string(lineIndex) +
                             ": the last statement has no ; after it; compiled as if it had");
        endStatement(BlockType::Operand);
    }
    *out << "Parsed total " << lineIndex << " lines\n";
    *out << "Made total " << outFile->blocks.size() << " blocks\n";
}

void ScriptParser::scanQuoted(char c)
{
    // Separators and comment marks lose their meaning inside quotes. A line feed is counted but
    // not stored, so a text spread over two lines is joined into one.
    if (c == '\n')
        ++lineIndex;
    else
        buffer += c;
}

// comment -> '/*' ... '*/' | '//' ... line feed. Returns false when the '/' starts no comment.
bool ScriptParser::scanComment()
{
    const size_t at = static_cast<size_t>(pos);
    const char next = s[at + 1];
    size_t end = 0; // one past the comment
    if (next == '*') {
        const size_t close = s.find("*/", at + 1); // the opening '*' may close it: "/*/"
        // A comment that is not closed takes the rest of the text.
        end = close == std::string::npos ? s.size() : close + 2;
    } else if (next == '/') {
        const size_t feed = s.find('\n', at + 2);
        end = feed == std::string::npos ? s.size() : feed + 1;
    } else {
        return false;
    }
    // scan does not see the skipped characters, so their line feeds are counted here, including
    // the one that ends a '//' comment.
    for (size_t i = at; i < end; ++i)
        lineIndex += s[i] == '\n' ? 1 : 0;
    // In "a//b" followed by a line feed and "c", the comment starts at 1 and end is 5. pos becomes
    // 4, and the loop in scan goes on with 'c' at 5.
    pos = static_cast<int>(end) - 1;
    *out << "Parsed comment and now we are at " << lineIndex << " line.\n";
    return true;
}

void ScriptParser::endStatement(BlockType type)
{
    if (buffer.empty())
        return;
    // Applies to quoted text as well, so a tab inside quotes becomes a space. The later passes can
    // then treat the space as the one blank character.
    for (char& c : buffer) {
        if (c == '\t' || c == '\r' || c == '\n')
            c = ' ';
    }
    std::string text = trimmedOf(buffer, " ");
    buffer.clear();
    // Blank text makes no block, so ";;;" adds none.
    if (text.empty())
        return;
    *out << "Parsed buffer [[[" << text << "]]] at line " << lineIndex << "\n";
    outFile->addBlock(type, std::move(text), lineIndex, level);
}

// Keywords must end at a word boundary: `returnCount = 1;` is an assignment, not a return.
void ScriptParser::classifyBlocks()
{
    for (auto& block : outFile->blocks) {
        // Braces and labels got their final type during the scan.
        if (block->type != BlockType::Operand)
            continue;
        // Tested before the level, so an enumeration inside a function body is recognised too. The
        // static prefixes count at level 0 only, where text that fits nothing else is taken as a
        // function header.
        if (startsWithWord(block->buffer, "enum"))
            block->type = BlockType::EnumHeader;
        else if (block->level != 0)
            classifyInside(*block);
        else if (startsWithWord(block->buffer, STATIC_VAR_PREFIX) || startsWithWord(block->buffer, "static"))
            block->type = BlockType::Operand_StaticVariable;
        else
            block->type = BlockType::Operand_FunctionHeader;
    }
}

void ScriptParser::classifyInside(ScriptBlock& block)
{
    const std::string& text = block.buffer;
    // If "else" came first, it would match "else if (b)" at a word boundary and the condition
    // would be lost.
    for (const Keyword& keyword : STATEMENT_KEYWORDS) {
        int after = -1;
        const std::string match = keyword.text;
        if (!startsWithIgnoreSpaces(text, match, after))
            continue;
        // "returnCount = 1" matches "return", but 'C' follows, so the search goes on and the block
        // ends up generic.
        if (isLetter(static_cast<unsigned char>(match.back())) && !endsWord(text, static_cast<size_t>(after)))
            continue;
        std::string rest = text.substr(static_cast<size_t>(after));
        // For a blank rest the search gives npos, and npos + 1 is 0, so the whole string is
        // erased.
        rest.erase(rest.find_last_not_of(" \t\n") + 1);
        if (!rest.empty() && rest.back() == ')')
            rest.pop_back();
        // The buffer now holds what follows the keyword: "if (a > b)" becomes "a > b". `text`
        // refers to that same buffer, hence the return right after the change.
        block.type = keyword.type;
        block.buffer = std::move(rest);
        return;
    }
    block.type = BlockType::Operand_Generic;
}

// enum -> 'enum' name '{' label {',' label} '}'; a body may span several statements
void ScriptParser::readEnums()
{
    size_t i = 0;
    // readEnum returns the index after the body, so the label blocks are passed over. They stay in
    // the block list and go through the later passes.
    while (i < outFile->blocks.size())
        i = outFile->blocks[i]->type == BlockType::EnumHeader ? readEnum(i) : i + 1;
}

// Returns the index of the block after the enumeration's closing brace.
size_t ScriptParser::readEnum(size_t header)
{
    auto& blocks = outFile->blocks;
    outFile->enums.emplace_back();
    // The reference stays valid because no other enumeration is added during this call.
    ScriptEnum& e = outFile->enums.back();
    if (!outFile->isBlock(static_cast<int>(header) + 1, BlockType::Bracket_Curly_Open))
        engine::Log::error("ScriptParser::readEnum: There should be an opening brace directly after enum header");
    for (size_t j = header + 2; j < blocks.size(); ++j) {
        if (blocks[j]->type == BlockType::Bracket_Curly_Close)
            return j + 1;
        // A trailing comma leaves an empty piece, which is not a label: "A, B," gives A and B.
        for (const std::string& piece : split(blocks[j]->buffer, ',')) {
            if (!piece.empty())
                e.addValue(trimmedOf(piece, " \t"));
        }
    }
    engine::Log::error("ScriptParser::readEnum: Unexpected end of file found in enum");
    return blocks.size();
}

// The scan cut `for (a; b; c)` in three; the header takes the two pieces after it back. Pieces are
// statements, never braces: without two of them the header is left as it is.
void ScriptParser::joinForHeaders()
{
    auto& blocks = outFile->blocks;
    const auto isPiece = [&](size_t i) {
        return i < blocks.size() && blocks[i]->type != BlockType::Bracket_Curly_Open &&
               blocks[i]->type != BlockType::Bracket_Curly_Close;
    };
    // Pieces are marked first and removed in one sweep below, which keeps the pass linear and the
    // indices stable while headers are searched.
    std::vector<bool> joined(blocks.size(), false);
    for (size_t i = 0; i < blocks.size(); ++i) {
        if (blocks[i]->type != BlockType::Operand_For || !isPiece(i + 1) || !isPiece(i + 2))
            continue;
        // `for (i = 0; i < 3; i = next(i))` arrives as "i = 0", "i < 3" and "i = next(i))". Joined
        // and without the last ')', it reads "i = 0;i < 3;i = next(i)".
        std::string text = blocks[i]->buffer + ";" + blocks[i + 1]->buffer + ";" + blocks[i + 2]->buffer;
        if (!text.empty() && text.back() == ')')
            text.pop_back(); // the header's own closing parenthesis only
        blocks[i]->buffer = std::move(text);
        joined[i + 1] = joined[i + 2] = true;
        i += 2;
    }
    size_t kept = 0;
    for (size_t i = 0; i < blocks.size(); ++i) {
        // While nothing has been dropped, kept equals i and the pointer is moved onto itself,
        // which leaves a unique_ptr unchanged.
        if (!joined[i])
            blocks[kept++] = std::move(blocks[i]);
    }
    // Destroys the joined pieces. The pass must therefore run before buildFunctions hands out raw
    // pointers to blocks.
    blocks.resize(kept);
    for (size_t i = 0; i < blocks.size(); ++i)
        *out << "Block " << i << " is  " << blocks[i]->ToString() << " \n";
}

void ScriptParser::processBlock(ScriptBlock& block)
{
    switch (block.type) {
    case BlockType::Operand_If:
    case BlockType::Operand_ElseIf:
    case BlockType::Operand_While:
    case BlockType::Operand_Generic:
        block.ast = std::make_unique<ScriptAST>(parseAST(block.buffer));
        break;
    case BlockType::Operand_For:
        processFor(block);
        break;
    case BlockType::Operand_Goto: {
        // The buffer is what followed `goto`, with its leading space: " end" splits into "" and
        // "end", so the label is piece 1. A bare `goto` has one piece and gets an empty label.
        // linkBlocks later looks up this buffer.
        const std::vector<std::string> pieces = split(block.buffer, ' ');
        block.buffer = pieces.size() > 1 ? pieces[1] : std::string();
        break;
    }
    default:
        // Static variables get no tree here; evaluateStatic parses and evaluates them in one go.
        break;
    }
}

void ScriptParser::processFor(ScriptBlock& block)
{
    const std::vector<std::string> pieces = split(block.buffer, ';');
    if (pieces.size() != 3) {
        *out << "Fore should have 3 operands with two ;\n";
        // Leaves before one of the three trees is set. A header that joinForHeaders could not
        // complete ends here with a single piece.
        return;
    }
    block.ast_for_startOperand = std::make_unique<ScriptAST>(parseAST(pieces[0]));
    // The condition goes into `ast`, the member that also holds the condition of an if or a while.
    block.ast = std::make_unique<ScriptAST>(parseAST(pieces[1]));
    block.ast_for_postOperation = std::make_unique<ScriptAST>(parseAST(pieces[2]));
}

void ScriptParser::buildFunctions()
{
    ScriptFunction* current = nullptr;
    for (auto& block : outFile->blocks) {
        if (block->type == BlockType::Operand_FunctionHeader) {
            outFile->funcs.push_back(std::make_unique<ScriptFunction>());
            current = outFile->funcs.back().get();
            // The header is block 0 of its own function, which linkFunction counts on. The blocks
            // up to the next header follow it, and those before the first header belong to no
            // function.
            current->ownerFile = outFile;
        } else if (block->type == BlockType::Operand_StaticVariable) {
            // Initialisers run in text order, so one can use variables set by those above it. The
            // block joins no function, which keeps indexInFunction equal to the position in
            // current->blocks.
            evaluateStatic(*block);
            continue;
        }
        if (current == nullptr)
            continue;
        block->indexInFunction = static_cast<int>(current->blocks.size());
        current->blocks.push_back(block.get());
    }
}

void ScriptParser::evaluateStatic(const ScriptBlock& block)
{
    std::string text = block.buffer;
    if (text.starts_with(STATIC_VAR_PREFIX))
        text.erase(0, STATIC_VAR_PREFIX.size());
    const ScriptAST ast = parseAST(text);
    // An assignment in the initialiser comes back through setVariable of this object, which stores
    // it in the file's static variables.
    const ScriptValuePtr result = ast.evaluateAST(*this);
    // A bare name, as in `static_var n`, evaluates to a Variable that carries the name. Nothing
    // was assigned, so the variable is registered here.
    if (result && result->type == ValueType::Variable)
        outFile->staticVars.registerVariable(result->valueString);
    outFile->printStaticVariablesList();
}

void ScriptParser::linkFunction(ScriptFunction& function)
{
    // front() is valid because buildFunctions puts the header into a function as soon as it
    // creates it.
    linkHeader(function, function.blocks.front()->buffer);
    linkBlocks(function);
}

// header -> type name '(' {type name [',']} ')'
void ScriptParser::linkHeader(ScriptFunction& function, const std::string& header)
{
    ParseUtil u;
    u.s = header;
    // The first word is the return type, which is read and dropped. From "void main(int a, text
    // b)" come the name main and the arguments int a and text b.
    u.getNextWord();
    function.name = u.getNextWord();
    if (!u.checkChar('('))
        *out << "Error in function header\n";
    while (!u.checkChar(')')) {
        const std::string type = u.getNextWord();
        const std::string name = u.getNextWord();
        function.addArgument(type, name);
        // Ends the loop for a header without ')'. getNextWord moves forward unless the text is
        // used up, so this point is reached at the latest there; the argument just read stays in
        // the list.
        if (u.isAtEnd()) {
            *out << "Error in function header\n";
            break;
        }
        u.checkChar(',');
    }
}

void ScriptParser::linkBlocks(ScriptFunction& function)
{
    const std::vector<ScriptBlock*>& blocks = function.blocks;
    const std::vector<int> nextLower = nextLowerDepth(blocks);
    // the closing brace of the body that starts after block k (its '{' is taken on trust)
    const auto bodyEnd = [&](size_t k) -> ScriptBlock* {
        // nextLower is asked for the '{' at k + 1, whose depth is that of the body, so the answer
        // is the matching '}'. A body that is not closed gives -1 and a null link.
        const int end = k + 1 < blocks.size() ? nextLower[k + 1] : -1;
        return end < 0 ? nullptr : blocks[static_cast<size_t>(end)];
    };
    // Collected before the links are made, so a goto can jump forward. The map covers one
    // function, and labels of other functions are not found.
    std::unordered_map<std::string, ScriptBlock*> labels;
    for (ScriptBlock* block : blocks) {
        if (block->type == BlockType::Label)
            labels.emplace(block->buffer, block); // the first label of a name wins
    }
    for (size_t k = 0; k < blocks.size(); ++k) {
        ScriptBlock& block = *blocks[k];
        const int index = static_cast<int>(k);
        switch (block.type) {
        case BlockType::Operand_If:
            block.jumpIfFalse = bodyEnd(k);
            break;
        case BlockType::Operand_While:
        case BlockType::Operand_For:
            block.jumpIfFalse = bodyEnd(k);
            // The closing brace leads back to the loop header, where the condition is tested
            // again.
            if (block.jumpIfFalse != nullptr)
                block.jumpIfFalse->alwaysJumpTowards = &block;
            break;
        case BlockType::Operand_ElseIf:
            // tested like an if; the body before it skips past it, as before an else
            block.jumpIfFalse = bodyEnd(k);
            // Chains resolve brace by brace: with an if body ending at 5, an else-if body at 9 and
            // an else body at 13, block 5 links to 9 and block 9 to 13.
            if (function.isBlockType(index - 1, BlockType::Bracket_Curly_Close))
                blocks[k - 1]->alwaysJumpTowards = block.jumpIfFalse;
            break;
        case BlockType::Operand_Else:
            if (!function.isBlockType(index - 1, BlockType::Bracket_Curly_Close))
                *out << "Operand_Else: There should be a closing brace before if\n";
            if (!function.isBlockType(index + 1, BlockType::Bracket_Curly_Open))
                *out << "Operand_Else: There should be a open brace after if\n";
            // k - 1 exists because block 0 is the function header.
            if (k + 1 < blocks.size())
                blocks[k - 1]->alwaysJumpTowards = bodyEnd(k);
            break;
        case BlockType::Operand_Goto: {
            const auto found = labels.find(block.buffer);
            block.alwaysJumpTowards = found == labels.end() ? nullptr : found->second;
            if (found == labels.end())
                engine::Log::warning("ScriptParser::linkFunction: Label " + block.buffer + " not found");
            break;
        }
        default:
            break;
        }
    }
}

// An initialiser reaches the built-ins, without a thread; a name the table lacks yields no value.
ScriptValuePtr ScriptParser::runFunctionCall(const std::string& name, std::span<const ScriptValuePtr> vals)
{
    engine::Log::warning("ScriptParser::runFunctionCall: Compile time function call to " + name);
    bool bFound = false;
    return builtIns->callFunction(nullptr, name, vals, bFound);
}

void ScriptParser::setVariable(const std::string& valueString, ScriptValuePtr a1)
{
    // Without a file being built there is nowhere to store the value, and it is dropped.
    if (outFile != nullptr)
        outFile->staticVars.setVariableInternal(valueString, std::move(a1));
}

ScriptValuePtr ScriptParser::getVariable(const std::string& valueString)
{
    return outFile != nullptr ? outFile->staticVars.getVariableInternal(valueString) : nullptr;
}

} // namespace SVM
