// The game's single modal dialog: a title, a text and one of three button sets (quit question,
// information, video-ad offer). Game time stops while it is open. It lives in its own module
// scene; everything else reaches it through the static operations, which do nothing without it.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "gameflow/MyAdsLib.h"

#include <cstdint>
#include <string>

namespace engine {
class Text;
}

/// The kind of dialog; it picks the buttons and what a finished video grants.
enum class MessageBoxType : std::int32_t {
    Bad = 0,
    RevokeDeath = 1,
    GetWater = 2,
    GetFood = 3,
    GetArrows = 4,
    InstantHealing = 5,
    StartingItems = 6,
    GetTorch = 7,
    DoYouReallyWantToQuitGame = 8,
    Error = 9,
    LearnRecipeForAd = 10,
    InfoOnly = 11,
    GetItemFromRecipeForAd = 12,
    GetBonusBuildingItems = 13,
    TotalTypesCount = 14,
};

/// Marks the dialog's watch-ad, Yes and No buttons; no behaviour.
class MessageBoxButton : public engine::Component {};

class MessageBox : public engine::Component {
public:
    static constexpr float FOLLOW_UP_DELAY = 0.1f; // after the video closed, on game time [Units: s]
    /// The dialog's own Close button, found among its children by this name.
    static constexpr const char* CLOSE_BUTTON_NAME = "Close";

    /// The dialog; set when its object wakes, null once it is destroyed.
    static inline engine::Ref<MessageBox> Singleton;

    engine::Ref<engine::Text> label;
    engine::Ref<engine::Text> txt;
    /// Kind of the dialog now or last shown.
    MessageBoxType msgType = MessageBoxType::Bad;
    engine::Ref<MessageBoxButton> btn_add;
    engine::Ref<MessageBoxButton> btn_yes;
    engine::Ref<MessageBoxButton> btn_no;

    /// Registers the dialog, binds its buttons to the handlers and hides it.
    void Awake() override;
    void OnDestroy() override;

    /// Stops game time and shows `type` with title `label` and text `txt`, replacing any dialog
    /// shown. Nothing without a dialog.
    static void showMessageBox(MessageBoxType type, const std::string& label, const std::string& txt);
    /// The dialog exists and is shown.
    static bool isVisible();
    /// The autopilot's click: grants the current kind's reward, then closes as Close does.
    static void sendClickSignalFromAISafe();
    void sendClickSignalFromAI();

    // Button handlers.
    /// Time runs again; hides; resumes scripts waiting for the dialog.
    void onClickedClose();
    void onClickedNo();
    /// Quits on the quit question; hides; resumes waiting scripts.
    void onClickedYes();
    /// Starts the rewarded video and hides; time stays stopped until the video reports.
    void onClickedAction();

    /// Logs the result; a finished video grants the reward of msgType.
    void handleAdResult(MyAdResult result);
    /// Grants the reward of msgType; rewards needing a missing player or inventory are skipped.
    void handleSuccessfulResult();
    void showItemFromRecipeAwarded();
    void showGoodJobLearntNewRecipe();

    void setModeOnlyAdAndClose();
    void setModeOnlyClose();
    void setModeYesAndNoAndClose();

private:
    void bindButtons();
    void show(MessageBoxType type, const std::string& title, const std::string& text);
    /// Hides the dialog and resumes the scripts waiting for it to close.
    void hideAndNotifyScripts();
    void setButtons(bool bAd, bool bYes, bool bNo);
};
