// The script interpreter's loops in Lua 5.4, for the ratio: a counting loop and a loop that calls
// an empty function, each 10,000 times, with globals (looked up by name, as script variables are)
// and with locals (Lua's fast path).
#include <lua.hpp>

#include <benchmark/benchmark.h>

#include <cstdint>

namespace {

constexpr int LOOP_COUNT = 10000;

void runLua(benchmark::State& state, const char* chunk)
{
    lua_State* lua = luaL_newstate();
    luaL_openlibs(lua);
    if (luaL_loadstring(lua, chunk) != LUA_OK) {
        state.SkipWithError(lua_tostring(lua, -1));
        lua_close(lua);
        return;
    }
    const int function = luaL_ref(lua, LUA_REGISTRYINDEX);
    for (auto _ : state) {
        lua_rawgeti(lua, LUA_REGISTRYINDEX, function);
        if (lua_pcall(lua, 0, 0, 0) != LUA_OK) {
            state.SkipWithError(lua_tostring(lua, -1));
            break;
        }
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * LOOP_COUNT);
    lua_close(lua);
}

void BM_LuaCountingLoopGlobals(benchmark::State& state)
{
    runLua(state, "i = 0 while i < 10000 do i = i + 1 end");
}
BENCHMARK(BM_LuaCountingLoopGlobals)->Unit(benchmark::kMicrosecond);

void BM_LuaCountingLoopLocals(benchmark::State& state)
{
    runLua(state, "local i = 0 while i < 10000 do i = i + 1 end");
}
BENCHMARK(BM_LuaCountingLoopLocals)->Unit(benchmark::kMicrosecond);

void BM_LuaFunctionCallLoopGlobals(benchmark::State& state)
{
    runLua(state, "function f(n) end i = 0 while i < 10000 do f(i) i = i + 1 end");
}
BENCHMARK(BM_LuaFunctionCallLoopGlobals)->Unit(benchmark::kMicrosecond);

void BM_LuaFunctionCallLoopLocals(benchmark::State& state)
{
    runLua(state, "local function f(n) end local i = 0 while i < 10000 do f(i) i = i + 1 end");
}
BENCHMARK(BM_LuaFunctionCallLoopLocals)->Unit(benchmark::kMicrosecond);

} // namespace
