// The script interpreter's loops in Lua 5.4, for the ratio: one of each kind the interpreter's
// benchmark runs (script_bench.cpp), each 10,000 times, with globals (looked up by name, as script
// variables are) and with locals (Lua's fast path). The ratio that counts is against globals.
#include <lua.hpp>

#include <benchmark/benchmark.h>

#include <cstdint>

namespace {

// Each benchmark hands one Lua chunk to runLua, which compiles it once and times only the calls.
// This constant sets just the reported item count; the chunks spell out their own 10000 (or 9999),
// so both must change together.
constexpr int LOOP_COUNT = 10000;

void runLua(benchmark::State& state, const char* chunk)
{
    // Every run gets its own state, so globals don't leak between benchmarks, though they do last
    // from one iteration to the next.
    lua_State* lua = luaL_newstate();
    luaL_openlibs(lua);
    lua_register(lua, "nop", [](lua_State*) { return 0; }); // the built-in of the built-in loop
    if (luaL_loadstring(lua, chunk) != LUA_OK) {
        // The message belongs to the Lua state, so it must be reported before lua_close.
        state.SkipWithError(lua_tostring(lua, -1));
        lua_close(lua);
        return;
    }
    // lua_pcall pops the function it calls, so the compiled chunk is kept in the registry and
    // pushed again for each iteration.
    const int function = luaL_ref(lua, LUA_REGISTRYINDEX);
    for (auto _ : state) {
        lua_rawgeti(lua, LUA_REGISTRYINDEX, function);
        if (lua_pcall(lua, 0, 0, 0) != LUA_OK) {
            state.SkipWithError(lua_tostring(lua, -1));
            // Leaving the loop instead of returning lets lua_close below still run.
            break;
        }
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * LOOP_COUNT);
    lua_close(lua);
}

void BM_LuaCountingLoopGlobals(benchmark::State& state)
{
    // The reset to 0 matters: i is still 10000 from the previous iteration, and the loop would
    // otherwise end at once.
    runLua(state, "i = 0 while i < 10000 do i = i + 1 end");
}
BENCHMARK(BM_LuaCountingLoopGlobals)->Unit(benchmark::kMicrosecond);

void BM_LuaCountingLoopLocals(benchmark::State& state)
{
    runLua(state, "local i = 0 while i < 10000 do i = i + 1 end");
}
BENCHMARK(BM_LuaCountingLoopLocals)->Unit(benchmark::kMicrosecond);

void BM_LuaForLoopGlobals(benchmark::State& state)
{
    runLua(state, "total = 0 i = 0 while i < 10000 do total = total + i * 2 i = i + 1 end");
}
BENCHMARK(BM_LuaForLoopGlobals)->Unit(benchmark::kMicrosecond);

void BM_LuaForLoopLocals(benchmark::State& state)
{
    // The bounds are inclusive, so 0 to 9999 is 10,000 passes; the for statement advances i
    // itself, with no separate addition as in the global version.
    runLua(state, "local total = 0 for i = 0, 9999 do total = total + i * 2 end");
}
BENCHMARK(BM_LuaForLoopLocals)->Unit(benchmark::kMicrosecond);

void BM_LuaStaticsLoopGlobals(benchmark::State& state)
{
    runLua(state, "total = 0 i = 0 while i < 10000 do total = total + i i = i + 1 end");
}
BENCHMARK(BM_LuaStaticsLoopGlobals)->Unit(benchmark::kMicrosecond);

void BM_LuaStaticsLoopLocals(benchmark::State& state)
{
    runLua(state, "local total = 0 local i = 0 while i < 10000 do total = total + i i = i + 1 end");
}
BENCHMARK(BM_LuaStaticsLoopLocals)->Unit(benchmark::kMicrosecond);

void BM_LuaFunctionCallLoopGlobals(benchmark::State& state)
{
    // f is defined again on each run of the chunk, once per 10,000 calls.
    runLua(state, "function f(n) end i = 0 while i < 10000 do f(i) i = i + 1 end");
}
BENCHMARK(BM_LuaFunctionCallLoopGlobals)->Unit(benchmark::kMicrosecond);

void BM_LuaFunctionCallLoopLocals(benchmark::State& state)
{
    runLua(state, "local function f(n) end local i = 0 while i < 10000 do f(i) i = i + 1 end");
}
BENCHMARK(BM_LuaFunctionCallLoopLocals)->Unit(benchmark::kMicrosecond);

void BM_LuaBuiltInCallLoopGlobals(benchmark::State& state)
{
    runLua(state, "i = 0 while i < 10000 do nop(i) i = i + 1 end");
}
BENCHMARK(BM_LuaBuiltInCallLoopGlobals)->Unit(benchmark::kMicrosecond);

void BM_LuaBuiltInCallLoopLocals(benchmark::State& state)
{
    // Copying the global into a local spares a lookup by name on each pass.
    runLua(state, "local nop = nop local i = 0 while i < 10000 do nop(i) i = i + 1 end");
}
BENCHMARK(BM_LuaBuiltInCallLoopLocals)->Unit(benchmark::kMicrosecond);

} // namespace
