// A control showing one of several options; a click opens a list of them above everything
// else, a click on an item picks it, a click anywhere else closes the list. Its change event
// fires whenever the value changes, from the list or from code.
//
// The list is a copy of the authored template when there is one: an inactive child named
// "Template" (or templateRect) holding an item object with a Toggle, whose Text named
// "Item Label" (else its first Text) shows the option. The item is copied once per option,
// stacked downwards by its own height unless its parent has a layout group; the item's parent
// grows to hold them and the list shrinks when they need less room. Without a template the
// dropdown builds a plain list of itemHeight rows.
#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

#include <string>
#include <vector>

namespace engine {

class Image;
class RectTransform;
class Text;

class Dropdown : public Selectable, public PointerClickHandler {
public:
    struct OptionData {
        std::string text;
        std::string spriteName; ///< [opt]
    };

    /// The list and its click-away blocker draw at these orders, over the rest of the UI.
    static constexpr int LIST_SORTING_ORDER = 30000;
    static constexpr int BLOCKER_SORTING_ORDER = 29999;
    static constexpr const char* TEMPLATE_NAME = "Template";
    static constexpr const char* ITEM_LABEL_NAME = "Item Label";

    std::vector<OptionData> options;
    UIEvent<int> onValueChanged;
    Ref<Text> captionText;           ///< [opt] shows the chosen option's text
    Ref<Image> captionImage;         ///< [opt] shows the chosen option's sprite name
    float itemHeight = 28.0f;        ///< [Units: canvas units] height of one built list item
    Ref<RectTransform> templateRect; ///< [opt] the list template; null: the child named "Template"

    int value() const { return current; }
    /// Clamps into the options (0 when there are none); onValueChanged fires when the result
    /// differs. The caption follows.
    void setValue(int index);
    void setValueWithoutNotify(int index);
    void addOptions(const std::vector<std::string>& texts);
    /// Removes every option; the value becomes 0 (without firing: there is nothing to choose).
    void clearOptions();
    /// Shows the chosen option on the caption.
    void refreshShownValue();

    /// Opens the list (nothing when it is open, there are no options or the control is not
    /// interactable). A template without a Toggle logs an error and the built list is used.
    void show();
    /// Closes the list at once.
    void hide();
    bool isExpanded() const { return list != nullptr; }
    /// The list's item objects in option order; empty while closed.
    std::vector<GameObject*> listItems() const;

    void OnPointerClick(PointerEventData& eventData) override;
    void OnDisable() override;
    void OnDestroy() override;
    void remapReferences(const CloneMap& map) override;

private:
    void apply(int index, bool notify);
    GameObject* createBlocker();
    GameObject* createList();
    void createItem(GameObject& listObject, int index);
    GameObject* findTemplate() const;
    GameObject* createListFromTemplate(GameObject& templateObject);
    void stackItems(GameObject& listObject, const RectTransform& prototype);
    void wireItem(GameObject& item, int index);

    int current = 0;
    Ref<GameObject> list;
    Ref<GameObject> blocker;
    std::vector<Ref<GameObject>> items;
};

} // namespace engine
