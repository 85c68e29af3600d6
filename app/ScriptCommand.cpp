/*
 * Runs one script file inside a play session and turns the outcome into an exit code.
 * runScriptCommand checks the options, then hands runPlayCommand a callback, and the scene unfolds
 * in that callback while the map is loaded. There the script object is started, the events and
 * then the clicks are played out one interval apart, and the leftover time is stepped. Failures
 * are logged where they happen and folded into one bool, so a failed action does not stop the ones
 * after it.
 */
#include "app/ScriptCommand.h"

#include "app/CommandLine.h"
#include "app/PlayCommand.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "gameflow/CenterText.h"
#include "gameflow/PlayerUIEventsWrapper.h"
#include "script/ScriptFile.h"
#include "script/ScriptManager.h"

#include <cmath>
#include <functional>
#include <string>

namespace {

// The first visible, interactable button of that object name.
engine::Button* visibleButton(const std::string& name)
{
    // Inactive and non-interactable buttons of the same name are passed over, so a hidden
    // duplicate does not hide the usable one.
    for (engine::Button* button : engine::GameObject::findObjectsOfType<engine::Button>()) {
        if (button->gameObject().name() == name && button->isInteractable() &&
            button->gameObject().activeInHierarchy()) {
            return button;
        }
    }
    return nullptr;
}

// Compiles the file first, so the URL is in its statics when the object starts it.
bool startScript(const ScriptOptions& options)
{
    SVM::ScriptFile* file = SVM::ScriptManager::Singleton().registerFile(options.file);
    if (file == nullptr) {
        engine::Log::error("script: cannot run " + engine::Log::escape(options.file));
        return false;
    }
    if (!options.url.empty()) {
        file->staticVars.setVariableInternal(ScriptOptions::URL_STATIC, SVM::ScriptValue::make(options.url));
    }
    engine::GameObject* object = engine::GameObject::create(ScriptOptions::OBJECT_NAME);
    // The object stays inactive while the runner gets its file and function. Activating it is what
    // wakes the runner, so both fields must be set before that.
    object->setActive(false);
    auto* runner = object->addComponent<SVM::RunScriptOnAwake>();
    runner->fileName = options.file;
    runner->fileFunction = ScriptOptions::ENTRY_FUNCTION;
    object->setActive(true);
    return true;
}

struct Action {
    bool bClick = false;
    std::string name;
};

// Raising an event counts as success whether or not anything reacts to it; a click fails when no
// usable button has that name.
bool perform(const Action& action)
{
    if (!action.bClick) {
        engine::Log::info("script: raising " + engine::Log::escape(action.name));
        PlayerUIEventsWrapper::raise(action.name, engine::GameObject::find(ScriptOptions::OBJECT_NAME), nullptr);
        return true;
    }
    engine::Button* button = visibleButton(action.name);
    if (button == nullptr) {
        engine::Log::error("script: no visible button " + engine::Log::escape(action.name));
        return false;
    }
    engine::Log::info("script: clicking " + engine::Log::escape(action.name));
    button->press();
    return true;
}

// A missing CenterText or text component is logged as an empty text, not as an error.
void printCentreText()
{
    const CenterText* centre = CenterText::Singleton.get();
    const engine::Text* text = centre != nullptr ? centre->txt.get() : nullptr;
    engine::Log::info("script: centre text " + engine::Log::escape(text != nullptr ? text->text : std::string()));
}

// Returns false when the script does not start, a click finds no button or an action gets no time.
bool runScene(const ScriptOptions& options, const std::function<void(float)>& step)
{
    if (!startScript(options)) {
        return false;
    }
    std::vector<Action> actions;
    for (const std::string& name : options.events)
        actions.push_back({false, name});
    for (const std::string& name : options.clicks)
        actions.push_back({true, name});

    bool bOk = true;
    float elapsed = 0.0f;
    std::size_t next = 0;
    // An action runs only if its whole interval still fits. With 3.5 s and four actions, three run
    // at 1, 2 and 3 s, and the fourth would need 4 s.
    while (next < actions.size() && elapsed + ScriptOptions::ACTION_INTERVAL <= options.seconds) {
        step(ScriptOptions::ACTION_INTERVAL);
        elapsed += ScriptOptions::ACTION_INTERVAL;
        // perform stands left of &&, so it still runs after an earlier failure.
        bOk = perform(actions[next++]) && bOk;
    }
    for (; next < actions.size(); ++next) {
        engine::Log::error("script: no time left for " + engine::Log::escape(actions[next].name));
        bOk = false;
    }
    // The rest goes in one call: 8 s with four actions leaves 4 s to step here.
    if (options.seconds > elapsed) {
        step(options.seconds - elapsed);
    }
    engine::Log::info("script: ran " + engine::Log::escape(options.file) + " for " +
                      std::to_string(static_cast<int>(std::lround(options.seconds))) + " s");
    printCentreText();
    // Reached even when actions failed, but not when the script failed to start.
    if (options.atEnd) {
        options.atEnd();
    }
    return bOk;
}

} // namespace

int runScriptCommand(const ScriptOptions& options)
{
    if (!SVM::ScriptManager::isSafeScriptPath(options.file)) {
        engine::Log::error("script: " + engine::Log::escape(options.file) + " is not a name inside the script folders");
        return 1;
    }
    // The comparisons are negated so that NaN, which fails every ordered comparison, is refused
    // too. The step is checked before it is used as the divisor.
    if (!(options.seconds >= 0.0f) || !(options.dt >= CommandLine::MIN_DT) ||
        !(options.seconds / options.dt <= static_cast<float>(CommandLine::MAX_FRAMES))) {
        engine::Log::error("script: " + std::to_string(options.seconds) + " s at a step of " +
                           std::to_string(options.dt) + " s are not a run of 0 to " +
                           std::to_string(CommandLine::MAX_FRAMES) + " frames");
        return 1;
    }
    PlayOptions play;
    play.map = options.map;
    // The play itself is given no time; runScene advances the game through the step function it
    // receives.
    play.seconds = 0.0f;
    play.dt = options.dt;
    play.bDumpUi = options.bDumpUi;
    play.afterEntering = [&options](const std::function<void(float)>& step) { return runScene(options, step); };
    return runPlayCommand(play);
}
