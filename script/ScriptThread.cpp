/*
 * Runs script functions block by block on a stack of call frames, a slice at each updateThread.
 * Evaluating a block comes back into the thread for names and calls; calling a script function
 * only pushes a frame, which the block loop runs before it returns to the caller. Delays, key
 * waits, events and a pending download stop the loop between blocks, and a later update resumes at
 * the top frame's curBlock. Finished frames move from stack to retiredFrames and then to
 * spareFrames, so a reference held by a running block stays valid until that block is done.
 */
#include "script/ScriptThread.h"

#include "engine/core/Log.h"
#include "engine/core/LogErrors.h"
#include "engine/input/Input.h"
#include "script/NumberText.h"
#include "script/SVMObject.h"
#include "script/SVMObjectAccessor.h"
#include "script/ScriptDownload.h"
#include "script/ScriptFile.h"
#include "script/ScriptManager.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <exception>
#include <initializer_list>
#include <string_view>

namespace SVM {

namespace {

// Cuts at the first dot, so "pos.x" gives "pos" and a name without a dot comes back whole. The
// result points into s and must not outlive it.
std::string_view firstComponent(const std::string& s)
{
    return std::string_view(s).substr(0, s.find('.'));
}

// One allocation for a log line built of pieces; calls log two lines each, built only when
// someone listens.
std::string joined(std::initializer_list<std::string_view> parts)
{
    size_t size = 0;
    for (std::string_view part : parts)
        size += part.size();
    std::string text;
    text.reserve(size);
    for (std::string_view part : parts)
        text += part;
    return text;
}

// The caller is the frame left on top after the pop, or null when the stack has become empty.
void logExit(const ScriptThreadCall& popped, const ScriptThreadCall* caller)
{
    const std::string_view name = popped.function != nullptr ? std::string_view(popped.function->name) : "";
    if (caller == nullptr) {
        engine::Log::info(joined({"ScriptThread::finishCurrentCall: Function ", name, " exited and file finished."}));
        return;
    }
    const std::string_view callerName = caller->function != nullptr ? std::string_view(caller->function->name) : "";
    engine::Log::info(
        joined({"ScriptThread::finishCurrentCall: Function ", name, " exited and returned to ", callerName, "!"}));
}

// Where a script went wrong, so that an error line from deep in the game can be traced back to
// the script text that caused it.
std::string scriptPlace(const ScriptFunction* function, const ScriptBlock& block)
{
    const std::string file = function != nullptr ? function->getFileName() : std::string();
    const std::string_view name = function != nullptr ? std::string_view(function->name) : "";
    // The temporary from to_string lives until the end of the full expression, by which time
    // joined has copied its characters.
    return joined({file, " line ", std::to_string(block.line), " in ", name});
}

} // namespace

std::string ScriptThreadCall::getFuncName() const
{
    return function != nullptr ? function->name : std::string();
}

std::string ScriptThreadCall::getFileName() const
{
    return function != nullptr ? function->getFileName() : std::string();
}

ScriptFile* ScriptThreadCall::getFile() const
{
    return function != nullptr ? function->ownerFile : nullptr;
}

// The first component alone decides, so "pos.x" belongs to the file when the file has a static
// "pos". Reads and writes by name both ask here, which makes a static win over a frame variable of
// the same name.
bool ScriptThreadCall::isStaticVar(const std::string& s) const
{
    const ScriptFile* file = getFile();
    return file != nullptr && file->staticVars.Count() > 0 && file->staticVars.hasVariableNamed(firstComponent(s));
}

ScriptValuePtr ScriptThreadCall::getVariableInternal(const std::string& valueString) const
{
    return isStaticVar(valueString) ? getFile()->staticVars.getVariableInternal(valueString)
                                    : vars.getVariableInternal(valueString);
}

void ScriptThreadCall::setVariableInternal(const std::string& valueString, ScriptValuePtr v)
{
    if (isStaticVar(valueString))
        getFile()->staticVars.setVariableInternal(valueString, std::move(v));
    else
        vars.setVariableInternal(valueString, std::move(v));
}

// Caches a pointer to the variable for each slot, so that later uses skip the search by name. slot
// must not be negative. A miss without bCreate is not remembered and is searched for again next
// time.
ScriptValuePtr* ScriptThreadCall::findFrameVariable(int slot, const std::string& name, bool bCreate)
{
    // A reused frame may get the same function again. The function then still matches, and only a
    // different generation number makes the old pointers go.
    if (slotsFunction != function || slotsGeneration != vars.generation()) {
        slots.assign(function != nullptr ? function->frameNames.size() : 0, nullptr);
        slotsFunction = function;
        slotsGeneration = vars.generation();
    }
    const auto index = static_cast<size_t>(slot);
    if (index >= slots.size())
        slots.resize(index + 1, nullptr);
    ASTVariableValue*& cached = slots[index];
    if (cached == nullptr)
        cached = bCreate ? &vars.registerVariable(name) : vars.findVariable(name);
    return cached != nullptr ? &cached->value : nullptr;
}

ScriptThread::~ScriptThread() = default;

// Pushes the call without running it; the block loop does that. Values pair with parameters by
// position up to the shorter list: with three parameters and two values the third is not set, and
// surplus values are ignored. The returned frame belongs to the thread and is reused or destroyed
// after it finishes.
ScriptThreadCall* ScriptThread::addFunctionCall(ScriptFunction* func, std::span<const ScriptValuePtr> vals)
{
    if (func == nullptr) {
        engine::Log::error("ScriptThread::addFunctionCall: no function");
        return nullptr;
    }
    ScriptThreadCall& frame = pushFrame(*func);
    const size_t bound = func->args ? std::min(func->args->size(), vals.size()) : 0;
    for (size_t k = 0; k < bound; ++k)
        bindParameter(frame, k, vals[k]);
    return &frame;
}

// Sets only the function, because recycleFrames has already cleared a spare frame's variables and
// put its curBlock back to 0. The stack holds pointers, so its growth leaves references to other
// frames valid.
ScriptThreadCall& ScriptThread::pushFrame(ScriptFunction& func)
{
    if (spareFrames.empty()) {
        stack.push_back(std::make_unique<ScriptThreadCall>());
    } else {
        stack.push_back(std::move(spareFrames.back()));
        spareFrames.pop_back();
    }
    ScriptThreadCall& frame = *stack.back();
    frame.function = &func;
    return frame;
}

// Parameter k of the frame's function, which has one, gets `value` as an assignment would store it.
void ScriptThread::bindParameter(ScriptThreadCall& frame, size_t k, ScriptValuePtr value)
{
    const ScriptFunction& func = *frame.function;
    const std::string& name = (*func.args)[k].name;
    // Slots are used only when there is one for each parameter; otherwise, or when the slot is
    // negative, the value is stored by name.
    const bool bBound = func.bindingsHold() && func.parameterSlots.size() == func.args->size();
    const int slot = bBound ? func.parameterSlots[k] : -1;
    if (slot >= 0)
        *frame.frameVariable(slot, name, true) = std::move(value);
    else
        frame.setVariableInternal(name, std::move(value));
}

void ScriptThread::setSelf(engine::GameObject* self)
{
    setSelf(ScriptValue::make(std::make_shared<SVMObjectAccessor>(ScriptManager::getSVMObject(self))));
}

// Acts on the top call and does nothing without one, so push the call first. A function called
// from there does not inherit the value, since pushFrame copies no variables.
void ScriptThread::setSelf(ScriptValuePtr self)
{
    if (ScriptThreadCall* top = getTopCall())
        top->vars.registerVariable("self").value = std::move(self);
}

// Fills a parameter of the call already on top; an index outside its parameter list is ignored.
void ScriptThread::setArgument(int idx, ScriptValuePtr scriptValue)
{
    ScriptThreadCall* top = getTopCall();
    if (top == nullptr || top->function == nullptr || !top->function->args || idx < 0)
        return;
    const std::vector<ScriptFunctionArgument>& params = *top->function->args;
    if (static_cast<size_t>(idx) < params.size())
        top->setVariableInternal(params[static_cast<size_t>(idx)].name, std::move(scriptValue));
}

// Tries the functions of the caller's file before the built-ins, so a script function hides a
// built-in of the same name. A script call gives null, as do a missing function and a thread that
// is about to end.
ScriptValuePtr ScriptThread::runFunctionCall(const std::string& name, std::span<const ScriptValuePtr> vals)
{
    if (bEndRequested)
        return nullptr;
    const ScriptThreadCall* caller = nameFrame();
    ScriptFile* file = caller != nullptr ? caller->getFile() : nullptr;
    if (ScriptFunction* function = file != nullptr ? file->findFunction(name) : nullptr)
        return callScriptFunction(*function, name, vals);
    bool bFound = false;
    ScriptValuePtr result = builtIns->callFunction(this, name, vals, bFound);
    return bFound ? result : reportMissing(name);
}

// Uses what was bound to the call node instead of searching by name. The binding counts only while
// the frame runs the function it was made for; otherwise the call goes through runFunctionCall.
// Values may be moved out of vals.
ScriptValuePtr ScriptThread::runFunctionCallNode(const ASTNode& call, std::span<ScriptValuePtr> vals)
{
    if (bEndRequested)
        return nullptr;
    const ScriptThreadCall* caller = nameFrame();
    const NameBinding& binding = call.binding;
    if (caller == nullptr || binding.function == nullptr || binding.function != caller->function)
        return runFunctionCall(call.stringValue, vals);
    if (binding.callee != nullptr) {
        if (!mayCall(*binding.callee, call.stringValue))
            return nullptr;
        ScriptThreadCall& frame = pushFrame(*binding.callee);
        const size_t bound = binding.callee->args ? std::min(binding.callee->args->size(), vals.size()) : 0;
        for (size_t k = 0; k < bound; ++k)
            bindParameter(frame, k, std::move(vals[k])); // the caller drops its values after the call
        return nullptr;
    }
    BuiltInCache& cache = call.builtIn;
    // The lookup is kept in the node and repeated only when the thread uses another table or the
    // table's size has changed. A failed lookup is kept too, so a missing name is reported at each
    // call without a new search.
    if (cache.table != builtIns || cache.tableSize != builtIns->size())
        cache = {builtIns, builtIns->size(), builtIns->find(call.stringValue)};
    return cache.accessor != nullptr ? cache.accessor->Func(this, vals) : reportMissing(call.stringValue);
}

// A function of the running file: its frame is pushed and the call yields no value.
ScriptValuePtr ScriptThread::callScriptFunction(ScriptFunction& function, const std::string& name,
                                                std::span<const ScriptValuePtr> vals)
{
    if (mayCall(function, name))
        addFunctionCall(&function, vals);
    return nullptr;
}

// The depth limit, then the call's log line; false when the call would go too deep.
bool ScriptThread::mayCall(const ScriptFunction& function, const std::string& name)
{
    // The owner is read without a test, so the function must belong to a file.
    const std::string& fileName = function.ownerFile->fileName;
    // The calling frame counts as well: with a limit of 3 and three frames on the stack, a further
    // call is refused.
    if (static_cast<int>(stack.size()) >= MAX_CALL_DEPTH) {
        engine::Log::error("ScriptThread::runFunctionCall: call depth limit of " + std::to_string(MAX_CALL_DEPTH) +
                           " reached calling " + name + " from file " + fileName + "; thread ended");
        // The stack cannot be emptied here, while a block is still being evaluated. The flag makes
        // further calls in that block return null, and runBlocks ends the thread afterwards.
        bEndRequested = true;
        return false;
    }
    if (engine::Log::wants(engine::LogLevel::Info))
        engine::Log::info(joined({"ScriptThread::runFunctionCall: Calling function ", name, " from file ", fileName}));
    return true;
}

ScriptValuePtr ScriptThread::reportMissing(const std::string& name)
{
    engine::Log::error("ScriptThread::runFunctionCall: Function " + name + " not found!");
    return nullptr;
}

// Hands out the place of the value itself, without a search by name. That needs a binding that
// still holds and a frame running the function it was made for; otherwise the answer is null. A
// bound static comes before the frame slot, as in the lookup by name.
ScriptValuePtr* ScriptThread::variableStorage(const ASTNode& name, bool bCreate)
{
    const NameBinding& binding = name.binding;
    ScriptThreadCall* frame = nameFrame();
    if (binding.function == nullptr || frame == nullptr || frame->function != binding.function ||
        !binding.function->bindingsHold())
        return nullptr;
    if (binding.staticVariable != nullptr)
        return &binding.staticVariable->value;
    return frame->frameVariable(binding.frameSlot, name.stringValue, bCreate);
}

void ScriptThread::setVariable(const std::string& valueString, ScriptValuePtr v)
{
    if (ScriptThreadCall* frame = nameFrame())
        frame->setVariableInternal(valueString, std::move(v));
}

ScriptValuePtr ScriptThread::getVariable(const std::string& valueString)
{
    const ScriptThreadCall* frame = nameFrame();
    return frame != nullptr ? frame->getVariableInternal(valueString) : nullptr;
}

// Goes one level deep: the variable's value is returned as found, while null or a plain value
// passes through unchanged.
ScriptValuePtr ScriptThread::resolveVariable(ScriptValuePtr v)
{
    return v && v->type == ValueType::Variable ? getVariable(v->valueString) : v;
}

// Ends the wait only when both the event and its source match, so the same event from another
// object changes nothing. No block runs here; the thread goes on at a later update.
void ScriptThread::processScriptEvent(EventForThreadToWait eve, SVMObject* src)
{
    if (eve != waitingFor || waitingForSource.get() != src)
        return;
    waitingFor = EventForThreadToWait::None;
    waitingForSource = nullptr;
}

void ScriptThread::setupDownloadSprite(const std::string& url)
{
    currentDownload = ScriptManager::Singleton().setupDownloadSprite(url);
}

void ScriptThread::setupDownloadTexture(const std::string& url)
{
    currentDownload = ScriptManager::Singleton().setupDownloadTexture(url);
}

void ScriptThread::setupDownloadString(const std::string& url)
{
    currentDownload = ScriptManager::Singleton().setupDownloadString(url);
}

// Having no download, or one in any state other than Pending, lets the thread continue.
bool ScriptThread::isBlockedByCurrentDownload() const
{
    return currentDownload && currentDownload->state == ScriptDownloadState::Pending;
}

// Checks the waits in a fixed order, and an early return leaves the later ones untouched: while a
// download is pending, no delay counts down. A wait for some other event passes through here and
// is held by mustStopBlocks.
void ScriptThread::updateThread(float dt)
{
    if (isBlockedByCurrentDownload())
        return;
    if (waitingForKeyDown != engine::KeyCode::None) {
        if (!engine::Input::getKeyDown(waitingForKeyDown))
            return;
        waitingForKeyDown = engine::KeyCode::None;
    }
    // This wait needs no event; it lasts until the next update that gets this far.
    if (waitingFor == EventForThreadToWait::WaitForGameReady)
        waitingFor = EventForThreadToWait::None;
    // With 3 set, two updates return with 2 and 1 left, and the third reaches 0 and goes on.
    if (curDelayFrames > 0 && --curDelayFrames > 0)
        return;
    if (curDelaySeconds > 0.0f) {
        // With 0.1 s left and updates of 0.04 s, about 0.06 and then 0.02 remain, and the third
        // update goes on.
        const float left = curDelaySeconds - dt;
        if (left > 0.0f) {
            curDelaySeconds = left;
            return;
        }
        curDelaySeconds = 0.0f; // the overshoot is dropped
    }
    runBlocks();
    recycleRetiredFrames();
}

// The frame a block ran in is finished once its next block lies past the end. A fault that
// escapes a block ends the thread, so that it is not retried at every later step.
void ScriptThread::runBlocks()
{
    // One count covers all frames in this update, so calling functions does not win a loop a fresh
    // budget.
    int blocksRun = 0;
    try {
        while (!stack.empty() && !mustStopBlocks(blocksRun)) {
            ScriptThreadCall& frame = *stack.back();
            const int blockCount = frame.function != nullptr ? static_cast<int>(frame.function->blocks.size()) : 0;
            if (frame.curBlock < 0 || frame.curBlock >= blockCount) {
                // A frame whose last block made a call resumes past its end once the callee returns.
                finishCurrentCall();
                recycleRetiredFrames();
                continue;
            }
            blocksRun = runFrameBlocks(frame, blocksRun);
            if (bEndRequested)
                break;
        }
    } catch (const std::exception& e) {
        // runningFrame is set only while a block runs. Its frame still exists here even if the
        // block popped it, because retired frames are recycled only after the block.
        if (runningFrame == nullptr)
            throw; // not a block's fault
        const ScriptFunction* function = runningFrame->function;
        // curBlock still names the failing block, because runBlock evaluates before it moves on.
        const int at = runningFrame->curBlock;
        const bool bHasBlock = function != nullptr && at >= 0 && at < static_cast<int>(function->blocks.size());
        engine::Log::error("ScriptThread::updateThread: " + runningFrame->getFuncName() + " failed at block " +
                           std::to_string(at) + ": " + e.what() + "; thread ended" +
                           (bHasBlock ? " (" + scriptPlace(function, *function->blocks[static_cast<size_t>(at)]) + ")"
                                      : std::string()));
        runningFrame = nullptr;
        bEndRequested = true;
    }
    if (bEndRequested)
        endThread();
}

// Runs the blocks of the top frame, which has one at curBlock, for as long as it stays on top with
// a block to run and no wait begins; the count of blocks run so far goes in and out.
int ScriptThread::runFrameBlocks(ScriptThreadCall& frame, int blocksRun)
{
    const std::vector<ScriptBlock*>& blocks = frame.function->blocks;
    const int blockCount = static_cast<int>(blocks.size());
    for (;;) {
        const ScriptBlock& block = *blocks[static_cast<size_t>(frame.curBlock)];
        if (block.bPassThrough) {
            // No code runs: no wait can begin and the stack stays as it is, so of the tests
            // between blocks only the budget and the end of the function remain.
            ++frame.curBlock;
            ++blocksRun;
            // Tested before the budget, so a function that ends just as the budget runs out is
            // still finished in this update.
            if (frame.curBlock >= blockCount) {
                finishCurrentCall();
                recycleRetiredFrames();
                return blocksRun;
            }
            if (blocksRun > MAX_BLOCKS_PER_STEP)
                return blocksRun;
            continue;
        }
        runningFrame = &frame;
        // A changed error count means the block logged an error, and a line with its place in the
        // script follows. That place is read from the frame, so it must come before recycling.
        const std::uint64_t errorsBefore = engine::logErrorCount();
        runBlock(frame, block);
        if (engine::logErrorCount() != errorsBefore)
            engine::Log::error("script error at " + scriptPlace(frame.function, block));
        runningFrame = nullptr;
        ++blocksRun;
        if (bEndRequested)
            return blocksRun;
        // The block may have called a function, which now lies on top, or returned, which popped
        // this frame. The answer is worked out before recycling, which would set curBlock back to
        // 0.
        const bool bOnTop = !stack.empty() && stack.back().get() == &frame;
        const bool bGoesOn = bOnTop && frame.curBlock >= 0 && frame.curBlock < blockCount;
        if (bOnTop && frame.curBlock >= blockCount)
            finishCurrentCall();
        recycleRetiredFrames(); // the frame itself may be emptied here
        if (!bGoesOn || mustStopBlocks(blocksRun))
            return blocksRun;
    }
}

// Tells whether the loop must pause between blocks, for the budget or for a wait the last block
// began. With a limit of 3 it stops once a fourth block has run.
bool ScriptThread::mustStopBlocks(int blocksRun) const
{
    return blocksRun > MAX_BLOCKS_PER_STEP || isBlockedByCurrentDownload() || curDelaySeconds > 0.0f ||
           curDelayFrames > 0 || waitingForKeyDown != engine::KeyCode::None || waitingFor != EventForThreadToWait::None;
}

// Evaluates first and moves curBlock afterwards. A function called meanwhile lies above this
// frame, which already points at its next block when the callee finishes.
void ScriptThread::runBlock(ScriptThreadCall& frame, const ScriptBlock& block)
{
    switch (block.type) {
    case BlockType::Bracket_Curly_Open:
        runCurlyOpen(frame, block);
        break;
    case BlockType::Bracket_Curly_Close:
        runCurlyClose(frame, block);
        break;
    case BlockType::Operand_If:
    case BlockType::Operand_ElseIf:
    case BlockType::Operand_While:
        runConditional(frame, block);
        break;
    case BlockType::Operand_For:
        if (block.ast_for_startOperand)
            block.ast_for_startOperand->evaluateForEffect(*this);
        ++frame.curBlock;
        break;
    case BlockType::Operand_Generic:
        if (block.ast)
            block.ast->evaluateForEffect(*this);
        ++frame.curBlock;
        break;
    case BlockType::Operand_Return:
        finishCurrentCall();
        break;
    case BlockType::Operand_Goto:
        frame.curBlock =
            block.alwaysJumpTowards != nullptr ? block.alwaysJumpTowards->indexInFunction : frame.curBlock + 1;
        break;
    default:
        ++frame.curBlock;
        break;
    }
}

// An opening brace right after a for header tests the loop's condition.
void ScriptThread::runCurlyOpen(ScriptThreadCall& frame, const ScriptBlock& block)
{
    (void)block;
    const ScriptBlock* header = frame.function->getBlockOnlyIf(frame.curBlock - 1, BlockType::Operand_For);
    if (header == nullptr || conditionHolds(*header))
        ++frame.curBlock;
    else
        jumpPastBody(frame, *header);
}

// Sends a loop back to its test. With a for header at block 4, its opening brace at 5 and this
// brace at 8, the post operation runs and block 5 tests the condition again, so the start part is
// not repeated; once false, the loop leaves for block 9. Other targets are entered at the block
// itself, which for a while tests its condition. Without a target, execution goes straight on.
void ScriptThread::runCurlyClose(ScriptThreadCall& frame, const ScriptBlock& block)
{
    const ScriptBlock* target = block.alwaysJumpTowards;
    if (target == nullptr) {
        ++frame.curBlock;
    } else if (target->type == BlockType::Operand_For) {
        if (target->ast_for_postOperation)
            target->ast_for_postOperation->evaluateForEffect(*this);
        frame.curBlock = target->indexInFunction + 1;
    } else {
        frame.curBlock = target->indexInFunction;
    }
}

void ScriptThread::runConditional(ScriptThreadCall& frame, const ScriptBlock& block)
{
    if (conditionHolds(block))
        ++frame.curBlock;
    else
        jumpPastBody(frame, block);
}

// A block without an expression counts as false, so its body is skipped.
bool ScriptThread::conditionHolds(const ScriptBlock& block)
{
    return block.ast && block.ast->evaluateCondition(*this);
}

// A header whose body has no closing brace has nowhere to jump: its function ends instead.
void ScriptThread::jumpPastBody(ScriptThreadCall& frame, const ScriptBlock& header)
{
    // The jump lands one past the closing brace, because running that brace would lead back into a
    // loop. Landing past the last block is fine: the block loop then finishes the frame.
    if (header.jumpIfFalse != nullptr)
        frame.curBlock = header.jumpIfFalse->indexInFunction + 1;
    else
        finishCurrentCall();
}

// Retires the top frame instead of destroying it, because a block of that very frame may be
// running and still use it. Does nothing on an empty stack.
void ScriptThread::finishCurrentCall()
{
    if (stack.empty())
        return;
    std::unique_ptr<ScriptThreadCall> popped = std::move(stack.back());
    stack.pop_back();
    if (engine::Log::wants(engine::LogLevel::Info))
        logExit(*popped, stack.empty() ? nullptr : stack.back().get());
    retiredFrames.push_back(std::move(popped));
}

// Resets retired frames to the state pushFrame expects; those beyond MAX_SPARE_FRAMES are
// destroyed by the final clear. It must not run while a block still uses a retired frame.
void ScriptThread::recycleFrames()
{
    for (std::unique_ptr<ScriptThreadCall>& frame : retiredFrames) {
        if (spareFrames.size() >= MAX_SPARE_FRAMES)
            break;
        frame->function = nullptr;
        frame->curBlock = 0;
        frame->vars.clear();
        spareFrames.push_back(std::move(frame));
    }
    retiredFrames.clear();
}

// Retires all frames, which updateThread then recycles. Lowering the flag lets the thread take
// calls again, since runFunctionCall returns null while it is raised.
void ScriptThread::endThread()
{
    for (auto& frame : stack)
        retiredFrames.push_back(std::move(frame));
    stack.clear();
    bEndRequested = false;
}

// Searches only the top frame's own variables, so a static of the file is not found.
const ASTVariableValue* ScriptThread::findOwnVariable(const std::string& name) const
{
    const ScriptThreadCall* top = getTopCall();
    return top != nullptr ? top->vars.findVariable(name) : nullptr;
}

// Passes when the difference is below ASSERT_EPSILON. A variable that exists without a value
// fails, and the outcome is only logged.
void ScriptThread::assertVariableValue(const std::string& name, float val) const
{
    const ASTVariableValue* variable = findOwnVariable(name);
    if (variable == nullptr) {
        engine::Log::error("ScriptThread::assertVariableValue: AssertVariableValue: - ERROR - not found " + name);
    } else if (variable->value && std::fabs(variable->value->getFloatValue() - val) < ASSERT_EPSILON) {
        engine::Log::info("ScriptThread::assertVariableValue: AssertVariableValue: - " + name + " is OK (its " +
                          numberToText(val) + ")");
    } else {
        engine::Log::error("ScriptThread::assertVariableValue: AssertVariableValue: - ERROR - var " + name +
                           " should be " + numberToText(val) + ", it is " + variable->getStringValue());
    }
}

// Compares the text exactly, so "1" and "1.0" differ.
void ScriptThread::assertVariableValue(const std::string& name, const std::string& val) const
{
    const ASTVariableValue* variable = findOwnVariable(name);
    if (variable == nullptr) {
        engine::Log::error("ScriptThread::assertVariableValue: AssertVariableValue: - ERROR - not found " + name);
    } else if (variable->value && variable->value->getStringValue() == val) {
        engine::Log::info("ScriptThread::assertVariableValue: AssertVariableValue: - " + name + " is OK (its " + val +
                          ")");
    } else {
        engine::Log::error("ScriptThread::assertVariableValue: AssertVariableValue: - ERROR - var " + name +
                           " should be " + val + ", it is " + variable->getStringValue());
    }
}

} // namespace SVM
