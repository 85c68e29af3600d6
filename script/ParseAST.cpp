/*
 * Turns one script expression into a tree of ASTNode. parseAST resets the parser, cuts the text
 * into `lexems` with `p` as the read position, and then reshapes that list in passes whose order
 * matters. generateNode takes a half-open range [s, e) of lexeme indexes, lets chooseRoot pick the
 * loosest operator in it and recurses into both sides, while makeCallNode cuts a call's arguments
 * into ranges of their own. Tree building relies on indexes into `lexems` and `closingOf`, so the
 * list must not change once matchBraces has run. Malformed input shows up as null children or
 * incomplete nodes.
 */
#include "script/ParseAST.h"

#include "engine/core/Log.h"
#include "script/NumberText.h"

#include <utility>

namespace SVM {

namespace {

// Above every value getPriority returns (at most 10000), so the first lexeme that chooseRoot
// compares replaces it.
constexpr int NO_CANDIDATE_PRIORITY = 999999;

bool isAsciiLetter(unsigned char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Bytes of multi-byte UTF-8 sequences count as letters, so names written with accented letters
// stay whole.
bool isLetter(unsigned char c)
{
    // The parameter has to be unsigned: as a signed char these bytes would be negative and fail
    // the comparison.
    return isAsciiLetter(c) || c >= 0x80;
}

bool isDigit(unsigned char c)
{
    return c >= '0' && c <= '9';
}

bool isNameChar(unsigned char c)
{
    // Accepting `.` keeps a dotted name such as `engine.Transform` in one Text lexeme; there is no
    // member access operator.
    return isLetter(c) || isDigit(c) || c == '_' || c == '.';
}

// Operators of one priority group to the left, except assignments (and && ||, which group as
// they always did).
bool isLeftGrouping(LexemType t)
{
    return isOperatorType(t) && !isAssignmentType(t) && t != LexemType::Operation_And && t != LexemType::Operation_Or;
}

} // namespace

const char* lexemTypeName(LexemType type)
{
    // There is no default label, so a compiler that warns about unhandled enumerators can point at
    // a kind added without a name. The return after the switch serves values cast from outside the
    // enumeration.
    switch (type) {
    case LexemType::Bad:
        return "Bad";
    case LexemType::Number:
        return "Number";
    case LexemType::Operation_AddTo:
        return "Operation_AddTo";
    case LexemType::Operation_Add:
        return "Operation_Add";
    case LexemType::Operation_SubTo:
        return "Operation_SubTo";
    case LexemType::Operation_Sub:
        return "Operation_Sub";
    case LexemType::Operation_MulTo:
        return "Operation_MulTo";
    case LexemType::Operation_Mul:
        return "Operation_Mul";
    case LexemType::Operation_DivTo:
        return "Operation_DivTo";
    case LexemType::Operation_Div:
        return "Operation_Div";
    case LexemType::Operation_Equals:
        return "Operation_Equals";
    case LexemType::Operation_Set:
        return "Operation_Set";
    case LexemType::Brace_Open:
        return "Brace_Open";
    case LexemType::Brace_Close:
        return "Brace_Close";
    case LexemType::Text:
        return "Text";
    case LexemType::FunctionCall:
        return "FunctionCall";
    case LexemType::Comma:
        return "Comma";
    case LexemType::QuotedText:
        return "QuotedText";
    case LexemType::Operation_Less:
        return "Operation_Less";
    case LexemType::Operation_More:
        return "Operation_More";
    case LexemType::Operation_LessEq:
        return "Operation_LessEq";
    case LexemType::Operation_MoreEq:
        return "Operation_MoreEq";
    case LexemType::Operation_And:
        return "Operation_And";
    case LexemType::Operation_Or:
        return "Operation_Or";
    case LexemType::Operation_NotEquals:
        return "Operation_NotEquals";
    }
    return "Bad";
}

bool isOperatorType(LexemType type)
{
    // Depends on the numeric values in LexemType: 12 to 17 are braces, text, calls, commas and
    // quotes. An operator added outside the two ranges must be added here too, or it gets priority
    // -1 and no children.
    const auto v = static_cast<int>(type);
    return (v >= 2 && v <= 11) || (v >= 18 && v <= 24);
}

bool isAssignmentType(LexemType type)
{
    switch (type) {
    case LexemType::Operation_Set:
    case LexemType::Operation_AddTo:
    case LexemType::Operation_SubTo:
    case LexemType::Operation_MulTo:
    case LexemType::Operation_DivTo:
        return true;
    default:
        return false;
    }
}

std::string ParseAST::ASTLexem::ToString() const
{
    return std::string("[") + lexemTypeName(type) + "] - '" + text + "'";
}

// Only the address of the stream is kept, so the stream must outlive the parser.
ParseAST::ParseAST(std::ostream& out) : out(&out) {}

// One parser can be used for several texts in turn, but not for two at once, since the working
// state lives in members. `pRes` may be null, and then names are left unresolved; it is not owned
// and must stay valid for the whole call.
ScriptAST ParseAST::parseAST(const std::string& s, const ScriptConstantResolver* pRes)
{
    constantResolver = pRes;
    curWord.clear();
    lexems.clear();
    bTooDeepReported = false;
    // The added space also gives the two-character step for `!` room at the end: `a!` is read as
    // `a! `, and `p` stops exactly at the end of the text.
    const std::string text = s + " ";
    *out << "parseAST: " << text << "        !\n";
    lex(text);
    // Must run before markCalls, because it recognises a call's parenthesis by the Text lexeme in
    // front of it, which markCalls turns into FunctionCall.
    foldNegativeNumbers();
    markCalls();
    // Runs last of the passes: folding removes lexemes, which would shift the indexes stored here.
    matchBraces();
    ScriptAST ast;
    ast.root = generateNode_r(0, static_cast<int>(lexems.size()));
    return ast;
}

void ParseAST::addLexem(LexemType lt, std::string s)
{
    lexems.push_back({lt, std::move(s)});
}

// An index outside the list is simply no match, so callers may probe positions such as e - 1 or
// root + 1 without a check of their own.
bool ParseAST::isLex(int i, LexemType lex) const
{
    return i >= 0 && i < static_cast<int>(lexems.size()) && lexems[static_cast<size_t>(i)].type == lex;
}

// A lower number binds looser and ends up nearer the root. In `a < 1 && b + 2 > c` the && (400) is
// split first, then the comparisons (500), then the + (1000). Assignments fall under the default
// and share 500 with the comparisons. Kinds that are neither operand, call nor operator give -1.
int ParseAST::getPriority(LexemType t)
{
    switch (t) {
    case LexemType::Number:
    case LexemType::Text:
    case LexemType::QuotedText:
        return 10000;
    case LexemType::FunctionCall:
        return 9000;
    case LexemType::Operation_Mul:
    case LexemType::Operation_Div:
        return 5000;
    case LexemType::Operation_Add:
    case LexemType::Operation_Sub:
        return 1000;
    case LexemType::Operation_And:
    case LexemType::Operation_Or:
        return 400;
    default:
        return isOperatorType(t) ? 500 : -1;
    }
}

bool ParseAST::isMatchingBracesPair(int s, int e) const
{
    // Looking at the two kinds is not enough: `(a) + (b)` starts and ends with parentheses that
    // belong to different groups. The isLex tests come first because they also guard the index
    // into `closingOf`.
    return isLex(s, LexemType::Brace_Open) && isLex(e, LexemType::Brace_Close) &&
           closingOf[static_cast<size_t>(s)] == e;
}

int ParseAST::countLexemsBetween(int openeing, int closing, LexemType tt) const
{
    // Counts over [openeing, closing), so the lexeme at the opening index is included and the one
    // at the closing index is not. Both ends are clamped to the list.
    int count = 0;
    for (int i = std::max(openeing, 0); i < closing && i < static_cast<int>(lexems.size()); ++i)
        count += lexems[static_cast<size_t>(i)].type == tt ? 1 : 0;
    return count;
}

// lexing: one lexeme (or none) per step, decided by the character at the position
void ParseAST::lex(const std::string& text)
{
    const int n = static_cast<int>(text.size());
    p = 0;
    while (p < n) {
        const auto c = static_cast<unsigned char>(text[static_cast<size_t>(p)]);
        // Every branch moves `p` forward by at least one, which is what ends the loop. Characters
        // that start no lexeme, spaces among them, are dropped by the last branch.
        if (const int step = lexOperator(text); step > 0)
            p += step;
        else if (c == '"')
            lexQuote(text);
        else if (isDigit(c))
            lexNumber(text);
        else if (isLetter(c) || c == '$')
            lexName(text);
        else
            ++p;
    }
}

// Returns how far an operator or punctuation lexeme at `p` advances, or 0 when `p` holds none.
// The text always ends with a space, so looking one character ahead is safe before the end.
int ParseAST::lexOperator(const std::string& text)
{
    const char c = text[static_cast<size_t>(p)];
    const char next = static_cast<size_t>(p) + 1 < text.size() ? text[static_cast<size_t>(p) + 1] : '\0';
    const auto pick = [&](LexemType withEq, LexemType alone) {
        addLexem(next == '=' ? withEq : alone, {});
        return next == '=' ? 2 : 1;
    };
    switch (c) {
    case '(':
        addLexem(LexemType::Brace_Open, {});
        return 1;
    case ')':
        addLexem(LexemType::Brace_Close, {});
        return 1;
    case ',':
        addLexem(LexemType::Comma, {});
        return 1;
    case '<':
        return pick(LexemType::Operation_LessEq, LexemType::Operation_Less);
    case '>':
        return pick(LexemType::Operation_MoreEq, LexemType::Operation_More);
    case '+':
        return pick(LexemType::Operation_AddTo, LexemType::Operation_Add);
    case '-':
        return pick(LexemType::Operation_SubTo, LexemType::Operation_Sub);
    case '*':
        return pick(LexemType::Operation_MulTo, LexemType::Operation_Mul);
    case '/':
        return pick(LexemType::Operation_DivTo, LexemType::Operation_Div);
    case '=':
        addLexem(next == '=' ? LexemType::Operation_Equals : LexemType::Operation_Set, {});
        return next == '=' ? 2 : 1;
    case '|':
    case '&':
        // A single `|` or `&` produces no lexeme and is stepped over.
        if (next != c)
            return 1;
        addLexem(c == '|' ? LexemType::Operation_Or : LexemType::Operation_And, {});
        return 2;
    case '!':
        // without `=` the sign and the character after it are stepped over
        if (next == '=')
            addLexem(LexemType::Operation_NotEquals, {});
        return 2;
    default:
        return 0;
    }
}

void ParseAST::lexQuote(const std::string& text)
{
    const size_t start = static_cast<size_t>(p) + 1;
    const size_t close = text.find('"', start);
    // There are no escape sequences, so the next quote character ends the text. An unclosed quote
    // takes the rest of the input, including the space parseAST added: `"ab` gives `ab `.
    const size_t end = close == std::string::npos ? text.size() : close;
    std::string quoted = text.substr(start, end - start);
    *out << "Quote: " << quoted << "\n";
    addLexem(LexemType::QuotedText, std::move(quoted));
    p = static_cast<int>(close == std::string::npos ? text.size() : close + 1);
}

void ParseAST::lexNumber(const std::string& text)
{
    size_t i = static_cast<size_t>(p);
    bool bSeenPoint = false;
    // Takes digits and at most one point, with no sign and no exponent: `1e5` becomes the number 1
    // followed by the name e5. Signs are handled later by foldNegativeNumbers.
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '.' && !bSeenPoint)
            bSeenPoint = true;
        else if (!isDigit(c))
            break;
        ++i;
    }
    std::string number = text.substr(static_cast<size_t>(p), i - static_cast<size_t>(p));
    *out << "Number: " << number << "\n";
    addLexem(LexemType::Number, std::move(number));
    p = static_cast<int>(i);
}

void ParseAST::lexName(const std::string& text)
{
    // The first character was tested by the caller and is taken as it is, which is how `$` gets
    // into a name; a later `$` ends the name.
    size_t i = static_cast<size_t>(p) + 1;
    while (i < text.size() && isNameChar(static_cast<unsigned char>(text[i])))
        ++i;
    addLexem(LexemType::Text, text.substr(static_cast<size_t>(p), i - static_cast<size_t>(p)));
    p = static_cast<int>(i);
}

// negative numbers: `op - 5`, `, - 5` and `name ( - 5` fold the minus into the number. One pass
// that rebuilds the list, so long lists of negative arguments stay linear.
void ParseAST::foldNegativeNumbers()
{
    std::vector<ASTLexem> folded;
    folded.reserve(lexems.size());
    const size_t n = lexems.size();
    for (size_t j = 0; j < n; ++j) {
        folded.push_back(std::move(lexems[j]));
        const ASTLexem& at = folded.back();
        // Looks back in `folded`, not in `lexems`, whose earlier entries have been moved from. A
        // parenthesis that only groups does not qualify, so `(-5)` stays a Sub with no left side.
        const bool bCallBrace =
            at.type == LexemType::Brace_Open && folded.size() >= 2 && folded[folded.size() - 2].type == LexemType::Text;
        const bool bBefore = at.isOperator() || at.type == LexemType::Comma || bCallBrace;
        // In `a - 5` the lexeme before the minus is a name, so it remains a subtraction; in `a *
        // -5` it is an operator, and the list becomes `a`, `*`, `-5`.
        if (bBefore && j + 2 < n && lexems[j + 1].type == LexemType::Operation_Sub &&
            lexems[j + 2].type == LexemType::Number) {
            lexems[j + 2].text = "-" + lexems[j + 2].text;
            ++j; // drop the minus; the number is taken next
        }
    }
    lexems = std::move(folded);
}

void ParseAST::markCalls()
{
    for (size_t i = 0; i + 1 < lexems.size(); ++i) {
        if (lexems[i].type == LexemType::Text && lexems[i + 1].type == LexemType::Brace_Open)
            lexems[i].type = LexemType::FunctionCall;
    }
}

void ParseAST::matchBraces()
{
    closingOf.assign(lexems.size(), -1);
    // Stack of parentheses still open. For `f ( ( a )` the closing one at index 4 pairs with index
    // 2, and index 1 keeps -1, which marks it as unclosed. A closing parenthesis with nothing open
    // is ignored.
    std::vector<int> open;
    for (size_t i = 0; i < lexems.size(); ++i) {
        if (lexems[i].type == LexemType::Brace_Open) {
            open.push_back(static_cast<int>(i));
        } else if (lexems[i].type == LexemType::Brace_Close && !open.empty()) {
            closingOf[static_cast<size_t>(open.back())] = static_cast<int>(i);
            open.pop_back();
        }
    }
}

// node -> the loosest operator of the range, with its two sides as children
//       | call | operand
std::unique_ptr<ASTNode> ParseAST::generateNode(int s, int e, int depth)
{
    // An empty side is normal, not an error: the minus in `-a` has nothing to its left and gets a
    // null first child.
    if (s >= e)
        return nullptr;
    // Bounds the recursion so that deeply nested input can't exhaust the call stack. The flag
    // limits the log to one message per parse, since many branches may hit the limit.
    if (depth > MAX_TREE_DEPTH) {
        if (!bTooDeepReported)
            engine::Log::error("ParseAST::generateNode_r: expression nested deeper than " +
                               std::to_string(MAX_TREE_DEPTH) + " levels; the rest is left out");
        bTooDeepReported = true;
        return nullptr;
    }
    if (isMatchingBracesPair(s, e - 1)) {
        ++s;
        --e;
    }
    // Negative when the range holds nothing outside parentheses, or is empty after the pair was
    // taken off, as with `()`.
    const int root = chooseRoot(s, e);
    if (root < 0) {
        // a range still wholly in parentheses, as in `((a))`, is its content
        return isMatchingBracesPair(s, e - 1) ? generateNode(s, e, depth + 1) : nullptr;
    }
    const ASTLexem& lexem = lexems[static_cast<size_t>(root)];
    if (lexem.type == LexemType::FunctionCall)
        return makeCallNode(root, e, depth);
    if (lexem.type == LexemType::Text)
        return makeTextNode(lexem.text);
    auto node = std::make_unique<ASTNode>();
    node->type = lexem.type;
    if (lexem.type == LexemType::Number) {
        // The text may carry the minus added by foldNegativeNumbers, which parseNumberText reads
        // as a sign.
        node->floatValue = parseNumberText(lexem.text).value_or(0.0f);
    } else if (lexem.type == LexemType::QuotedText) {
        node->stringValue = lexem.text;
    } else if (lexem.isOperator()) {
        // Operators get exactly two children, left then right, and either may be null, so code
        // walking the tree has to check them.
        node->children.push_back(generateNode(s, root, depth + 1));
        node->children.push_back(generateNode(root + 1, e, depth + 1));
    }
    return node;
}

// The candidate of lowest priority, skipping parenthesised groups. Among equals the leftmost wins,
// except that a left-grouping operator before the first assignment of its priority gives way to
// the last such operator.
int ParseAST::chooseRoot(int s, int e)
{
    int best = NO_CANDIDATE_PRIORITY;
    int first = -1;
    int lastLeft = -1;
    bool bAssignSeen = false;
    for (int i = s; i < e; ++i) {
        const LexemType t = lexems[static_cast<size_t>(i)].type;
        if (t == LexemType::Brace_Open) {
            const int close = closingOf[static_cast<size_t>(i)];
            // An unclosed group, or one that closes beyond this range, hides everything after it;
            // only the lexemes before it can become the root.
            if (close < 0 || close >= e)
                break;
            i = close;
            continue;
        }
        const int priority = getPriority(t);
        if (priority < 0)
            *out << "ERROR priority not set for " << lexemTypeName(t) << "!\n";
        // A strictly lower priority starts afresh, so `first`, `lastLeft` and `bAssignSeen`
        // describe only lexemes of the current best priority.
        if (priority < best) {
            best = priority;
            first = i;
            bAssignSeen = isAssignmentType(t);
            lastLeft = isLeftGrouping(t) ? i : -1;
        } else if (priority == best && !bAssignSeen) {
            // Once an assignment is seen, later equals no longer count: `a = b == c` splits at the
            // `=`, with the comparison as its right side.
            bAssignSeen = isAssignmentType(t);
            if (isLeftGrouping(t))
                lastLeft = i;
        }
    }
    // `a - b - c` splits at the second minus and reads as (a - b) - c. `a = b = c` has no
    // left-grouping operator, so the first `=` wins and it reads as a = (b = c).
    return lastLeft >= 0 ? lastLeft : first;
}

// call -> name '(' [argument {',' argument}] ')'
std::unique_ptr<ASTNode> ParseAST::makeCallNode(int root, int e, int depth)
{
    auto node = std::make_unique<ASTNode>();
    node->type = LexemType::FunctionCall;
    node->stringValue = lexems[static_cast<size_t>(root)].text;
    *out << "Parsing function call!\n";
    const bool bOpen = root + 1 < e && isLex(root + 1, LexemType::Brace_Open);
    if (!bOpen)
        *out << "Error, there should be an open brace after function call node\n";
    const bool bClose = e - 1 > root + 1 && isLex(e - 1, LexemType::Brace_Close);
    if (!bClose)
        *out << "Error, there should be an close brace at the end of function call node\n";
    if (!bOpen)
        return node;
    // an unclosed call takes everything after its parenthesis
    const int argsEnd = bClose ? e - 1 : e;
    int pieceStart = root + 2;
    // Without this `f()` would get one null child instead of none.
    if (pieceStart >= argsEnd)
        return node;
    for (int i = pieceStart; i <= argsEnd; ++i) {
        if (i < argsEnd && lexems[static_cast<size_t>(i)].type == LexemType::Brace_Open) {
            const int close = closingOf[static_cast<size_t>(i)];
            // Jumps over a nested group so that its commas don't split this call: `f(a, g(b, c))`
            // has two arguments. For an unclosed group the index goes to the last position, so the
            // next step reaches argsEnd and still stores the final piece.
            i = (close < 0 || close >= argsEnd) ? argsEnd - 1 : close;
            continue;
        }
        if (i == argsEnd || lexems[static_cast<size_t>(i)].type == LexemType::Comma) {
            // An empty piece is stored as a null child, which keeps the later arguments at their
            // positions: `f(a,,b)` has three children, the middle one null.
            node->children.push_back(generateNode(pieceStart, i, depth + 1));
            pieceStart = i + 1;
        }
    }
    return node;
}

std::unique_ptr<ASTNode> ParseAST::makeTextNode(const std::string& name) const
{
    auto node = std::make_unique<ASTNode>();
    node->type = LexemType::Text;
    node->stringValue = name;
    if (constantResolver == nullptr)
        return node;
    // Starts as String, so a name stays a Text node unless the resolver sets the type to Float.
    ValueType vt = ValueType::String;
    const std::string resolved = constantResolver->resolveConstant(name, vt);
    // A numeric constant becomes an ordinary Number node during parsing, and its name is dropped.
    // Results of other types are not used, and the node keeps the name.
    if (vt == ValueType::Float) {
        node->type = LexemType::Number;
        node->floatValue = parseNumberText(resolved).value_or(0.0f);
        node->stringValue.clear();
    }
    return node;
}

} // namespace SVM
