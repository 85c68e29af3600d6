// A script thread: runs one script function, and the same-file functions it calls, cooperatively
// on the main thread. Each step first settles the thread's waits, then runs blocks of the top call
// frame until a wait begins, the step's block budget is spent or no frame is left. The thread is
// also the evaluation input of the expressions it runs: names go through its top frame, calls to
// functions of the running file push frames, other calls go to the built-in table.
#pragma once

#include "engine/core/Ref.h"
#include "engine/input/KeyCode.h"
#include "script/ASTInput.h"
#include "script/ASTVariableList.h"
#include "script/FunctionAccessors.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {
class GameObject;
}

namespace SVM {

class ScriptFile;
class SVMObject;
struct ScriptBlock;
struct ScriptDownload;
struct ScriptFunction;

/// The events a thread can wait for.
enum class EventForThreadToWait : std::int32_t {
    None = 0,
    WaitForGameReady = 1, ///< ended by the thread's own next step
    WaitForCinematicSkip = 2,
    WaitForAimDone = 3,
    WaitForMoveDone = 4,
    WaitForBehaviourDone = 5,
    WaitForMessageBoxClose = 6,
};

/// One call frame: a function, the next block to run, and the function's own variables.
class ScriptThreadCall {
public:
    std::string getFuncName() const;
    std::string getFileName() const;
    /// The function's file, or null when the frame has no function.
    ScriptFile* getFile() const;
    /// The part of `s` before its first "." names a static variable of the function's file.
    bool isStaticVar(const std::string& s) const;
    /// Reads or writes `valueString` in the file's statics when isStaticVar holds, else in vars.
    ScriptValuePtr getVariableInternal(const std::string& valueString) const;
    void setVariableInternal(const std::string& valueString, ScriptValuePtr v);

    /// The storage of the frame variable bound to `slot` of the function's frameNames, found in
    /// `vars` on first use and kept; null when `vars` lacks `name` and bCreate is false.
    /// [Limit: 0 <= slot < function->frameNames.size()] [bCreate: register `name` when missing]
    ScriptValuePtr* frameVariable(int slot, const std::string& name, bool bCreate)
    {
        const auto index = static_cast<size_t>(slot);
        if (slotsFunction == function && slotsGeneration == vars.generation() && index < slots.size() &&
            slots[index] != nullptr)
            return &slots[index]->value;
        return findFrameVariable(slot, name, bCreate);
    }

    ScriptFunction* function = nullptr; ///< not owned: the file owns it
    int curBlock = 0;                   ///< index of the next block to run
    ASTVariableList vars;

private:
    ScriptValuePtr* findFrameVariable(int slot, const std::string& name, bool bCreate);

    /// Per slot, the variable of `vars` found for it; valid while vars' generation and the
    /// function are those the slots were filled for.
    std::vector<ASTVariableValue*> slots;
    std::uint32_t slotsGeneration = 0;
    const ScriptFunction* slotsFunction = nullptr;
};

class ScriptThread : public ASTInput {
public:
    /// The block loop stops once more than this many blocks ran in one step, so at most 101 run:
    /// an endless loop then costs the frame a bounded amount of work instead of freezing it.
    static constexpr int MAX_BLOCKS_PER_STEP = 100;
    /// Deepest nesting of script function calls; a deeper call (runaway recursion) ends the
    /// thread with a logged error instead of growing the stack without end.
    static constexpr int MAX_CALL_DEPTH = 200;
    /// assertVariableValue: numbers within this of each other match.
    static constexpr float ASSERT_EPSILON = 0.001f;

    ScriptThread() { bResolvesNamesByGetVariable = true; }
    ~ScriptThread() override;
    ScriptThread(const ScriptThread&) = delete;
    ScriptThread& operator=(const ScriptThread&) = delete;

    /// The top frame, or null when the stack is empty.
    ScriptThreadCall* getTopCall() const { return stack.empty() ? nullptr : stack.back().get(); }
    /// No frame left: the thread never runs again.
    bool isFinished() const { return stack.empty(); }
    /// Pushes a frame for `func` at block 0 and binds `vals` to its declared parameters in order
    /// (surplus values ignored, missing ones left unset). Null `func`: logged, null.
    ScriptThreadCall* addFunctionCall(ScriptFunction* func, std::span<const ScriptValuePtr> vals);
    /// Stores `self` in the top frame's own variables: an object value on the object's script
    /// object (added when missing), or an empty handle for no object.
    void setSelf(engine::GameObject* self);
    /// Stores the given value (or no value) as `self` in the top frame's own variables.
    void setSelf(ScriptValuePtr self);
    /// Assigns the value to the top frame's idx-th declared parameter; an index beyond them
    /// assigns nothing.
    void setArgument(int idx, ScriptValuePtr scriptValue);

    // Evaluation input.
    /// A function of the running file: logs "Calling function ...", pushes its frame and yields
    /// no value; else the built-in of that name; else logs "Function <name> not found!".
    ScriptValuePtr runFunctionCall(const std::string& name, std::span<const ScriptValuePtr> vals) override;
    /// Reads and writes go to the frame of the running block (the top frame between blocks): a
    /// statement that calls a function of its file still assigns in its own frame.
    void setVariable(const std::string& valueString, ScriptValuePtr v) override;
    ScriptValuePtr getVariable(const std::string& valueString) override;
    ScriptValuePtr resolveVariable(ScriptValuePtr v) override;
    /// A name bound in the running frame's function (NameBinding): its static, or its frame
    /// variable. Null for every other name, which then goes by name.
    ScriptValuePtr* variableStorage(const ASTNode& name, bool bCreate) override;
    /// As runFunctionCall, with the function or built-in found through the node's binding.
    ScriptValuePtr runFunctionCallNode(const ASTNode& call, std::span<ScriptValuePtr> vals) override;

    /// Ends the event wait when `eve` is the awaited event and `src` its awaited source (no
    /// source matches no source; a destroyed one counts as none). [src opt]
    void processScriptEvent(EventForThreadToWait eve, SVMObject* src);
    /// One step: download, key, game-ready, frame and second waits in that order, then blocks.
    /// @param dt  the frame's time step in game time. [Units: s] [Limit: >= 0]
    void updateThread(float dt);
    /// Pops the top frame and logs where control goes.
    void finishCurrentCall();
    bool isBlockedByCurrentDownload() const;
    /// Starts fetching `url` through the script manager; the thread waits while it is Pending.
    void setupDownloadSprite(const std::string& url);
    void setupDownloadTexture(const std::string& url);
    void setupDownloadString(const std::string& url);

    /// Developer aid: logs whether the top frame's own variable `name` holds `val` (numbers within
    /// ASSERT_EPSILON). Only logs; it never stops or reads anything.
    void assertVariableValue(const std::string& name, float val) const;
    void assertVariableValue(const std::string& name, const std::string& val) const;

    int curDelayFrames = 0;       ///< frame starts still to let pass
    float curDelaySeconds = 0.0f; ///< game time still to wait [Units: s]
    engine::KeyCode waitingForKeyDown = engine::KeyCode::None;
    std::vector<std::unique_ptr<ScriptThreadCall>> stack; ///< the last is the top frame
    std::shared_ptr<ScriptDownload> currentDownload;      ///< [opt] only its state matters
    EventForThreadToWait waitingFor = EventForThreadToWait::None;
    engine::Ref<SVMObject> waitingForSource; ///< [opt]
    /// The table built-in calls go to; the process-wide one unless a test substitutes its own.
    const FunctionAccessors::FunctionAccessorManager* builtIns = &FunctionAccessors::api();

private:
    bool mustStopBlocks(int blocksRun) const;
    void runBlocks();
    int runFrameBlocks(ScriptThreadCall& frame, int blocksRun);
    ScriptValuePtr callScriptFunction(ScriptFunction& function, const std::string& name,
                                      std::span<const ScriptValuePtr> vals);
    bool mayCall(const ScriptFunction& function, const std::string& name);
    ScriptThreadCall& pushFrame(ScriptFunction& func);
    void bindParameter(ScriptThreadCall& frame, size_t k, ScriptValuePtr value);
    ScriptValuePtr reportMissing(const std::string& name);
    void runBlock(ScriptThreadCall& frame, const ScriptBlock& block);
    void runCurlyOpen(ScriptThreadCall& frame, const ScriptBlock& block);
    void runCurlyClose(ScriptThreadCall& frame, const ScriptBlock& block);
    void runConditional(ScriptThreadCall& frame, const ScriptBlock& block);
    bool conditionHolds(const ScriptBlock& block);
    void jumpPastBody(ScriptThreadCall& frame, const ScriptBlock& header);
    void endThread();
    const ASTVariableValue* findOwnVariable(const std::string& name) const;

    /// The frame that was on top when the running block began, null between blocks. Names the
    /// block reads and writes stay in it even after the block has called a function.
    ScriptThreadCall* runningFrame = nullptr;
    ScriptThreadCall* nameFrame() const { return runningFrame != nullptr ? runningFrame : getTopCall(); }
    /// Frames popped during the running block, kept alive until the block has completed.
    std::vector<std::unique_ptr<ScriptThreadCall>> retiredFrames;
    /// Emptied frames kept for the next calls, so a call loop does not allocate a frame per call.
    std::vector<std::unique_ptr<ScriptThreadCall>> spareFrames;
    /// Moves the retired frames, emptied, to the spares (at most MAX_SPARE_FRAMES are kept).
    /// Runs after every block, so the common case of no retired frame costs one test.
    void recycleRetiredFrames()
    {
        if (!retiredFrames.empty())
            recycleFrames();
    }
    void recycleFrames();
    static constexpr size_t MAX_SPARE_FRAMES = 8;
    bool bEndRequested = false;
};

/// The evaluation input of the compiler's self-checks: a thread with one frame of no function, so
/// names live in that frame and every call goes to the built-in table.
class ASTInput_Basic : public ScriptThread {
public:
    ASTInput_Basic() { stack.push_back(std::make_unique<ScriptThreadCall>()); }
};

} // namespace SVM
