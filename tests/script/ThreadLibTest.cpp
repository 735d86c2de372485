// The thread library: worker states read and write the main state's data by key paths.
// Direct cases run one worker state (L) on a shared state of their own; the engine cases
// let four task threads share values.
#include <chrono>
#include <future>

#include "EngineFixture.h"
#include "ScriptFixture.h"

namespace {

class ThreadLibTest : public ScriptTest {
protected:
    // ScriptTest::SetUp runs first so that the fixture's worker state L exists before AddLib puts
    // the thread library into it; the store is then registered, and its data script is run
    // directly in S. In that data, t holds both the integer key 1 and the string key '1', m3 and
    // m4 hold their own index in each element (m3[4] is 4, m4[15] is 15), and guarded's __index
    // raises a table as its error object.
    void SetUp() override {
        ScriptTest::SetUp();
        // _Shared owns the store; S is a raw pointer into it and is only valid until TearDown
        // resets _Shared.
        _Shared.reset(new lua::LuaState(1));
        S = _Shared->_State;
        // The library gets the store and the mutex; the error test checks that the mutex is free
        // again after each failing call.
        lua::ThreadLib::SetSharedState(S, &_SharedMutex);
        lua::ThreadLib::AddLib(L);
        Shared(
            "n = 5 s = 'text' numeric = '7' flag = true t = {10, 20, ['1'] = 'one', inner = {x = 3}}\n"
            "pos = vec4(1, 2, 3, 4) p2 = vec2(1, 2) p3 = vec3(1, 2, 3) m3 = mat3() m4 = mat4()\n"
            "for i = 0, 8 do m3[i] = i end for i = 0, 15 do m4[i] = i end\n"
            "guarded = setmetatable({}, {__index = function() error({}) end})\n");
    }
    void TearDown() override {
        // The store is unregistered before _Shared.reset() destroys it, so no later library call
        // can reach the freed state.
        lua::ThreadLib::SetSharedState(nullptr, nullptr);
        _Shared.reset();
        ScriptTest::TearDown();
    }
    // Runs code in S itself on the test thread, not through the library, and returns Run's text of
    // the results; tests use it to set up and inspect the store.
    std::string Shared(const std::string& pCode) { return Run(S, pCode); }

    std::unique_ptr<lua::LuaState> _Shared;
    lua_State* S = nullptr;
    std::mutex _SharedMutex;
};

// Parameterised over LuaCase rows (_Name, _Code, _Expected); CaseName names each instance from its
// row.
class ThreadErrors : public ThreadLibTest, public ::testing::WithParamInterface<LuaCase> {};

}  // namespace

// Every error row, raised in the calling state; the shared stack stays as it was, the
// mutex is free and nothing was written.
TEST_P(ThreadErrors, RaisesItsText) {
    // The values that a wrongly applied update could change, read as one text before the call so
    // that the same text can be compared afterwards.
    const std::string before = Shared("return n, s, flag, pos.x, p2.x, p3.x, m3[1], m4[1], t[1]");
    EXPECT_EQ(Error(GetParam()._Code), GetParam()._Expected);
    // The library must pop whatever it pushed onto S even when the call fails.
    EXPECT_EQ(lua_gettop(S), 0);
    // try_lock succeeds only if no failing call left the mutex held; it is unlocked at once so the
    // later lines and TearDown can use it.
    EXPECT_TRUE(_SharedMutex.try_lock());
    _SharedMutex.unlock();
    EXPECT_EQ(Shared("return n, s, flag, pos.x, p2.x, p3.x, m3[1], m4[1], t[1]"), before);
}

// Rows per function: Count gives too few arguments (getters need 1, updates 2), Key passes a key
// that is neither string nor number, Type reads a value of another kind, Argument passes a new
// value of the wrong type, and Target updates something of another kind. A missing name counts as
// the wrong kind for vectors and matrices, although GetNumber('missing') yields 0.
INSTANTIATE_TEST_SUITE_P(
    Thread, ThreadErrors,
    ::testing::Values(
        LuaCase{"GetNumberCount", "thread.GetNumber()",
                "Wrong number of Arguments calling GetNumber. Expecting 1 or more"},
        LuaCase{"GetNumberKey", "thread.GetNumber(true)", "Wrong Type in GetNumber"},
        LuaCase{"GetStringCount", "thread.GetString()",
                "Wrong number of Arguments calling GetString. Expecting 1 or more"},
        LuaCase{"GetStringKey", "thread.GetString('t', {})", "Wrong Type in GetString"},
        LuaCase{"GetBooleanCount", "thread.GetBoolean()",
                "Wrong number of Arguments calling GetBoolean. Expecting 1 or more"},
        LuaCase{"GetBooleanKey", "thread.GetBoolean(nil)", "Wrong Type in GetBoolean"},
        LuaCase{"GetVec2Count", "thread.GetVec2()", "Wrong number of Arguments calling GetVec2. Expecting 1 or more"},
        LuaCase{"GetVec2Key", "thread.GetVec2(vec2(1, 2))", "Wrong Type in GetVec2"},
        LuaCase{"GetVec2Type", "thread.GetVec2('pos')", "Variable to GetVec2 is no Vec2"},
        LuaCase{"GetVec3Count", "thread.GetVec3()", "Wrong number of Arguments calling GetVec3. Expecting 1 or more"},
        LuaCase{"GetVec3Key", "thread.GetVec3(print)", "Wrong Type in GetVec3"},
        LuaCase{"GetVec3Type", "thread.GetVec3('missing')", "Variable to GetVec3 is no Vec3"},
        LuaCase{"GetVec4Count", "thread.GetVec4()", "Wrong number of Arguments calling GetVec4. Expecting 1 or more"},
        LuaCase{"GetVec4Key", "thread.GetVec4('t', true)", "Wrong Type in GetVec4"},
        LuaCase{"GetVec4Type", "thread.GetVec4('n')", "Variable to GetVec4 is no Vec4"},
        LuaCase{"GetMat3Count", "thread.GetMat3()", "Wrong number of Arguments calling GetMat3. Expecting 1 or more"},
        LuaCase{"GetMat3Key", "thread.GetMat3({})", "Wrong Type in GetMat3"},
        LuaCase{"GetMat3Type", "thread.GetMat3('m4')", "Variable to GetMat3 is no Mat3"},
        LuaCase{"GetMat4Count", "thread.GetMat4()", "Wrong number of Arguments calling GetMat4. Expecting 1 or more"},
        LuaCase{"GetMat4Key", "thread.GetMat4(false)", "Wrong Type in GetMat4"},
        LuaCase{"GetMat4Type", "thread.GetMat4('m3')", "Variable to GetMat4 is no Mat4"},
        LuaCase{"UpdateNumberCount", "thread.UpdateNumber(1)",
                "Wrong Number of Arguments calling UpdateNumber. 2 or more expected"},
        LuaCase{"UpdateNumberArgument", "thread.UpdateNumber('x', 'n')",
                "Argument #1 has to be a Number calling UpdateNumber"},
        LuaCase{"UpdateNumberKey", "thread.UpdateNumber(1, 't', true)", "Wrong Type in UpdateNumber"},
        LuaCase{"UpdateStringCount", "thread.UpdateString('x')",
                "Wrong Number of Arguments calling UpdateString. 2 or more expected"},
        LuaCase{"UpdateStringArgument", "thread.UpdateString(true, 's')",
                "Argument #1 has to be a String calling UpdateString"},
        LuaCase{"UpdateStringKey", "thread.UpdateString('x', {})", "Wrong Type in UpdateString"},
        LuaCase{"UpdateBooleanCount", "thread.UpdateBoolean(true)",
                "Wrong Number of Arguments calling UpdateBoolean. 2 or more expected"},
        LuaCase{"UpdateBooleanArgument", "thread.UpdateBoolean(1, 'flag')",
                "Argument #1 has to be a Boolean calling UpdateBoolean"},
        LuaCase{"UpdateBooleanKey", "thread.UpdateBoolean(false, nil)", "Wrong Type in UpdateBoolean"},
        LuaCase{"UpdateVec2Count", "thread.UpdateVec2(vec2(1, 1))",
                "Wrong Number of Arguments calling UpdateVec2. 2 or more expected"},
        LuaCase{"UpdateVec2Argument", "thread.UpdateVec2(vec3(1, 1, 1), 'p2')",
                "Argument #1 has to be a Vec2 calling UpdateVec2"},
        LuaCase{"UpdateVec2Key", "thread.UpdateVec2(vec2(1, 1), true)", "Wrong Type in UpdateVec2"},
        LuaCase{"UpdateVec2Target", "thread.UpdateVec2(vec2(1, 1), 'p3')", "Value to update ist not a vec2"},
        LuaCase{"UpdateVec3Count", "thread.UpdateVec3(vec3(1, 1, 1))",
                "Wrong Number of Arguments calling UpdateVec3. 2 or more expected"},
        LuaCase{"UpdateVec3Argument", "thread.UpdateVec3(5, 'p3')", "Argument #1 has to be a Vec3 calling UpdateVec3"},
        LuaCase{"UpdateVec3Key", "thread.UpdateVec3(vec3(1, 1, 1), vec3(1, 1, 1))", "Wrong Type in UpdateVec3"},
        LuaCase{"UpdateVec3Target", "thread.UpdateVec3(vec3(1, 1, 1), 'missing')", "Value to update ist not a vec3"},
        LuaCase{"UpdateVec4Count", "thread.UpdateVec4(vec4(1, 1, 1, 1))",
                "Wrong Number of Arguments calling UpdateVec4. 2 or more expected"},
        LuaCase{"UpdateVec4Argument", "thread.UpdateVec4({}, 'pos')",
                "Argument #1 has to be a Vec4 calling UpdateVec4"},
        LuaCase{"UpdateVec4Key", "thread.UpdateVec4(vec4(1, 1, 1, 1), 'pos', {})", "Wrong Type in UpdateVec4"},
        LuaCase{"UpdateVec4Target", "thread.UpdateVec4(vec4(1, 1, 1, 1), 'n')", "Value to update ist not a vec4"},
        LuaCase{"UpdateMat3Count", "thread.UpdateMat3(mat3())",
                "Wrong Number of Arguments calling UpdateMat3. 2 or more expected"},
        LuaCase{"UpdateMat3Argument", "thread.UpdateMat3(mat4(), 'm3')",
                "Argument #1 has to be a Mat3 calling UpdateMat3"},
        LuaCase{"UpdateMat3Key", "thread.UpdateMat3(mat3(), false)", "Wrong Type in UpdateMat3"},
        LuaCase{"UpdateMat3Target", "thread.UpdateMat3(mat3(), 'm4')", "Value to update ist not a mat3"},
        LuaCase{"UpdateMat4Count", "thread.UpdateMat4(mat4())",
                "Wrong Number of Arguments calling UpdateMat4. 2 or more expected"},
        LuaCase{"UpdateMat4Argument", "thread.UpdateMat4(mat3(), 'm4')",
                "Argument #1 has to be a Mat4 calling UpdateMat4"},
        LuaCase{"UpdateMat4Key", "thread.UpdateMat4(mat4(), print)", "Wrong Type in UpdateMat4"},
        LuaCase{"UpdateMat4Target", "thread.UpdateMat4(mat4(), 't')", "Value to update ist not a mat4"},
        // Key paths that cannot be walked in the shared state: errors of the caller.
        LuaCase{"IndexNil", "thread.GetNumber('missing', 'x')", "attempt to index a nil value calling GetNumber"},
        LuaCase{"IndexNumber", "thread.GetString('n', 1)", "attempt to index a number value calling GetString"},
        LuaCase{"IndexBoolean", "thread.GetBoolean('flag', 'x')",
                "attempt to index a boolean value calling GetBoolean"},
        LuaCase{"MissingFieldOfAVec4", "thread.GetNumber('pos', 'q')",
                "vec4 does not have a member named 'q' calling GetNumber"},
        LuaCase{"UpdateThroughNil", "thread.UpdateNumber(1, 'missing', 'x', 'y')",
                "attempt to index a nil value calling UpdateNumber"},
        LuaCase{"AssignToANumber", "thread.UpdateString('x', 'n', 'y')",
                "attempt to index a number value calling UpdateString"},
        LuaCase{"VecThroughNil", "thread.UpdateVec4(vec4(1, 1, 1, 1), 'missing', 'v')",
                "attempt to index a nil value calling UpdateVec4"},
        LuaCase{"TableErrorValue", "thread.GetNumber('guarded', 'x')",
                "(error object is a table value) calling GetNumber"}),
    CaseName);

// Missing names give 0, nil and false. '7' converts to 7, while the non-numeric 's' gives 0. The
// number n comes back as a string, and GetString('flag') gives nil. GetBoolean follows Lua truth,
// so n gives true and the empty t[9] gives false. Key 1 and key '1' reach different entries (10
// and 'one').
TEST_F(ThreadLibTest, ReadsAlongKeyPaths) {
    const LuaCase cases[] = {
        {"Missing", "return thread.GetNumber('missing'), thread.GetString('missing'), thread.GetBoolean('missing')",
         "0 nil false"},
        {"Number", "return thread.GetNumber('n'), thread.GetNumber('numeric'), thread.GetNumber('s')", "5 7 0"},
        {"String", "return thread.GetString('s'), type(thread.GetString('n')), thread.GetString('flag')",
         "text string nil"},
        {"Boolean", "return thread.GetBoolean('flag'), thread.GetBoolean('n'), thread.GetBoolean('t', 9)",
         "true true false"},
        {"NumberKeyAndStringKey",
         "return thread.GetNumber('t', 1), thread.GetString('t', '1'), thread.GetNumber('t', 2)", "10 one 20"},
        {"Nested", "return thread.GetNumber('t', 'inner', 'x')", "3"},
        {"FieldOfAVec4", "return thread.GetNumber('pos', 'x'), thread.GetNumber('pos', 'w')", "1 4"},
    };
    // Results runs the chunk in L and joins its results with spaces; the case name identifies a
    // failing row.
    for (const LuaCase& c : cases)
        EXPECT_EQ(Results(c._Code), c._Expected) << c._Name;
}

// Values copied out are the caller's own: changing them leaves the store alone, and they
// outlive the store's value.
TEST_F(ThreadLibTest, GetCopiesValueTypes) {
    // Setting p.x changes only the caller's copy, which still has 2, 3 and 4 from pos.
    EXPECT_EQ(Results("local p = thread.GetVec4('pos') p.x = 9 return types.type(p), p.x, p.y, p.z, p.w"),
              "vec4 9 2 3 4");
    EXPECT_EQ(Shared("return pos.x"), "1");
    // The copies are kept in L's globals; the chunk returns nothing, so the result text is empty.
    EXPECT_EQ(
        Results(
            "v2 = thread.GetVec2('p2') v3 = thread.GetVec3('p3') a = thread.GetMat3('m3') b = thread.GetMat4('m4')"),
        "");
    // Every reference in S is dropped and S is collected, so copies that pointed into S's memory
    // would be gone. Reading them below checks that they stand alone: a[8] is 8 and b[15] is 15
    // from the fixture's index fill.
    Shared("p2, p3, m3, m4, pos = nil collectgarbage() collectgarbage()");
    EXPECT_EQ(Results("return types.type(v2), v2.y, types.type(v3), v3.z, types.type(a), a[8], types.type(b), b[15]"),
              "vec2 2 vec3 3 mat3 8 mat4 15");
}

TEST_F(ThreadLibTest, UpdatesWriteIntoTheStore) {
    // UpdateNumber converts '6' to the number 6 and UpdateString stores 5 as the string '5'. The
    // new globals x, y and z and the field t.inner.flag are created by the update. t[1] and t['1']
    // are written separately.
    EXPECT_EQ(Results("thread.UpdateNumber(5, 'x') thread.UpdateNumber('6', 'y') thread.UpdateString(5, 'z')"
                      " thread.UpdateBoolean(false, 't', 'inner', 'flag') thread.UpdateNumber(30, 't', 1)"
                      " thread.UpdateString('eins', 't', '1')"),
              "");
    EXPECT_EQ(Shared("return x, type(y), y, type(z), z, t.inner.flag, t[1], t['1']"),
              "5 number 6 string 5 false 30 eins");
    // Value types keep their identity: every reference sees the new components.
    Shared("alias = pos");
    // UpdateVec4 writes into the existing vec4, so alias, the same object, sees 5 to 8, and then x
    // becomes 9 through a number path. The matrices are replaced element by element: m3[0] then
    // reads the fresh mat3()'s 1, not the fixture's 0.
    EXPECT_EQ(Results("thread.UpdateVec4(vec4(5, 6, 7, 8), 'pos') thread.UpdateNumber(9, 'pos', 'x')"
                      " thread.UpdateVec2(vec2(7, 8), 'p2') thread.UpdateVec3(vec3(7, 8, 9), 'p3')"
                      " local m = mat3() m[4] = 44 thread.UpdateMat3(m, 'm3')"
                      " local n = mat4() n[15] = 99 thread.UpdateMat4(n, 'm4')"),
              "");
    EXPECT_EQ(Shared("return alias.x, alias.y, alias.w, p2.y, p3.z, m3[4], m3[0], m4[15]"), "9 6 8 8 9 44 1 99");
}

// Collect prints one line per call to stdout, which is captured here. With the two arguments 1 and
// 2 the reported StackSize is 2, and without arguments it is 0.
TEST_F(ThreadLibTest, CollectReportsTheStore) {
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(Results("thread.Collect() thread.Collect(1, 2)"), "");
    EXPECT_EQ(::testing::internal::GetCapturedStdout(),
              "Thread -1 uses 0 mb StackSize: 0\nThread -1 uses 0 mb StackSize: 2\n");
}

// A finalizer of the store that fails during thread.Collect: the call fails with its error,
// and the store's collector is stopped all the same (the garbage task alone collects it):
// garbage made afterwards stays until a collection.
TEST_F(ThreadLibTest, CollectStopsTheCollectorAlsoAfterAFailingFinalizer) {
    // The proxy has no reference, so the next full collection of S runs its finalizer, which
    // raises without a position prefix (level 0).
    Shared("getmetatable(newproxy(true)).__gc = function() error('finalizer failed', 0) end");
    EXPECT_EQ(Error("thread.Collect()"), "finalizer failed calling Collect");
    // LUA_GCCOUNT reports kilobytes in use.
    const int before = lua_gc(S, LUA_GCCOUNT, 0);
    // Twenty thousand small tables become garbage at once; a growth of more than 500 KB shows that
    // no automatic collection freed them.
    Shared("for i = 1, 20000 do local t = {i} end");
    EXPECT_GT(lua_gc(S, LUA_GCCOUNT, 0), before + 500);
}

// After a failure the next call from another thread does not block.
TEST_F(ThreadLibTest, AFailedWalkFreesTheStore) {
    // 'deeper' indexes the number 3, so the walk fails; only a non-empty result (the error text)
    // is expected.
    EXPECT_NE(Results("thread.GetNumber('t', 'inner', 'x', 'deeper')"), "");
    // A second worker state calls from another thread. If the failed walk had left the store's
    // mutex held, this call would block, and the wait_for limit turns that into a failure instead
    // of a hang.
    lua::LuaState other(1);
    lua::ThreadLib::AddLib(other._State);
    std::future<std::string> result =
        std::async(std::launch::async, [&] { return Run(other._State, "return thread.GetNumber('n')"); });
    ASSERT_EQ(result.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    EXPECT_EQ(result.get(), "5");
}

// A __gc finalizer of the store that fails while the library pushes into it: the collector
// may run a step at any push. The call fails with that error, raised in the calling state.
TEST_F(ThreadLibTest, AFinalizerFailingInTheStoreIsTheCallsError) {
    // The first full collection clears earlier garbage and stopping keeps the new proxy alive
    // while the script runs; the proxy's finalizer then waits for the cycle that is restarted
    // below.
    Shared("collectgarbage('collect') collectgarbage('stop') collectgarbage('setstepmul', 0)\n"
           "getmetatable(newproxy(true)).__gc = function() error('finalizer failed', 0) end\n");
    lua_gc(S, LUA_GCRESTART, 0);  // a whole cycle at the store's next allocation
    // The finalizer's error reaches L as GetNumber's own error.
    EXPECT_EQ(Error("thread.GetNumber('n')"), "finalizer failed calling GetNumber");
    // The proxy's finalizer has already run, so the same call now succeeds and the store is still
    // usable.
    EXPECT_EQ(Results("return thread.GetNumber('n')"), "5");
    EXPECT_EQ(lua_gettop(S), 0);
}

// The functions that walk a key path and collect the store run inside the main state, where
// its own code (a metamethod, a __gc) can take hold of them; called later by that code,
// with anything or nothing, they refuse and touch nothing.
TEST_F(ThreadLibTest, InternalFunctionsRefuseToRunOutsideTheirCall) {
    // debug.getinfo(2, 'f') is the function that caused the hook. For __index during GetNumber
    // that is the library's path walk, saved as walk; for __gc during Collect it is the collecting
    // function, saved as collect. S's collector is stopped so that only thread.Collect finalizes
    // the proxy.
    ASSERT_EQ(Shared("watched = setmetatable({}, {__index = function(_, key) walk = debug.getinfo(2, 'f').func return 1 end})\n"
                     "collectgarbage('stop') local p = newproxy(true) getmetatable(p).__gc = function() collect = debug.getinfo(2, 'f').func end"),
              "");
    // The __index returns 1, which becomes GetNumber's result.
    ASSERT_EQ(Results("return thread.GetNumber('watched', 'x')"), "1");
    ::testing::internal::CaptureStdout();
    // Collect's report is captured only to keep it off stdout.
    ASSERT_EQ(Results("thread.Collect()"), "");
    ::testing::internal::GetCapturedStdout();
    ASSERT_EQ(Shared("return type(walk), type(collect)"), "function function");
    // Each saved function is called with several kinds of userdata, a number, a table, no argument
    // at all and every userdata key of the registry. pcall returning true anywhere would show that
    // one of them ran, so no "true" may appear.
    EXPECT_EQ(Shared("local results = {}\n"
                     "for _, f in ipairs({walk, collect}) do\n"
                     "  for _, argument in ipairs({newproxy(), newproxy(true), io.stdout, 5, {}}) do\n"
                     "    results[#results + 1] = tostring((pcall(f, argument)))\n"
                     "  end\n"
                     "  results[#results + 1] = tostring((pcall(f)))\n"
                     "end\n"
                     "for key in pairs(debug.getregistry()) do\n"
                     "  if type(key) == 'userdata' then results[#results + 1] = tostring(pcall(walk, key) or pcall(collect, key)) end\n"
                     "end\n"
                     "return table.concat(results, ' ')")
                  .find("true"),
              std::string::npos);
    // After these calls the store is unchanged and the walk still works, through __index too.
    EXPECT_EQ(Results("return thread.GetNumber('n'), thread.GetNumber('watched', 'y')"), "5 1");
}

// Four task threads exchange values through the main state while frames run.
TEST_F(EngineTest, ValuesCrossThreadsThroughTheMainState) {
    // Eight tasks run Step in four task threads. Each Step reads and writes a counter and a vec4,
    // writes names[me] and checks that a failing walk raises an error that pcall catches.
    Start(4,
          "function Init()\n"
          "  counter = 0 pos = vec4(0, 0, 0, 0) names = {}\n"
          "  for i = 1, 8 do tsk.New('Worker' .. i, 'Step') end\n"
          "end\n"
          "function ThreadInit(i) me = i end\n"
          "function Step()\n"
          "  local c = thread.GetNumber('counter')\n"
          "  thread.UpdateNumber(c + 1, 'counter')\n"  // not atomic across calls: only a load test
          "  local p = thread.GetVec4('pos') p.x = p.x + 1\n"
          "  thread.UpdateVec4(p, 'pos')\n"
          "  thread.UpdateString('state ' .. me, 'names', me)\n"
          "  if not pcall(thread.GetNumber, 'missing', 'x') then thread.UpdateBoolean(true, 'refused') end\n"
          "end\n");
    Frames(25);
    // -1 runs in the main state; only positive values are checked because concurrent Steps can
    // overwrite each other's increments.
    EXPECT_EQ(InState(-1, "return counter > 0, pos.x > 0, refused"), "true true true");
    // At least one names entry must hold the text written by the state whose index is its key.
    EXPECT_EQ(
        InState(-1,
                "local n = 0 for k, v in pairs(names) do if v == 'state ' .. k then n = n + 1 end end return n > 0"),
        "true");
    // The main state's stack must be empty after all the library calls of the frames.
    EXPECT_EQ(lua_gettop(_Engine->MainState()), 0);
    EXPECT_TRUE(Outputs().empty());
    EXPECT_TRUE(Exceptions().empty());
}
