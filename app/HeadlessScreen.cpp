/*
 * Works on whichever message box and notification panel the game has at the moment of the call,
 * reached through their singletons, and does nothing when there is none.
 */
#include "app/HeadlessScreen.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "gameflow/MessageBox.h"
#include "gameflow/UIPanelNotifications.h"

#include <string>

namespace HeadlessScreen {

void closeMessageBox(std::string_view who)
{
    MessageBox* box = MessageBox::Singleton.get();
    if (box == nullptr || !MessageBox::isVisible()) {
        return;
    }
    // The title is logged before the close handler runs, and a box without a label logs an empty
    // title.
    const engine::Text* title = box->label.get();
    engine::Log::info(std::string(who) + ": closing the message box " +
                      engine::Log::escape(title != nullptr ? title->text : ""));
    box->onClickedClose();
}

void NotificationEcho::printNewLines()
{
    const UIPanelNotifications* panel = UIPanelNotifications::instance.get();
    // The first child is the panel's template line.
    for (int i = 1; panel != nullptr && i < panel->transform().childCount(); ++i) {
        const engine::GameObject& line = panel->transform().getChild(i)->gameObject();
        const engine::Text* text = line.getComponent<engine::Text>();
        // insert().second is true just the first time an instance ID is seen, so repeated calls
        // log what was added since the last one.
        if (text != nullptr && printed.insert(line.getInstanceID()).second) {
            engine::Log::info("notification: " + text->text);
        }
    }
}

} // namespace HeadlessScreen
