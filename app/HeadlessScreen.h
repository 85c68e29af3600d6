// What a headless run does in place of a player looking at the screen: it closes a dialog that
// opens (nobody answers it, and it would hold game time) and logs each new notification once.
#pragma once

#include <string_view>
#include <unordered_set>

namespace HeadlessScreen {

/// Closes the message box when one is shown, logging "<who>: closing the message box <title>".
void closeMessageBox(std::string_view who);

/// Logs each new line of the notification log once.
class NotificationEcho {
public:
    void printNewLines();

private:
    std::unordered_set<int> printed;
};

} // namespace HeadlessScreen
