// The script compiler: turns the text of one file into a ScriptFile. A character scan cuts the text
// into blocks at `;` `:` `{` `}`, each block is classified by its leading keyword, its expressions
// are parsed, and a last pass links conditions and loops to the braces that end their bodies.
// It never stops: what it finds wrong it reports and goes on. Traces and most diagnostics go to the
// output stream (standard output by default); a few go to the log. A new compiler per compilation.
#pragma once

#include "script/ASTInput.h"
#include "script/FunctionAccessors.h"
#include "script/ScriptFile.h"

#include <iostream>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {
class TextAsset;
}

namespace SVM {

class ASTInput_Basic;

class ScriptParser : public ASTInput {
public:
    /// Word reader over one function header.
    struct ParseUtil {
        std::string s;
        int p = 0;
        std::string w; ///< the last word read

        /// Skips spaces; `(`, `)` and `,` are one-character words; a word starts with a letter and
        /// runs over letters, digits and `_`; other characters are skipped. Empty at the end.
        std::string getNextWord();
        /// Skips spaces and consumes the next character when it is `c`.
        bool checkChar(char c);
        bool isAtEnd() const { return p >= static_cast<int>(s.size()); }
    };

    explicit ScriptParser(std::ostream& out = std::cout);

    /// Compiles `inText` under the file name `name`. Never fails; the file holds what could be compiled.
    std::unique_ptr<ScriptFile> parseText(const std::string& inText, const std::string& name);
    /// Compiles the file at `fileName`; an unreadable file logs an error and gives an empty file.
    std::unique_ptr<ScriptFile> parseFile(const std::string& fileName);
    /// Compiles the asset's text under the asset's name and records the asset as the file's
    /// textAsset. A null asset logs an error and gives an empty file with no name.
    std::unique_ptr<ScriptFile> parseFile(std::shared_ptr<const engine::TextAsset> ta);
    /// One expression, with the file being built as its constant resolver.
    ScriptAST parseAST(const std::string& s);

    /// Developer aid: parses and evaluates `s` on a fresh ASTInput_Basic and writes "Testing
    /// expression - <s>!", then "AST OK" when the result's number is within TEST_AST_EPSILON of
    /// `expected`, else "AST ERROR, got <value>, expected <expected>". True when OK.
    bool testAST(const std::string& s, float expected);
    /// Developer aid: writes "Testing expression - <s>!" and evaluates `s` on `inToUse`, or on a
    /// fresh ASTInput_Basic when none is given [inToUse opt]. The result, null for no value.
    ScriptValuePtr testAST(const std::string& s, ASTInput_Basic* inToUse);

    /// testAST: a result this close to the expected number passes.
    static constexpr float TEST_AST_EPSILON = 0.1f;

    /// The keyword matcher: spaces of `txt` are skipped, and a space in `match` after a matched
    /// character may be absent from `txt`. True when `match` is used up; `after` is then the
    /// position in `txt` past the last matched character, else -1. No word boundary is checked.
    static bool startsWithIgnoreSpaces(const std::string& txt, const std::string& match, int& after);

    // Evaluation input of static initialisers: names are the file's static variables and are not
    // resolved; a call is reported and goes to the built-in table without a thread.
    ScriptValuePtr runFunctionCall(const std::string& name, std::span<const ScriptValuePtr> vals) override;
    void setVariable(const std::string& valueString, ScriptValuePtr a1) override;
    ScriptValuePtr getVariable(const std::string& valueString) override;
    ScriptValuePtr resolveVariable(ScriptValuePtr v) override { return v; }

    int pos = 0;
    int lineIndex = 1;
    int level = 0;
    std::string s;
    std::string buffer;
    ScriptFile* outFile = nullptr; ///< the file being built; owned by parseText until returned
    /// The table initialiser calls go to; the process-wide one unless a test substitutes its own.
    const FunctionAccessors::FunctionAccessorManager* builtIns = &FunctionAccessors::api();

private:
    void selfTestStartsWith();
    void scan();
    void scanQuoted(char c);
    bool scanComment();
    void endStatement(BlockType type);
    void classifyBlocks();
    void classifyInside(ScriptBlock& block);
    void readEnums();
    size_t readEnum(size_t header);
    void joinForHeaders();
    void processBlock(ScriptBlock& block);
    void processFor(ScriptBlock& block);
    void buildFunctions();
    void evaluateStatic(const ScriptBlock& block);
    void linkFunction(ScriptFunction& function);
    void linkHeader(ScriptFunction& function, const std::string& header);
    void linkBlocks(ScriptFunction& function);

    std::ostream* out;
    bool bInQuotes = false;
};

} // namespace SVM
