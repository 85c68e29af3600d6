// For the built-in tests: runs script lines as the function run() of a new file and reads that
// file's statics back, or calls a built-in directly so "no value" stays apart from the Null value.
#pragma once

#include "engine/core/Log.h"
#include "engine/io/TextAsset.h"
#include "script/FunctionAccessors.h"
#include "script/SVMObjectAccessor.h"
#include "script/ScriptAST.h"
#include "script/ScriptFile.h"
#include "script/ScriptManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace SVM {

class ScriptLines {
protected:
    /// Each file is named fileStem plus a count; statics declares what the test reads and prelude
    /// opens run() before the lines.
    ScriptLines(std::string fileStem, std::string statics, std::string prelude = {})
        : stem(std::move(fileStem)), staticDecls(std::move(statics)), preludeLines(std::move(prelude))
    {}

    /// Compiles the lines into a new file, hands in `given` as its statics and runs them one step.
    void run(const std::string& body)
    {
        auto asset = std::make_shared<engine::TextAsset>();
        asset->name = stem + std::to_string(++fileCount);
        asset->text = staticDecls + "void run() { " + preludeLines + body + " }";
        ScriptManager& manager = ScriptManager::Singleton();
        file = manager.registerFile(asset);
        ASSERT_NE(file, nullptr) << body;
        for (const auto& [name, value] : given)
            file->staticVars.setVariableInternal(name, value);
        ASSERT_TRUE(manager.runScriptFileOn(nullptr, asset, "run")) << body;
        manager.updateThreads(0.1f);
    }

    ScriptValuePtr var(const std::string& name) const { return file->staticVars.getVariableInternal(name); }
    std::string varText(const std::string& name) const
    {
        const ScriptValuePtr v = var(name);
        return v ? v->getStringValue() : "<none>";
    }
    /// A built-in that returned nothing leaves the shared stand-in for no value, not the Null value.
    bool holdsNothing(const std::string& name) const { return var(name) == ScriptAST::NullVariable; }
    engine::GameObject* varObject(const std::string& name) const
    {
        const ScriptValuePtr v = var(name);
        return v ? v->getGameObject() : nullptr;
    }

    static ScriptValuePtr call(const std::string& name, std::vector<ScriptValuePtr> args)
    {
        bool bFound = false;
        ScriptValuePtr v = FunctionAccessors::api().callFunction(nullptr, name, args, bFound);
        EXPECT_TRUE(bFound) << name;
        return v;
    }
    static ScriptValuePtr on(engine::GameObject* object)
    {
        return ScriptValue::make(std::make_shared<SVMObjectAccessor>(ScriptManager::getSVMObject(object)));
    }
    static ScriptValuePtr num(float f) { return ScriptValue::make(f); }
    static ScriptValuePtr str(const char* s) { return ScriptValue::make(s); }
    static ScriptValuePtr vec(float x, float y, float z) { return ScriptValue::make(engine::Vector3{x, y, z}); }

    /// The warnings and errors logged; the compiler's own notes, and the script place that follows
    /// each error, are left out.
    std::vector<engine::LogCapture::Line> problems() const
    {
        std::vector<engine::LogCapture::Line> out;
        for (const engine::LogCapture::Line& line : capture.lines()) {
            if (line.level != engine::LogLevel::Info && !line.text.starts_with("script error at "))
                out.push_back(line);
        }
        return out;
    }

    engine::LogCapture capture;
    /// Statics handed to the next file before it runs.
    std::vector<std::pair<std::string, ScriptValuePtr>> given;
    ScriptFile* file = nullptr;

private:
    std::string stem;
    std::string staticDecls;
    std::string preludeLines;
    int fileCount = 0;
};

} // namespace SVM
