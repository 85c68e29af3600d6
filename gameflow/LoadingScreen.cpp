/*
 * Keeps a list of tips and drives the one loading screen that shows them. A tip travels from the
 * list through setRandomHint into the static curHint, and showLoadingScreen copies it into the
 * description text before it activates both covers. A new tip must therefore be picked before the
 * screen is shown; showLoadingScreenWithRandomHintSafe keeps that order and does nothing without a
 * registered screen. The setters skip images that are not assigned.
 */
#include "gameflow/LoadingScreen.h"

#include "common/TextStyle.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {

const char* const TIPS[] = {
    "Did you know that the metal axe is more effective at harvesting trees than the stone axe? Stone axe is good for "
    "the start, but later you should be using the metal one!",
    "Did you know that you can harvest trees and rocks even with you bare hands? It's slow and ineffective, but "
    "possible!",
    "Did you know that you can use multiple items to harvest trees? You can even use your own bare hands, but it's "
    "very ineffective. The simple Stone Axe is good for the start, but there are even more effective tools like Metal "
    "Axe or Improved Metal Axe!",
    "Harvest hunted animals by pressing 'attack' key. You can get meat, bones, feather and more items that way!",
    "Search for the items at the bottom of the ocean. You can find some real treasures there!",
    "Look for abandoned ship wrecks and crashed planes. They still might contain some valuable things!",
    "You can open barrels and crates to search them for items, but remember that you can also carry them and move them "
    "around!",
    "You can catch fish with just your bare hands, but it's easier to catch them with fishing rod.",
    "Use leaves to craft the rope. You can get leaves by harvesting (attacking) trees.",
    "Remember that you can always plant new trees. This way you will never run out of wood!",
    "There is a hidden underwater cave somewhere at the bottom of the ocean. Are you able to find it?",
    "Some of the floating boxes and barrels might contain some items. Catch them and loot them!",
    "Never stop looking for items at the bottom of the ocean. There will be always some useful stuff!",
    "Did you know that there are multiple types of mushrooms on the island? Try to find them all!",
    "Are you experiencing lags or hitches? Adjust game graphics quality in the Options menu!",
};

void setShown(const engine::Ref<engine::Image>& image, bool shown)
{
    if (engine::Image* img = image.get()) {
        img->gameObject().setActive(shown);
    }
}

bool shown(const engine::Ref<engine::Image>& image)
{
    const engine::Image* img = image.get();
    return img != nullptr && img->gameObject().activeSelf();
}

} // namespace

void LoadingHintsSystem::initHintsIfRequired()
{
    // The optional tells "not built yet" from "built but empty", so a list that was emptied on
    // purpose is not filled again.
    if (hints) {
        return;
    }
    // The list must exist before the loop: addHint calls back into this method, which then returns
    // at once. Without this line the two would call each other endlessly.
    hints.emplace();
    for (const char* tip : TIPS) {
        addHint(tip);
    }
}

void LoadingHintsSystem::addHint(const std::string& s)
{
    initHintsIfRequired();
    hints->push_back({s});
}

std::optional<LoadingHint> LoadingHintsSystem::getRandomHint()
{
    initHintsIfRequired();
    if (hints->empty()) {
        return std::nullopt;
    }
    // Relies on the integer range leaving out its upper end: with the 15 built-in tips the index
    // runs from 0 to 14.
    return (*hints)[static_cast<std::size_t>(engine::Random::range(0, static_cast<int>(hints->size())))];
}

void LoadingScreen::Awake()
{
    // A later copy destroys its whole object and returns before it touches Singleton, so the first
    // screen stays registered.
    if (Singleton.get() != nullptr && Singleton.get() != this) {
        engine::Object::destroy(&gameObject());
        return;
    }
    engine::Object::dontDestroyOnLoad(&gameObject());
    Singleton = engine::Ref<LoadingScreen>(this);
}

void LoadingScreen::OnDestroy()
{
    // A removed duplicate also comes through here; without the comparison it would clear the
    // reference to the screen that stays.
    if (Singleton.get() == this) {
        Singleton = {};
    }
}

void LoadingScreen::showLoadingScreen()
{
    // The text is copied at this moment, so a curHint changed while the screen is up appears at
    // the next call.
    if (engine::Text* desc = loadingScreen_txt_desc.get()) {
        desc->text = curHint;
    }
    setShown(imageHidingEverythingFront, true);
    setShown(imageHidingEverythingBehind, true);
}

void LoadingScreen::hideLoadingScreen()
{
    setShown(imageHidingEverythingFront, false);
    setShown(imageHidingEverythingBehind, false);
}

bool LoadingScreen::isShown() const
{
    // A missing image counts as not shown, so a screen that lacks either cover reports false even
    // after showLoadingScreen.
    return shown(imageHidingEverythingFront) && shown(imageHidingEverythingBehind);
}

void LoadingScreen::setRandomHint()
{
    // When the list is empty, curHint keeps its previous tip.
    if (const std::optional<LoadingHint> hint = LoadingHintsSystem::getRandomHint()) {
        curHint = hint->text;
    }
}

void LoadingScreen::setLoadingScreenImageColor(const engine::Color& c)
{
    if (engine::Image* front = imageHidingEverythingFront.get()) {
        front->color = c;
    }
}

void LoadingScreen::setLoadingScreenBackgroundColor(const engine::Color& c)
{
    if (engine::Image* behind = imageHidingEverythingBehind.get()) {
        behind->color = c;
    }
}

void LoadingScreen::setLoadingScreenImage(const std::string& sprite)
{
    if (engine::Image* front = imageHidingEverythingFront.get()) {
        // Drops the old sprite along with the name change, so the image does not keep the previous
        // picture under the new name.
        front->setSprite(nullptr);
        front->spriteName = sprite;
    }
}

void LoadingScreen::setLoadingScreenTextTitle(const TextStyle& ts) const
{
    ts.applyTo(loadingScreen_txt_title.get());
}

void LoadingScreen::setLoadingScreenTextDesc(const TextStyle& ts) const
{
    ts.applyTo(loadingScreen_txt_desc.get());
}

void LoadingScreen::showLoadingScreenWithRandomHintSafe()
{
    if (LoadingScreen* screen = Singleton.get()) {
        screen->setRandomHint();
        screen->showLoadingScreen();
    }
}

namespace {

// The hint shown goes; the hints themselves are content and stay.
const engine::StaticReset staticReset{[] { LoadingScreen::curHint.clear(); }};

} // namespace
