/*
 * Runs the game's modal dialog. Showing it stops game time, stores the kind of message and picks
 * the buttons to match; the handlers read the stored kind later to decide what a click means. The
 * action button plays a reward video, and a finished one leads to the reward for that kind.
 * Closing or refusing lets time run again, hides the box and wakes scripts that wait for it. The
 * static entry points reach the box through Singleton and do nothing when there is none.
 */
#include "gameflow/MessageBox.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/reflect/Reflect.h"
#include "engine/services/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "gameflow/UIPanelNotifications.h"
#include "items/Inventory.h"
#include "items/ItemType.h"
#include "items/ItemWorldHooks.h"
#include "items/NewCraftSystem.h"
#include "player/FirstPersonController.h"
#include "player/PlayerInventory.h"
#include "script/ScriptManager.h"

#include <initializer_list>

namespace {

const auto messageBoxButtonType = engine::reflectComponent<MessageBoxButton>("MessageBoxButton");
const auto messageBoxType = engine::reflectComponent<MessageBox>("MessageBox")
                                .field("label", &MessageBox::label)
                                .field("txt", &MessageBox::txt)
                                .field("btn_add", &MessageBox::btn_add)
                                .field("btn_yes", &MessageBox::btn_yes)
                                .field("btn_no", &MessageBox::btn_no)
                                .method("onClickedClose", &MessageBox::onClickedClose)
                                .method("onClickedNo", &MessageBox::onClickedNo)
                                .method("onClickedYes", &MessageBox::onClickedYes)
                                .method("onClickedAction", &MessageBox::onClickedAction)
                                .method("showItemFromRecipeAwarded", &MessageBox::showItemFromRecipeAwarded)
                                .method("showGoodJobLearntNewRecipe", &MessageBox::showGoodJobLearntNewRecipe);

constexpr float TIME_STOPPED = 0.0f;
constexpr float TIME_NORMAL = 1.0f;

constexpr int REWARD_WATER = 50;
constexpr int REWARD_FOOD = 50;
constexpr int HEALING_WATER = 25;
constexpr int HEALING_FOOD = 25;
constexpr int BONUS_BUILDING_ITEMS = 5;

void notifyGood(const char* text)
{
    UIPanelNotifications::AddNotification(text, UIPanelNotifications::COLOR_GREEN, engine::FontStyle::Bold);
}

/// The reward form: what does not fit is thrown out, the stock may go to the hotbar, nothing is
/// equipped, the item sound plays.
void giveFull(Inventory& inventory, std::initializer_list<ItemType> types, int count)
{
    // The count applies to each type and is not shared out: StartingItems passes four types with
    // 6, which makes 24 items.
    for (ItemType type : types) {
        inventory.addItemToInventory(type, count, true, true, AutoEquipMode::DontEquip, true);
    }
}

// Expects RevokeDeath or InstantHealing. Whatever is not RevokeDeath is treated as healing, which
// also adds 25 water and 25 food.
void grantPlayerReward(MessageBoxType type, FirstPersonController& player)
{
    if (type == MessageBoxType::RevokeDeath) {
        player.revokeDeath();
    } else {
        player.fullHeal();
        player.addWater(HEALING_WATER);
        player.addFood(HEALING_FOOD);
    }
    notifyGood("You have been healed.");
}

// Hands out only the item part of a reward. A kind that isn't listed gives nothing and shows no
// notification.
void grantInventoryReward(MessageBoxType type, Inventory& inventory)
{
    switch (type) {
    case MessageBoxType::GetWater:
        giveFull(inventory, {ItemType::Mug_DrinkableWater}, 2);
        notifyGood("You have received two mugs and extra water. Check your inventory.");
        break;
    case MessageBoxType::GetFood:
        giveFull(inventory, {ItemType::CookedMeat}, 2);
        notifyGood("You have received food. Check your inventory.");
        break;
    case MessageBoxType::GetArrows:
        giveFull(inventory, {ItemType::Arrow}, 10);
        notifyGood("You have received arrows. Check your inventory.");
        break;
    case MessageBoxType::StartingItems:
        giveFull(inventory, {ItemType::Rock, ItemType::BigLog, ItemType::Leaves, ItemType::MetalScrap}, 6);
        notifyGood("You have some crafting items. Check your inventory.");
        break;
    case MessageBoxType::GetTorch:
        giveFull(inventory, {ItemType::Torch}, 2);
        notifyGood("You have received two torches. Check your inventory.");
        break;
    default:
        break;
    }
}

} // namespace

void MessageBox::Awake()
{
    // The box registers and wires its buttons before it hides itself, so showMessageBox can find
    // it while it is inactive.
    Singleton = engine::Ref<MessageBox>(this);
    bindButtons();
    gameObject().setActive(false);
}

void MessageBox::bindButtons()
{
    // A marker that isn't set, or that sits on an object without a Button, is skipped, so a layout
    // may leave buttons out.
    const auto bind = [](const engine::Ref<MessageBoxButton>& marker, auto handler) {
        if (MessageBoxButton* m = marker.get()) {
            if (engine::Button* button = m->gameObject().getComponent<engine::Button>()) {
                button->onClick.addListener(handler);
            }
        }
    };
    bind(btn_add, [this] { onClickedAction(); });
    bind(btn_yes, [this] { onClickedYes(); });
    bind(btn_no, [this] { onClickedNo(); });
    // Close buttons have no marker field and are found by object name. Each match is bound, so a
    // layout may have more than one.
    for (engine::Button* button : gameObject().getComponentsInChildren<engine::Button>(true)) {
        if (button->gameObject().name() == CLOSE_BUTTON_NAME) {
            button->onClick.addListener([this] { onClickedClose(); });
        }
    }
}

void MessageBox::OnDestroy()
{
    // Awake takes the slot without asking, so a newer box may already hold it. Clearing it then
    // would cut callers off from the live one.
    if (Singleton.get() == this) {
        Singleton = {};
    }
}

void MessageBox::showMessageBox(MessageBoxType type, const std::string& label, const std::string& txt)
{
    if (MessageBox* box = Singleton.get()) {
        box->show(type, label, txt);
    }
}

void MessageBox::show(MessageBoxType type, const std::string& title, const std::string& text)
{
    engine::Time::setTimeScale(TIME_STOPPED);
    if (engine::Text* t = label.get()) {
        t->text = title;
    }
    if (engine::Text* t = txt.get()) {
        t->text = text;
    }
    gameObject().setActive(true);
    // The click handlers and the reward code take the kind from here, so it has to be set on each
    // show. Hiding the box does not clear it.
    msgType = type;
    if (type == MessageBoxType::DoYouReallyWantToQuitGame) {
        setModeYesAndNoAndClose();
    } else if (type == MessageBoxType::InfoOnly) {
        setModeOnlyClose();
    } else {
        // Kinds without a branch of their own land here, so a new kind gets the action button
        // unless it is given another mode above.
        setModeOnlyAdAndClose();
    }
}

bool MessageBox::isVisible()
{
    const MessageBox* box = Singleton.get();
    // Also false when the box itself is active but a parent is switched off.
    return box != nullptr && box->gameObject().activeInHierarchy();
}

void MessageBox::sendClickSignalFromAISafe()
{
    if (MessageBox* box = Singleton.get()) {
        box->sendClickSignalFromAI();
    }
}

// Gives the reward as if a video had finished, without playing one, and then takes the normal
// close path.
void MessageBox::sendClickSignalFromAI()
{
    handleSuccessfulResult();
    onClickedClose();
}

void MessageBox::onClickedClose()
{
    engine::Time::setTimeScale(TIME_NORMAL);
    hideAndNotifyScripts();
}

void MessageBox::onClickedNo()
{
    engine::Time::setTimeScale(TIME_NORMAL);
    hideAndNotifyScripts();
}

void MessageBox::onClickedYes()
{
    if (msgType == MessageBoxType::DoYouReallyWantToQuitGame) {
        engine::Application::quit();
    }
    hideAndNotifyScripts();
}

void MessageBox::onClickedAction()
{
    // The dialog may be gone by the time the video reports.
    const engine::Ref<MessageBox> self(this);
    MyAdsLib::showRewardVideo([self](MyAdResult result) {
        if (MessageBox* box = self.get()) {
            box->handleAdResult(result);
        }
    });
    gameObject().setActive(false);
}

void MessageBox::handleAdResult(MyAdResult result)
{
    engine::Log::info("MessageBox::handleAdResult: " + std::string(myAdResultName(result)));
    // Other results are logged and give nothing.
    if (result == MyAdResult::Finished) {
        handleSuccessfulResult();
    }
}

// Pays out by the stored kind. The player and the inventory may each be missing, and a reward with
// a part for both still gives the part whose owner exists.
void MessageBox::handleSuccessfulResult()
{
    FirstPersonController* player = FirstPersonController::instance.get();
    Inventory* inventory = PlayerInventory::mainInventory.get();
    switch (msgType) {
    case MessageBoxType::RevokeDeath:
    case MessageBoxType::InstantHealing:
        if (player != nullptr) {
            grantPlayerReward(msgType, *player);
        }
        break;
    case MessageBoxType::GetWater:
    case MessageBoxType::GetFood:
        if (inventory != nullptr) {
            grantInventoryReward(msgType, *inventory);
        }
        if (player != nullptr) {
            // Comes on top of the items: GetWater gives two mugs and also adds 50 to the player's
            // water, and GetFood does the same with meat and food.
            msgType == MessageBoxType::GetWater ? player->addWater(REWARD_WATER) : player->addFood(REWARD_FOOD);
        }
        break;
    case MessageBoxType::GetArrows:
    case MessageBoxType::StartingItems:
    case MessageBoxType::GetTorch:
        if (inventory != nullptr) {
            grantInventoryReward(msgType, *inventory);
        }
        break;
    case MessageBoxType::GetBonusBuildingItems:
        // Four types with 5 each, 20 items in all.
        for (ItemType type : {ItemType::MetalScrap, ItemType::BigLog, ItemType::Rope, ItemType::Leaves}) {
            PlayerInventory::giveItemToPlayerSafe(type, BONUS_BUILDING_ITEMS);
        }
        notifyGood("You have been awarded with free items!");
        break;
    case MessageBoxType::LearnRecipeForAd:
        // The follow-up is scheduled only if the craft system granted something. It waits because
        // sendClickSignalFromAI closes the box right after this returns, and a message shown at
        // once would be hidden again with it.
        if (NewCraftSystem::grantLearnRecipeReward()) {
            invoke("showGoodJobLearntNewRecipe", FOLLOW_UP_DELAY, [this] { showGoodJobLearntNewRecipe(); });
        }
        break;
    case MessageBoxType::GetItemFromRecipeForAd:
        if (NewCraftSystem::grantItemFromRecipeReward()) {
            invoke("showItemFromRecipeAwarded", FOLLOW_UP_DELAY, [this] { showItemFromRecipeAwarded(); });
        }
        break;
    // Kinds that carry no reward, such as InfoOnly and the quit question, end here.
    default:
        break;
    }
}

void MessageBox::showItemFromRecipeAwarded()
{
    // Reuses the same box, so the stored kind becomes InfoOnly and the action button is gone.
    showMessageBox(MessageBoxType::InfoOnly, "Item awarded!", "You've just got a nice item for free!");
}

void MessageBox::showGoodJobLearntNewRecipe()
{
    showMessageBox(MessageBoxType::InfoOnly, "Good job!", "You've just learnt new recipe!");
}

void MessageBox::setModeOnlyAdAndClose()
{
    setButtons(true, false, false);
}
void MessageBox::setModeOnlyClose()
{
    setButtons(false, false, false);
}
void MessageBox::setModeYesAndNoAndClose()
{
    setButtons(false, true, true);
}

// Sets all three on each call, so nothing stays visible from the previous message. The close
// button isn't touched here, which is why passing false three times leaves a box that can only be
// closed.
void MessageBox::setButtons(bool bAd, bool bYes, bool bNo)
{
    const auto setShown = [](const engine::Ref<MessageBoxButton>& button, bool bShown) {
        if (MessageBoxButton* b = button.get()) {
            b->gameObject().setActive(bShown);
        }
    };
    setShown(btn_add, bAd);
    setShown(btn_yes, bYes);
    setShown(btn_no, bNo);
}

void MessageBox::hideAndNotifyScripts()
{
    // Hidden before the scripts hear of it: if one answers by opening the next message, hiding
    // afterwards would take that one away.
    gameObject().setActive(false);
    if (SVM::ScriptManager* scripts = SVM::ScriptManager::existing()) {
        scripts->broadcastScriptEvent(SVM::EventForThreadToWait::WaitForMessageBoxClose, nullptr);
    }
}

namespace {

// The crafting window's offers open this dialog; its kinds carry MessageBoxType's values.
const bool bOffersHooked = [] {
    // Set during static initialisation, before a box exists. The call goes through showMessageBox,
    // which looks up the current box each time, so the hook stays valid when the box is replaced.
    ItemWorldHooks::showMessageBox = [](int type, const std::string& title, const std::string& text) {
        MessageBox::showMessageBox(static_cast<MessageBoxType>(type), title, text);
    };
    return true;
}();

} // namespace
