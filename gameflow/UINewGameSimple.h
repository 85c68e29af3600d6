// The new-game dialog: the player names the game, the name is checked, and the level starts.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string>

namespace engine {
class InputField;
class Text;
} // namespace engine

class UINewGameSimple : public engine::Component {
public:
    static inline engine::Ref<UINewGameSimple> Singleton;

    engine::Ref<engine::InputField> txtGameName;
    engine::Ref<engine::Text> errorText;
    std::string levelCode;

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    static void showNewGameSimple(const std::string& levelCode);
    static bool isVisible();
    void onButtonClick();
    void onCloseClicked();
    void showErrorMessage(const std::string& text);
    void showOKMessage(const std::string& text);
    void clearErrorMessage();

private:
    bool bNamed = false;
};
