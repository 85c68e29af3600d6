// A one-line text entry. A click focuses it; while focused, typed characters go in (each frame
// Update takes engine::Input::inputString; code can also call typeText). Return submits. The
// field loses focus when the event system selects another object.
#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

#include <string>
#include <string_view>

namespace engine {

class Graphic;
class Text;

class InputField : public Selectable, public PointerClickHandler {
public:
    UIEvent<const std::string&> onValueChanged;
    UIEvent<const std::string&> onEndEdit; ///< when editing ends, submitted or not
    UIEvent<const std::string&> onSubmit;  ///< Return while focused
    Ref<Text> textComponent;               ///< [opt] shows the text
    Ref<Graphic> placeholder;              ///< [opt] enabled while the text is empty

    const std::string& text() const { return content; }
    /// Cuts to characterLimit (whole UTF-8 characters); onValueChanged fires when the text differs.
    void setText(std::string_view value);
    void setTextWithoutNotify(std::string_view value);
    /// Characters (not bytes) the field holds at most; 0 means no limit. [Limit: >= 0]
    int characterLimit() const { return limit; }
    void setCharacterLimit(int characters);

    bool isFocused() const { return bFocused; }
    /// Focuses the field (when interactable) and makes it the event system's selection.
    void activateInputField();
    /// Ends editing: onEndEdit fires with the text.
    void deactivateInputField();
    /// Applies typed characters when focused: '\b' deletes the last character, '\n' or '\r'
    /// submits (onSubmit, then editing ends), anything below a space is ignored.
    void typeText(std::string_view typed);
    void submit();

    void OnPointerClick(PointerEventData& eventData) override;
    /// While focused: ends editing when the selection moved elsewhere or the field stopped being
    /// interactable, else applies this frame's typed text.
    void Update() override;
    void OnDisable() override;
    void remapReferences(const CloneMap& map) override;

private:
    void apply(std::string value, bool notify);
    bool lostSelection() const;

    std::string content;
    int limit = 0;
    bool bFocused = false;
};

} // namespace engine
