/*
 * Runs the dialog that names a new game and starts its level. Awake stores the live dialog in
 * Singleton, connects its buttons and hides it, so that the static showNewGameSimple can reach it
 * later without a reference. That call stores the level code, which onButtonClick hands to
 * GameStarter once the typed name has passed its checks. Refusals and the go-ahead share one text,
 * errorText, told apart by red and green.
 */
#include "gameflow/UINewGameSimple.h"

#include "common/StringExt.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/reflect/Reflect.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "gameflow/GameStarter.h"
#include "gameflow/SaveLoad.h"
#include "gameflow/UIMainMenu.h"

#include <cstddef>

namespace {

// Compared with code points from characterCount, not with bytes.
constexpr std::size_t MIN_NAME_CHARACTERS = 3;

const auto newGameType = engine::reflectComponent<UINewGameSimple>("UINewGameSimple")
                             .field("txtGameName", &UINewGameSimple::txtGameName)
                             .field("errorText", &UINewGameSimple::errorText)
                             .method("onButtonClick", &UINewGameSimple::onButtonClick)
                             .method("onCloseClicked", &UINewGameSimple::onCloseClicked);

const engine::StaticReset staticReset{[] { UINewGameSimple::Singleton = {}; }};

/// Code points of UTF-8 text.
std::size_t characterCount(const std::string& s)
{
    std::size_t count = 0;
    for (const char c : s) {
        // UTF-8 continuation bytes have the form 10xxxxxx and are not counted, so "é" (0xC3 0xA9)
        // counts once: 0xC3 & 0xC0 is 0xC0, while 0xA9 & 0xC0 is 0x80.
        count += (static_cast<unsigned char>(c) & 0xC0u) != 0x80u ? 1 : 0;
    }
    return count;
}

} // namespace

void UINewGameSimple::Awake()
{
    Singleton = engine::Ref<UINewGameSimple>(this);
    for (engine::Button* button : gameObject().getComponentsInChildren<engine::Button>(true)) {
        if (button->gameObject().name() == "Create") {
            button->onClick.addListener([this] { onButtonClick(); });
        } else if (button->gameObject().name() == "Close") {
            button->onClick.addListener([this] { onCloseClicked(); });
        }
    }
    gameObject().setActive(false);
}

void UINewGameSimple::OnEnable()
{
    // The suggestion is made once, so reopening the dialog keeps what the player typed. With two
    // saves it is GAME3.
    if (bNamed) {
        return;
    }
    bNamed = true;
    if (engine::InputField* field = txtGameName.get()) {
        field->setText("GAME" + std::to_string(UIMainMenu::getSavesCount() + 1));
    }
}

void UINewGameSimple::OnDestroy()
{
    // A dialog destroyed after another has taken over Singleton must not clear the newer
    // reference.
    if (Singleton.get() == this) {
        Singleton = {};
    }
}

void UINewGameSimple::showNewGameSimple(const std::string& levelCode)
{
    UINewGameSimple* dialog = Singleton.get();
    if (dialog == nullptr) {
        return;
    }
    dialog->gameObject().setActive(true);
    dialog->levelCode = levelCode;
    // A refusal from an earlier opening would otherwise still show.
    dialog->clearErrorMessage();
}

bool UINewGameSimple::isVisible()
{
    const UINewGameSimple* dialog = Singleton.get();
    return dialog != nullptr && dialog->gameObject().activeSelf();
}

void UINewGameSimple::onButtonClick()
{
    const engine::InputField* field = txtGameName.get();
    const std::string name = field != nullptr ? field->text() : std::string();
    // The first failing check decides the message: "ab" is too short, and a name is looked up
    // among the saves only when its form is valid. A missing input field reads as an empty name.
    if (name.empty()) {
        showErrorMessage("Name can't be empty.");
    } else if (characterCount(name) < MIN_NAME_CHARACTERS) {
        showErrorMessage("Name is too short.");
    } else if (!StringExt::IsAlphaNum(name)) {
        showErrorMessage("Name must be alphanumerical.");
    } else if (SaveLoad::shortSaveNameAlreadyUsed(name)) {
        showErrorMessage("Name already used.");
    } else {
        showOKMessage("Creating...");
        GameStarter::setCurrentSaveName(name);
        GameStarter::menu_startLevelWithLoadingScreen(levelCode);
    }
}

void UINewGameSimple::onCloseClicked()
{
    gameObject().setActive(false);
}

void UINewGameSimple::showErrorMessage(const std::string& text)
{
    if (engine::Text* t = errorText.get()) {
        t->text = text;
        t->color = engine::Color(1.0f, 0.0f, 0.0f, 1.0f);
    }
}

void UINewGameSimple::showOKMessage(const std::string& text)
{
    if (engine::Text* t = errorText.get()) {
        t->text = text;
        t->color = engine::Color(0.0f, 1.0f, 0.0f, 1.0f);
    }
}

void UINewGameSimple::clearErrorMessage()
{
    if (engine::Text* t = errorText.get()) {
        t->text.clear();
    }
}
