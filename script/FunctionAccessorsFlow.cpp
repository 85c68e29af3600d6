// Built-ins for waits, threads, game hooks, downloads, cinematic mode and hints. The waits only
// set the calling thread's wait fields: the thread stops once the calling block has completed.
// Every handler reads a position only after counting it; a missing value reads as none.
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/KeyCode.h"
#include "engine/reflect/MadeAtRunTime.h"
#include "player/FirstPersonController.h"
#include "script/CinematicManager.h"
#include "script/FunctionAccessors.h"
#include "script/SVMObject.h"
#include "script/SVMObjectAccessor.h"
#include "script/ScriptFile.h"
#include "script/ScriptGameHooks.h"
#include "script/ScriptHooks.h"
#include "script/ScriptManager.h"
#include "script/ScriptThread.h"
#include "script/UICanvasHintArrow.h"
#include "world/BuildSystem.h"
#include "world/CommonPrefabs.h"
#include "world/PickUpItem.h"

#include <cmath>
#include <limits>

namespace SVM {

namespace {

using Args = std::span<const ScriptValuePtr>;

// The value at position i, or none when the call wrote fewer values.
ScriptValuePtr at(Args args, size_t i)
{
    // A short call and a null written in the call both come out as null, so the handlers need only
    // one test for the two. With two values, position 1 is the last one read and position 2 gives
    // null.
    return i < args.size() ? args[i] : nullptr;
}

// A missing value counts as 0: delay_s() adds nothing and delay_frames() sets a count of 0. A
// handler that must tell a written 0 from no value has to look at the position itself, as
// create3DHintFor does.
float number(Args args, size_t i)
{
    const ScriptValuePtr v = at(args, i);
    return v ? v->getFloatValue() : 0.0f;
}

// Goes through at(), so a missing value gives the empty string and no warning. Handlers for which
// that matters check the position first.
std::string text(Args args, size_t i)
{
    const ScriptValuePtr v = at(args, i);
    return v ? v->getStringValue() : std::string();
}

// Null has two causes that the caller cannot tell apart: nothing at the position, or a value that
// holds no object, such as the number 3.
engine::GameObject* object(Args args, size_t i)
{
    const ScriptValuePtr v = at(args, i);
    return v ? v->getGameObject() : nullptr;
}

// The callback name at position i, completed with the caller's file; empty when missing.
std::string functionName(ScriptThread* call, Args args, size_t i)
{
    // The calling thread is passed along because a bare name is completed from it: called from the
    // file flow, onEnter becomes flow::onEnter, while other::onDeath already names its file and
    // stays as it is.
    const ScriptValuePtr v = at(args, i);
    return v ? v->getFullFunctionName(call) : std::string();
}

// Logs and gives back null in one expression, so a handler can leave on bad input with a single
// return. The script sees a call without a value and its thread runs on.
ScriptValuePtr warn(const char* line)
{
    engine::Log::warning(line);
    return nullptr;
}

// Waits and threads.

int framesOf(float n)
{
    // Counts past the int range saturate instead of overflowing the conversion.
    if (std::isnan(n))
        return 0;
    // NaN must be gone by now: it fails both comparisons and would reach the cast, which is
    // undefined for it. The int maximum 2147483647 has no exact float and rounds up to 2147483648,
    // so >= catches every float that does not fit. The next float below, 2147483520, still
    // converts.
    if (n >= static_cast<float>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    // The minimum is a power of two and exact as a float, so at the limit itself this gives what
    // the cast would give, and it covers everything below, minus infinity included.
    if (n <= static_cast<float>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    // The cast cuts toward zero: 2.9 gives 2 and -0.5 gives 0.
    return static_cast<int>(n);
}

// Assigns where the delays in seconds add: of two calls in one statement the later count wins, so
// delay_frames(5) + delay_frames(2.9) waits 2 frames.
ScriptValuePtr Function_delay_frames(ScriptThread* call, Args args)
{
    if (call != nullptr)
        call->curDelayFrames = framesOf(number(args, 0));
    return nullptr;
}

// Adds to the same field as delay_s, so the units can be mixed: delay_s(1) + delay_ms(1500) comes
// to 2.5 s.
ScriptValuePtr Function_delay_ms(ScriptThread* call, Args args)
{
    if (call != nullptr)
        call->curDelaySeconds += number(args, 0) / 1000.0f; // 1500 ms is 1.5 s exactly
    return nullptr;
}

// Serves two script names, delay_s and delay_seconds. Because it adds, delay_s(1) +
// delay_seconds(1) waits 2 s and not 1.
ScriptValuePtr Function_delay_s(ScriptThread* call, Args args)
{
    if (call != nullptr)
        call->curDelaySeconds += number(args, 0);
    return nullptr;
}

// Shared by the event waits. A thread has room for one awaited event and one source, and each call
// overwrites both, so if a block asks for two events only the later one is awaited.
void waitFor(ScriptThread* call, EventForThreadToWait eve, SVMObject* src)
{
    if (call == nullptr)
        return;
    call->waitingFor = eve;
    // Written even when src is null. Otherwise the source of an earlier wait would stay behind and
    // be paired with the new event.
    call->waitingForSource = engine::Ref<SVMObject>(src);
}

ScriptValuePtr Function_waitForGameReady(ScriptThread* call, Args)
{
    waitFor(call, EventForThreadToWait::WaitForGameReady, nullptr);
    return nullptr;
}

ScriptValuePtr Function_waitForMessageBoxClose(ScriptThread* call, Args)
{
    waitFor(call, EventForThreadToWait::WaitForMessageBoxClose, nullptr);
    return nullptr;
}

ScriptValuePtr Function_waitForCinematicSkip(ScriptThread* call, Args)
{
    waitFor(call, EventForThreadToWait::WaitForCinematicSkip, nullptr);
    return nullptr;
}

// The object whose event the thread wants. When the script names none, the wait is stored with a
// null source, as for the waits above.
SVMObject* sourceOf(Args args)
{
    const ScriptValuePtr v = at(args, 0);
    return v ? v->getSVMObject() : nullptr;
}

// Nothing sends the next three events: such a thread waits for good.
ScriptValuePtr Function_waitForMoveDone(ScriptThread* call, Args args)
{
    waitFor(call, EventForThreadToWait::WaitForMoveDone, sourceOf(args));
    return nullptr;
}

ScriptValuePtr Function_waitForAimDone(ScriptThread* call, Args args)
{
    waitFor(call, EventForThreadToWait::WaitForAimDone, sourceOf(args));
    return nullptr;
}

ScriptValuePtr Function_waitForBehaviourDone(ScriptThread* call, Args args)
{
    waitFor(call, EventForThreadToWait::WaitForBehaviourDone, sourceOf(args));
    return nullptr;
}

ScriptValuePtr Function_waitForKeyDownEvent(ScriptThread* call, Args args)
{
    const std::string name = text(args, 0);
    // Case does not matter: SpAcE finds KeyCode::Space. The name is looked up before the thread is
    // tested, so an unknown one is reported even when there is no thread.
    const std::optional<engine::KeyCode> key = engine::keyCodeFromName(name);
    // An unknown name starts no wait: retrying it could never succeed.
    if (!key) {
        engine::Log::warning("Function_waitForKeyDownEvent: unknown key name " + engine::Log::escape(name));
        return nullptr;
    }
    if (call != nullptr)
        call->waitingForKeyDown = *key;
    // A value of type Null, not a null pointer: a script variable that takes the result holds a
    // value after a wait was set, and none after an unknown name.
    return ScriptValue::make();
}

// By position: the function name, the object that becomes self in the new thread, then the
// parameters. The function is searched only in the file of the caller's current call.
ScriptValuePtr Function_startThread(ScriptThread* call, Args args)
{
    const ScriptValuePtr first = at(args, 0);
    // Only a warning, the call goes on. text() then gives the object's text form, for example
    // [Object=Crate], and the search for a function of that name logs the error as well.
    if (first && first->type == ValueType::SVMObject)
        engine::Log::warning("Function_startThread: first argument should be function name, you have passed SVMObject");
    const std::string name = text(args, 0);
    // The thread, its top call and that call's file may each be missing. In all three cases
    // function stays null and ends in the same error as an unknown name.
    const ScriptThreadCall* top = call != nullptr ? call->getTopCall() : nullptr;
    const ScriptFile* file = top != nullptr ? top->getFile() : nullptr;
    ScriptFunction* function = file != nullptr ? file->findFunction(name) : nullptr;
    if (function == nullptr) {
        engine::Log::error("Failed to find " + name);
        return nullptr;
    }
    const std::shared_ptr<ScriptThread> thread = ScriptManager::Singleton().createThread(at(args, 1), function);
    if (!thread)
        return nullptr;
    // The parameters begin at position 2, so the index shifts by 2: in startThread("child", o, 7,
    // 8, 9) the 7 becomes parameter 0 and the 8 parameter 1. They can still be set here because
    // createThread does not step the thread.
    for (size_t i = 2; i < args.size(); ++i)
        thread->setArgument(static_cast<int>(i - 2), args[i]);
    // The handle is weak, so a script variable that keeps it does not keep the thread alive.
    return ScriptValue::make(std::weak_ptr<ScriptThread>(thread));
}

ScriptValuePtr Function_breakpoint(ScriptThread* call, Args)
{
    // Nothing stops here. The name of the caller's current function goes to the log and the thread
    // runs on.
    const ScriptThreadCall* top = call != nullptr ? call->getTopCall() : nullptr;
    engine::Log::warning("Breakpoint in " + (top != nullptr ? top->getFuncName() : std::string()));
    return nullptr;
}

// Downloads: the thread waits while its current download is pending.

ScriptValuePtr Function_downloadSprite(ScriptThread* call, Args args)
{
    // Only sets up the download; the call itself returns nothing. The thread goes on after a
    // failure as well as after a success, so reaching the next script line does not mean that the
    // sprite is there.
    if (call != nullptr)
        call->setupDownloadSprite(text(args, 0));
    return nullptr;
}

ScriptValuePtr Function_downloadTexture(ScriptThread* call, Args args)
{
    if (call != nullptr)
        call->setupDownloadTexture(text(args, 0));
    return nullptr;
}

ScriptValuePtr Function_downloadString(ScriptThread* call, Args args)
{
    // The text is not handed to the script call either. It is kept under its address and found
    // with ScriptManager::findDownloadedString.
    if (call != nullptr)
        call->setupDownloadString(text(args, 0));
    return nullptr;
}

// Game hooks: the function name is completed before the hook owner is looked at.

ScriptValuePtr Function_setOnPlayerEnter(ScriptThread* call, Args args)
{
    engine::GameObject* go = object(args, 0);
    if (go == nullptr)
        return warn("Function_setOnPlayerEnter: NULL object given");
    const std::string function = functionName(call, args, 1);
    // The trigger must already be on the object. Without one the call does nothing and logs
    // nothing, unlike setOnBulletHit and setOnDeath, which add their listener.
    if (TriggerPlayerSimple* trigger = go->getComponent<TriggerPlayerSimple>())
        trigger->setOnTriggerEnterSingle(function);
    return nullptr;
}

ScriptValuePtr Function_setOnBulletHit(ScriptThread* call, Args args)
{
    // Counted first, so setOnBulletHit(o) ends here and does not leave a listener on the object
    // that has no function to call.
    if (args.size() < 2)
        return warn("Function_setOnBulletHit: requires two arguments - object and function name");
    engine::GameObject* go = object(args, 0);
    if (go == nullptr)
        return warn("Function_setOnBulletHit: NULL object given");
    const std::string function = functionName(call, args, 1);
    // An existing listener is used again, so calling this twice on one object does not add a
    // second component.
    OnBulletHitListener* listener = go->getComponent<OnBulletHitListener>();
    if (listener == nullptr)
        listener = engine::addComponentBy<"the script built-in setOnBulletHit", OnBulletHitListener>(*go);
    listener->setOnBulletHit(function);
    return nullptr;
}

// Same order as setOnBulletHit: count, object, name, listener. Both refusals come before the
// object is touched, so a refused call leaves it unchanged.
ScriptValuePtr Function_setOnDeath(ScriptThread* call, Args args)
{
    if (args.size() < 2)
        return warn("Function_setOnDeath: requires two arguments - object and function name");
    engine::GameObject* go = object(args, 0);
    if (go == nullptr)
        return warn("Function_setOnDeath: NULL object given");
    const std::string function = functionName(call, args, 1);
    OnDeathListener* listener = go->getComponent<OnDeathListener>();
    if (listener == nullptr)
        listener = engine::addComponentBy<"the script built-in setOnDeath", OnDeathListener>(*go);
    listener->setOnDeath(function);
    return nullptr;
}

ScriptValuePtr Function_setPickUpHandler(ScriptThread* call, Args args)
{
    engine::GameObject* go = object(args, 0);
    if (go == nullptr)
        return warn("Function_setPickUpHandler: NULL object given");
    const std::string function = functionName(call, args, 1);
    // PickUpItem is not added when missing; the call then has no effect and gives no warning.
    if (PickUpItem* pickUp = go->getComponent<PickUpItem>())
        pickUp->setOnPlayerPickup(function);
    return nullptr;
}

// Takes no object: the function name is at position 0, because the hook belongs to the one
// BuildSystem instance.
ScriptValuePtr Function_setOnPlayerBuild(ScriptThread* call, Args args)
{
    if (!at(args, 0))
        return warn("Function_setOnPlayerBuild: NULL object given");
    const std::string function = functionName(call, args, 0);
    // Without a BuildSystem the name is dropped and not kept for one that appears later, so the
    // script would have to register again.
    if (BuildSystem* building = BuildSystem::instance.get())
        building->setOnPlayerBuild(function);
    return nullptr;
}

ScriptValuePtr Function_setOnPlayerActiveItemChange(ScriptThread* call, Args args)
{
    if (!at(args, 0))
        return warn("Function_setOnPlayerActiveItemChange: NULL object given");
    const std::string function = functionName(call, args, 0);
    // As with the build hook, the name is lost when there is no player at the time of the call.
    if (FirstPersonController* player = FirstPersonController::instance.get())
        player->setOnActiveItemChange(function);
    return nullptr;
}

ScriptValuePtr Function_setOnPlayerUIAction(ScriptThread* call, Args args)
{
    // Told apart from a null first value, which has its own message below. Once the list is known
    // not to be empty, args[0] can be read without at().
    if (args.empty())
        return warn("Function_setOnPlayerUIAction: requires NON-null arg");
    if (!args[0])
        return warn("Function_setOnPlayerUIAction: requires NON-null object");
    // A missing function name binds the empty name, which starts nothing.
    const std::string function = functionName(call, args, 1);
    // The callback is installed from outside and may be unset, in which case the binding is
    // dropped. The event name is passed on as written, without a check that such an event exists.
    if (ScriptGameHooks::setEventCallback != nullptr)
        ScriptGameHooks::setEventCallback(args[0]->getStringValue(), function);
    return nullptr;
}

// These three register nothing: no owner takes such a callback.
ScriptValuePtr Function_setOnPathDone(ScriptThread* call, Args args)
{
    // The object is still checked, so a script hears about a missing one. With an object the name
    // is completed and thrown away, and the call ends without effect or warning.
    if (object(args, 0) == nullptr)
        return warn("Function_setOnPathDone: NULL object given");
    (void)functionName(call, args, 1);
    return nullptr;
}

ScriptValuePtr Function_setOnDamageTaken(ScriptThread* call, Args args)
{
    if (object(args, 0) == nullptr)
        return warn("Function_setOnDamageTaken: requires NON-null object");
    (void)functionName(call, args, 1);
    return nullptr;
}

ScriptValuePtr Function_setOnPlayerUse(ScriptThread* call, Args args)
{
    if (object(args, 0) == nullptr)
        return warn("Function_setOnPlayerUse: requires NON-null object");
    (void)functionName(call, args, 1);
    return nullptr;
}

// Cinematic mode.

CinematicManager& cinematics()
{
    // Has to come before Singleton is dereferenced. The cinematic handlers all reach the manager
    // through here, so a script may call them in any order.
    CinematicManager::ensureAllocated();
    return *CinematicManager::Singleton;
}

ScriptValuePtr Function_activateCinematicCamera(ScriptThread*, Args args)
{
    // Fetched before the argument is checked, so the manager is allocated even when the call ends
    // in the warning.
    CinematicManager& manager = cinematics();
    engine::GameObject* go = object(args, 0);
    if (go == nullptr)
        return warn("Function_activateCinematicCamera: NULL object given");
    manager.activateCamera(go);
    return nullptr;
}

ScriptValuePtr Function_disableCinematic(ScriptThread*, Args)
{
    cinematics().disableCinematic();
    return nullptr;
}

ScriptValuePtr Function_setCinematicText(ScriptThread*, Args args)
{
    // There is no argument check: without a value the text becomes empty.
    cinematics().setCinematicText(text(args, 0));
    return nullptr;
}

ScriptValuePtr Function_setCinematicSkipButtonDelay(ScriptThread*, Args args)
{
    // In seconds of game time: with 0.5 and frames of 0.25 s the skip button appears two frames
    // later. A missing value means 0.
    cinematics().setCinematicSkipButtonDelay(number(args, 0));
    return nullptr;
}

// Hint arrow and 3D hints.

ScriptValuePtr Function_setUIHintArrowVisible(ScriptThread*, Args args)
{
    // The value is kept as it is because null and false differ here: null is refused with a
    // warning, a false value hides the arrow.
    const ScriptValuePtr v = at(args, 0);
    if (!v)
        return warn("Function_setUIHintArrowVisible: requires NON-null arg");
    UICanvasHintArrow::setVisibleSafe(v->isTrue());
    return nullptr;
}

ScriptValuePtr Function_setUIHintArrowPosition(ScriptThread*, Args args)
{
    if (!at(args, 0))
        return warn("Function_setUIHintArrowPosition: requires NON-null arg");
    // Only a missing value was refused above. A value that holds no object, such as a number, gets
    // this far and is passed on as null.
    UICanvasHintArrow::setPositionSafe(object(args, 0));
    return nullptr;
}

ScriptValuePtr Function_setUIHintArrowText(ScriptThread*, Args args)
{
    if (!at(args, 0))
        return warn("Function_setUIHintArrowText: requires NON-null arg");
    UICanvasHintArrow::setTextSafe(text(args, 0));
    return nullptr;
}

ScriptValuePtr Function_setUITargetVisible(ScriptThread*, Args args)
{
    // The check is all this does: a call with a value returns without effect.
    if (!at(args, 0))
        return warn("Function_setUITargetVisible: requires argument");
    return nullptr;
}

ScriptValuePtr Function_setUITarget(ScriptThread*, Args args)
{
    if (!at(args, 0))
        return warn("Function_setUITarget: requires NON-null object");
    return nullptr;
}

ScriptValuePtr Function_create3DHintFor(ScriptThread*, Args args)
{
    engine::GameObject* go = object(args, 0);
    if (go == nullptr)
        return warn("Function_create3DHintFor: requires NON-null object");
    // The count decides, because number() alone would turn a missing height into 0 and not 1. A
    // null written at position 2 counts as written and does give 0.
    const float upOfs = args.size() >= 3 ? number(args, 2) : 1.0f;
    const CommonPrefabs* common = CommonPrefabs::Singleton.get();
    // Without CommonPrefabs the sign is null just as when none was created. Both cases return no
    // value, with no warning from here.
    engine::GameObject* sign = common != nullptr ? common->create3DHintFor(*go, text(args, 1), upOfs) : nullptr;
    if (sign == nullptr)
        return nullptr;
    // The handle is on the new sign, not on the object it hangs over, so the script can go on
    // working with the hint itself.
    return ScriptValue::make(std::make_shared<SVMObjectAccessor>(ScriptManager::getSVMObject(sign)));
}

} // namespace

// Appends and leaves the records already in out alone. A new built-in needs a handler above and a
// record here, and the two counts in the FlowFunctionsTable test change with it.
void FunctionAccessors::appendFlowFunctions(std::vector<FunctionAccessor>& out)
{
    static const char* const BLOCKING = "this is blocking call, thread will wait for it to finish";
    // 36 names for 35 handlers, as delay_s and delay_seconds share one. Only the downloads fill
    // the third field.
    const FunctionAccessor records[] = {
        {"delay_frames", Function_delay_frames},
        {"delay_ms", Function_delay_ms},
        {"delay_s", Function_delay_s},
        {"delay_seconds", Function_delay_s},
        {"waitForGameReady", Function_waitForGameReady},
        {"waitForKeyDownEvent", Function_waitForKeyDownEvent},
        {"waitForMoveDone", Function_waitForMoveDone},
        {"waitForAimDone", Function_waitForAimDone},
        {"waitForBehaviourDone", Function_waitForBehaviourDone},
        {"waitForCinematicSkip", Function_waitForCinematicSkip},
        {"waitForMessageBoxClose", Function_waitForMessageBoxClose},
        {"startThread", Function_startThread},
        {"breakpoint", Function_breakpoint},
        {"setOnBulletHit", Function_setOnBulletHit},
        {"setOnDeath", Function_setOnDeath},
        {"setOnDamageTaken", Function_setOnDamageTaken},
        {"setOnPathDone", Function_setOnPathDone},
        {"setOnPlayerEnter", Function_setOnPlayerEnter},
        {"setOnPlayerUse", Function_setOnPlayerUse},
        {"setOnPlayerUIAction", Function_setOnPlayerUIAction},
        {"setPickUpHandler", Function_setPickUpHandler},
        {"setOnPlayerActiveItemChange", Function_setOnPlayerActiveItemChange},
        {"setOnPlayerBuild", Function_setOnPlayerBuild},
        {"downloadSprite", Function_downloadSprite, BLOCKING},
        {"downloadTexture", Function_downloadTexture, BLOCKING},
        {"downloadString", Function_downloadString, BLOCKING},
        {"activateCinematicCamera", Function_activateCinematicCamera},
        {"disableCinematic", Function_disableCinematic},
        {"setCinematicText", Function_setCinematicText},
        {"setCinematicSkipButtonDelay", Function_setCinematicSkipButtonDelay},
        {"create3DHintFor", Function_create3DHintFor},
        {"setUIHintArrowVisible", Function_setUIHintArrowVisible},
        {"setUIHintArrowPosition", Function_setUIHintArrowPosition},
        {"setUIHintArrowText", Function_setUIHintArrowText},
        {"setUITargetVisible", Function_setUITargetVisible},
        {"setUITarget", Function_setUITarget},
    };
    // The records are copied, so the local array may go when the function returns.
    out.insert(out.end(), std::begin(records), std::end(records));
}

} // namespace SVM
