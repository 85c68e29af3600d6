// Compiling a 5,000-line script file, against a plain pass over the same text for scale; and the
// interpreter running one loop of each kind to the end, block budget aside (the same loops in Lua
// sit beside these in the baselines' binary).
#include "engine/core/Log.h"
#include "script/FunctionAccessors.h"
#include "script/ScriptParser.h"
#include "script/ScriptThread.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <ostream>
#include <span>
#include <string>
#include <vector>

namespace {

constexpr int SCRIPT_LINES = 5000;
constexpr int LINES_PER_FUNCTION = 25;

// A file as map scripts are written: enumerations and statics up front, then functions with
// conditions, loops, calls, texts, vectors and comments.
std::string makeScript()
{
    std::string text = "enum Phase { Idle, Walking, Fighting, Dead }\n"
                       "static_var phase = Idle;\nstatic_var counter = 0;\nstatic_var speed = 2.5 * 4;\n";
    int lines = 4;
    for (int f = 0; lines < SCRIPT_LINES; ++f) {
        const std::string n = std::to_string(f);
        text += "void handler" + n +
                "(object who, int amount) {\n"
                "  // keeps the counter in step with the phase\n"
                "  counter += amount * 2 - 1;\n"
                "  if (phase == Walking && counter > " +
                n +
                ") {\n"
                "    centerPrint(\"Handler " +
                n +
                ": walking; {ok}\", 3);\n"
                "    pos = $Player.position + getForward(who) * 1.5;\n"
                "  } else if (phase == Fighting) {\n"
                "    phase = Dead;\n"
                "  } else {\n"
                "    phase = Idle;\n"
                "  }\n"
                "  for (i = 0; i < amount; i = i + 1) {\n"
                "    total = total + i * (amount - i) / 2;\n"
                "    if (total >= 100) { goto done; }\n"
                "  }\n"
                "  j = 10;\n"
                "  while (j > 0) {\n"
                "    j -= 3;\n"
                "    /* a pause between steps */ delay_s(0.1);\n"
                "  }\n"
                "  done:\n"
                "  log(\"handler " +
                n +
                " finished with \" + total);\n"
                "  startThread(\"other::run\", who, amount, -1);\n"
                "  return;\n"
                "}\n";
        lines += LINES_PER_FUNCTION;
    }
    return text;
}

const std::string& script()
{
    static const std::string text = makeScript();
    return text;
}

void BM_CompileScript(benchmark::State& state)
{
    engine::Log::setConsoleEnabled(false);
    std::ostream discard(nullptr);
    for (auto _ : state) {
        auto file = SVM::ScriptParser(discard).parseText(script(), "bench");
        benchmark::DoNotOptimize(file);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(script().size()));
    state.counters["lines"] = static_cast<double>(std::count(script().begin(), script().end(), '\n'));
}
BENCHMARK(BM_CompileScript)->Unit(benchmark::kMillisecond);

// The floor: one pass that only finds the statement ends.
void BM_ScanTextOnly(benchmark::State& state)
{
    for (auto _ : state) {
        const auto ends = std::count_if(script().begin(), script().end(),
                                        [](char c) { return c == ';' || c == '{' || c == '}' || c == ':'; });
        benchmark::DoNotOptimize(ends);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(script().size()));
}
BENCHMARK(BM_ScanTextOnly)->Unit(benchmark::kMillisecond);

constexpr int LOOP_COUNT = 10000;

// One script per loop kind; each runs its loop 10,000 times. The same loops in Lua sit beside these
// in the baselines' binary (script_lua_bench.cpp), with globals and with locals.
const char* const COUNTING_LOOP = "void main() { i = 0; while (i < 10000) { i = i + 1; } }";
const char* const FOR_LOOP = "void main() { total = 0; for (i = 0; i < 10000; i += 1) { total += i * 2; } }";
const char* const STATICS_LOOP =
    "static_var total = 0; static_var i = 0; void main() { while (i < 10000) { total = total + i; i = i + 1; } }";
const char* const CALL_LOOP = "void main() { i = 0; while (i < 10000) { f(i); i = i + 1; } } void f(int n) { }";
const char* const BUILT_IN_LOOP = "void main() { i = 0; while (i < 10000) { nop(i); i = i + 1; } }";

// The built-in that BUILT_IN_LOOP calls: takes its argument and does nothing.
const SVM::FunctionAccessors::FunctionAccessorManager& benchBuiltIns()
{
    static const std::vector<SVM::FunctionAccessors::FunctionAccessor> list = {
        {"nop",
         [](SVM::ScriptThread*, std::span<const SVM::ScriptValuePtr>) -> SVM::ScriptValuePtr { return nullptr; }},
    };
    static const SVM::FunctionAccessors::FunctionAccessorManager table(list);
    return table;
}

// Runs `main` of the script on one thread, step after step, until it finishes. Statics are set
// anew for each run by compiling the file again outside the timing.
void runToEnd(benchmark::State& state, const char* text)
{
    engine::Log::setConsoleEnabled(false);
    std::ostream discard(nullptr);
    for (auto _ : state) {
        state.PauseTiming();
        const auto file = SVM::ScriptParser(discard).parseText(text, "bench");
        SVM::ScriptFunction* main = file->findFunction("main");
        state.ResumeTiming();
        SVM::ScriptThread thread;
        thread.builtIns = &benchBuiltIns();
        thread.addFunctionCall(main, {});
        while (!thread.isFinished())
            thread.updateThread(0.0f);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * LOOP_COUNT);
}

void BM_ScriptCountingLoop(benchmark::State& state)
{
    runToEnd(state, COUNTING_LOOP);
}
BENCHMARK(BM_ScriptCountingLoop)->Unit(benchmark::kMicrosecond);

void BM_ScriptForLoop(benchmark::State& state)
{
    runToEnd(state, FOR_LOOP);
}
BENCHMARK(BM_ScriptForLoop)->Unit(benchmark::kMicrosecond);

void BM_ScriptStaticsLoop(benchmark::State& state)
{
    runToEnd(state, STATICS_LOOP);
}
BENCHMARK(BM_ScriptStaticsLoop)->Unit(benchmark::kMicrosecond);

void BM_ScriptFunctionCallLoop(benchmark::State& state)
{
    runToEnd(state, CALL_LOOP);
}
BENCHMARK(BM_ScriptFunctionCallLoop)->Unit(benchmark::kMicrosecond);

void BM_ScriptBuiltInCallLoop(benchmark::State& state)
{
    runToEnd(state, BUILT_IN_LOOP);
}
BENCHMARK(BM_ScriptBuiltInCallLoop)->Unit(benchmark::kMicrosecond);

} // namespace
