// Fills the player's and the pick-ups' script hooks: both keep the function names their scripts
// gave them, and the functions run from here. Both owners make the argument themselves, so no
// object gives a Null value. (Filled here, above both, so the scripts' own library stays apart from
// the player's.)
#include "engine/core/GameObject.h"
#include "player/FirstPersonController.h"
#include "player/PlayerHooks.h"
#include "script/SVMCallbackList.h"
#include "world/PickUpItem.h"

#include <string>

namespace {

void runByName(const std::string& fqfn, engine::GameObject* self, engine::GameObject* arg)
{
    SVM::SVMCallbackList list;
    list.setSingle(fqfn);
    list.executeAll(self, SVM::objectOrNullValue(arg), nullptr);
}

const bool bHooked = [] {
    PlayerHooks::onActiveItemChange = [](engine::GameObject* it) {
        FirstPersonController* player = FirstPersonController::instance.get();
        if (player != nullptr && player->svm_onActiveItemChange) {
            runByName(*player->svm_onActiveItemChange, &player->gameObject(), it);
        }
    };
    PickUpItem::runScriptCallback = [](const std::string& fqfn, engine::GameObject& source, engine::GameObject& arg) {
        runByName(fqfn, &source, &arg);
    };
    return true;
}();

} // namespace
