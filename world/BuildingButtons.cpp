/*
 * Builds two rows of building controls from one authored pane and forwards their clicks to
 * BuildSystem. BuildingButtons::Awake clones firstPane, marks the clone as the skin pane and the
 * original as the category pane, and keeps both for the text setters. Each pane binds its own
 * buttons and reads buttonsType at the moment of a click to choose which BuildSystem step to call.
 * References are tested before use, so absent panes, labels or a missing BuildSystem turn calls
 * into no-ops.
 */
#include "world/BuildingButtons.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflect.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "world/BuildSystem.h"

namespace {

const auto paneType = engine::reflectComponent<BuildingPane>("BuildingPane")
                          .field("btNext", &BuildingPane::btNext)
                          .field("ptPrev", &BuildingPane::ptPrev)
                          .field("buttonsType", &BuildingPane::buttonsType, {"Group", "Visual"})
                          .field("txt", &BuildingPane::txt)
                          .method("clickedNext", &BuildingPane::clickedNext)
                          .method("clickedPrev", &BuildingPane::clickedPrev);
// paneGroup and paneVisual are left out of the registered fields because Awake fills them in.
const auto buttonsType = engine::reflectComponent<BuildingButtons>("BuildingButtons")
                             .field("txtCost", &BuildingButtons::txtCost)
                             .field("firstPane", &BuildingButtons::firstPane);
const auto uiBuildingType = engine::reflectComponent<UIBuilding>("UIBuilding").field("txtName", &UIBuilding::txtName);

// The label is taken to be the child at index 1, hence the need for at least two children. A
// button with fewer children, or with no Text on that child, is left as it is.
void setSecondChildText(engine::Button* b, const std::string& s)
{
    if (b == nullptr || b->transform().childCount() < 2) {
        return;
    }
    if (auto* t = b->transform().getChild(1)->gameObject().getComponent<engine::Text>()) {
        t->text = s;
    }
}

} // namespace

void BuildingPane::Awake()
{
    // A copied pane's buttons come without listeners, so each pane binds its own.
    if (engine::Button* next = btNext.get()) {
        // The listener captures a Ref instead of a bare this and resolves it on each click, so a
        // click that arrives when the pane can no longer be reached does nothing.
        next->onClick.addListener([pane = engine::Ref<BuildingPane>(this)] {
            if (BuildingPane* p = pane.get()) {
                p->clickedNext();
            }
        });
    }
    if (engine::Button* prev = ptPrev.get()) {
        prev->onClick.addListener([pane = engine::Ref<BuildingPane>(this)] {
            if (BuildingPane* p = pane.get()) {
                p->clickedPrev();
            }
        });
    }
}

// Swaps the references copied from the source pane for their counterparts in the clone. Without
// this, the skin pane would go on pointing at the category pane's buttons and label, and
// setTextVisual would write over the category name.
void BuildingPane::remapReferences(const engine::CloneMap& map)
{
    btNext = map.map(btNext);
    ptPrev = map.map(ptPrev);
    txt = map.map(txt);
}

void BuildingPane::clickedNext()
{
    BuildSystem* bs = BuildSystem::instance.get();
    if (bs == nullptr) {
        return;
    }
    // The type is looked up per click and not when the listener is bound, so
    // BuildingButtons::Awake can still assign it after the pane's own Awake has run.
    if (buttonsType == BuildingButtonsType::Visual) {
        bs->user_skin_next();
    } else {
        bs->user_category_next();
    }
}

void BuildingPane::clickedPrev()
{
    BuildSystem* bs = BuildSystem::instance.get();
    if (bs == nullptr) {
        return;
    }
    if (buttonsType == BuildingButtonsType::Visual) {
        bs->user_skin_prev();
    } else {
        bs->user_category_prev();
    }
}

void BuildingPane::updateButtonNames()
{
    setSecondChildText(btNext.get(), getNextText());
    setSecondChildText(ptPrev.get(), getPrevText());
}

void BuildingButtons::Awake()
{
    Singleton = engine::Ref<BuildingButtons>(this);
    if (engine::Text* cost = txtCost.get()) {
        cost->fontStyle = engine::FontStyle::Bold;
    }
    BuildingPane* first = firstPane.get();
    if (first == nullptr) {
        return;
    }
    paneGroup = firstPane;
    // The clone is made before the original receives its keys and type, and is placed under this
    // object beside the controls. If cloning yields no pane, paneVisual stays empty and
    // setTextVisual has no effect.
    engine::GameObject* copy = engine::Object::instantiate(&first->gameObject(), &transform());
    auto* visual = copy != nullptr ? copy->getComponent<BuildingPane>() : nullptr;
    if (visual != nullptr) {
        // Resets the clone's local scale, so its size follows from its new parent and not from the
        // scale copied with it.
        copy->transform().setLocalScale(engine::Vector3::one());
        if (engine::Button* next = visual->btNext.get()) {
            next->gameObject().setName("ButtonNextVisual");
        }
        if (engine::Button* prev = visual->ptPrev.get()) {
            prev->gameObject().setName("ButtonPrevVisual");
        }
        visual->keyPrev = engine::KeyCode::H;
        visual->keyNext = engine::KeyCode::J;
        visual->buttonsType = BuildingButtonsType::Visual;
        visual->updateButtonNames();
        paneVisual = engine::Ref<BuildingPane>(visual);
    }
    // Set up outside the check on the clone, so the category row still works when the skin row
    // could not be made.
    first->keyPrev = engine::KeyCode::Y;
    first->keyNext = engine::KeyCode::U;
    first->buttonsType = BuildingButtonsType::Group;
    first->updateButtonNames();
}

void BuildingButtons::Start()
{
    // The controls show only in building mode.
    if (BuildSystem* bs = BuildSystem::instance.get(); bs == nullptr || !bs->bActive) {
        gameObject().setActive(false);
    }
}

void BuildingButtons::OnDestroy()
{
    // Clears the reference only while it names this object. If a newer instance has taken over
    // Singleton, destroying the older one must not erase it.
    if (Singleton.get() == this) {
        Singleton = {};
    }
}

void BuildingButtons::setTextGroup(const std::string& s)
{
    // Both the pane and its label are checked, since a pane can exist without a txt assigned.
    if (BuildingPane* p = paneGroup.get(); p != nullptr && p->txt.get() != nullptr) {
        p->txt->text = s;
    }
}

void BuildingButtons::setTextVisual(const std::string& s)
{
    if (BuildingPane* p = paneVisual.get(); p != nullptr && p->txt.get() != nullptr) {
        p->txt->text = s;
    }
}

void BuildingButtons::setTextCost(const std::string& s)
{
    if (engine::Text* t = txtCost.get()) {
        t->text = s;
    }
}

void BuildingButtons::setColorCost(const engine::Color& c)
{
    if (engine::Text* t = txtCost.get()) {
        t->color = c;
    }
}

void UIBuilding::Awake()
{
    // Destroys the whole game object and not just this component, so anything else attached to it
    // goes too.
    engine::Object::destroy(&gameObject());
}

void UIBuilding::setTitle(const std::string& s)
{
    if (engine::Text* t = txtName.get()) {
        t->text = s;
    }
}

void UIBuilding::setTitleColor(const engine::Color& c)
{
    if (engine::Text* t = txtName.get()) {
        t->color = c;
    }
}

// This handler and the three below call the same BuildSystem steps as BuildingPane, but with one
// method per step instead of a choice by buttonsType.
void UIBuilding::onClickedCategoryNext()
{
    if (BuildSystem* bs = BuildSystem::instance.get()) {
        bs->user_category_next();
    }
}

void UIBuilding::onClickedCategoryPrev()
{
    if (BuildSystem* bs = BuildSystem::instance.get()) {
        bs->user_category_prev();
    }
}

void UIBuilding::onClickedSkinNext()
{
    if (BuildSystem* bs = BuildSystem::instance.get()) {
        bs->user_skin_next();
    }
}

void UIBuilding::onClickedSkinPrev()
{
    if (BuildSystem* bs = BuildSystem::instance.get()) {
        bs->user_skin_prev();
    }
}
