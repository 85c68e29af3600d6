/*
 * Fills the menu's pages and small labels with content when they wake, start or are opened. The
 * list pages share one pattern: a template row from the scene is cloned, its references are
 * remapped to the clone, and its texts are set. Statistics rows are kept and rewritten by index on
 * later refreshes, while help topics are matched to their drop-down by position. The remaining
 * components set a game name or sprite according to the current project, or remove their own
 * object. References that are not set are mostly skipped quietly, so a scene may leave parts out.
 */
#include "gameflow/UIMenuPages.h"

#include "common/Stats.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/io/DateTime.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "gameflow/Achievements.h"
#include "items/Skills.h"

#include <string>
#include <utility>

namespace {

/// The help page's topics, in the order the drop-down lists them.
const std::pair<const char*, const char*> HELP_TOPICS[] = {
    {"Quickstart",
     "First you should look around and gather some items. You can craft axe or pick to harvest rocks and trees faster. "
     "Then you should craft a water distiller. In order to craft water distiller you must craft campfire first, but "
     "don't place it on ground. Just use it as crafting material. Then craft water distiller and place it on ground, "
     "use it to make some clear water and drink it."},
    {"Hands", "You can put any item in your hands. You should put item in hands before using it (eating it, etc)."},
    {"Crafting", "Crafting is a way to create new items from items you already have. For example, you can craft rope "
                 "from leaves."},
    {"Getting Drinkable Water",
     "You need to have a metal mug and water distiller crafted. Put empty mug in your hand and go to ocean. Fill it "
     "with salt water. Then go to water distiller (it should be build on ground). Use it to make drinkable water. Wait "
     "for it to finish. Pick up drinkable water mug from it to hand and drink it."},
    {"Item - Axes", "Axes helps you to cut down trees faster. This way you can get a lot of wood (big logs) quickly."},
    {"Item - Big Log  (Wood)", "Big log is one of the most basic crafting materials. It can be harvested from trees."},
    {"Item - Stone", "Stone is one of the most basic crafting materials. It can be used for crafting weapons and "
                     "building. It can be easily harvested from certain big rocks."},
    {"Item - Scrap", "Scrap is one of the most basic crafting materials. It can be used for crafting weapons and "
                     "building. It can be easily found on the bottom of the ocean."},
    {"Item - Rope", "Rope is required by certain crafting recipes. You can craft rope from leaves. Get leaves from "
                    "trees and then use crafting menu to create rope."},
    {"Item - Empty Mug", "Empty mug can be filled with salt water at the ocean. You can craft empty mug from scrap."},
    {"Item - Salt Water Mug", "You can't just drink salt water. You need to purify it first. Build a water "
                              "purifier/distiller and use salt water mug on it to get drinkable water."},
    {"Item - Tree Seeds", "Tree seeds are needed to plant trees. You need to plant trees in order to get a constant "
                          "supply of wood."},
    {"Item - Pegs", "Pegs can be crafted from big wooden logs. Pegs can be placed anywhere on ground and walls. You "
                    "can connect pegs with rope. This way you can make a simple bridge and passage between buildings."},
    {"Item - Paintings",
     "Paintings are a nice piece of art you can find somewhere lost in the world. You can recover them and put them in "
     "your base. Pictures can be placed on any wall you want."},
    {"Item - Plank", "Planks are made from big wooden logs. You need them for some more advanced crafting recipes and "
                     "building. You can also find them in water."},
    {"Item - Torch", "Torch are useful at night. They are a great light source. You can craft them easily from base "
                     "materials. Remember that there are also static torches and wall torches."},
    {"Trees",
     "Trees are a great source of big wooden logs and leaves. You can find them in world around you. You can harvest "
     "trees by attacking them, even with bare hands, but it's faster and more effective with axe. Remember to pick up "
     "all harvested items from ground. Trees are cut down fast when you harvest them, so you need to find more trees "
     "or "
     "plant new trees yourself. You can craft tree seeds from leaves."},
    {"Rocks", "Trees are a great source of stones. You can harvest stones by attacking the rocks. Remember to pick up "
              "all harvested stones. You will harvest rocks faster with pick."},
    {"Planting New Trees",
     "You have to plant new trees in order to gain more building materials. You need tree seeds to plant them in the "
     "ground. Tree seeds can be planted from tree leaves. You will need to wait some time for tree to grow up after "
     "planting the seeds."},
    {"UI - Health Bar",
     "Health bar shows how healthy are you. You can lose health by being thirsty, hungry or by being attacked by "
     "animals. You will die if you lose all your health! Eat food and drink water to replenish your health."},
    {"UI - Food Bar",
     "Food bar shows how hungry are you. Remember to eat from time to time. Eating cooked food is more effective than "
     "eating raw food. You will lose your health and live if you don't eat for a very long time."},
    {"UI - Water Bar",
     "Water bar shows how thirsty are you. Remember to drink drinkable water from time to time. You will lose your "
     "health and live if you don't drink for a very long time."},
    {"Rope Bridges",
     "You can build a rope bridge anywhere you want. First craft pegs and place pegs on walls. Then craft rope, equip "
     "it and use it to connect pegs. Make two ropes along each other. Then, finally, place the planks on the ropes."},
};

// Texts are wired in the scene and may be absent; an empty reference is skipped, so callers need
// no check of their own.
void setTextSafe(const engine::Ref<engine::Text>& text, const std::string& s)
{
    if (engine::Text* t = text.get()) {
        t->text = s;
    }
}

/// A copy of `tmpl` under `parent` with the template's local scale, made active.
engine::GameObject* copyUnder(const engine::GameObject& tmpl, engine::Transform* parent)
{
    engine::GameObject* copy = engine::Object::instantiate(&tmpl, parent);
    // Set after the copy has its parent, so the row ends up with the template's local scale
    // whatever parent it was given.
    copy->transform().setLocalScale(tmpl.transform().localScale());
    // The pages hide their templates in Start, so the copy is switched on explicitly and does not
    // depend on whether that has happened yet.
    copy->setActive(true);
    return copy;
}

} // namespace

void UIStat::setText(const std::string& s)
{
    setTextSafe(txt, s);
}

void UIStat::remapReferences(const engine::CloneMap& map)
{
    // Points the clone at its own text. With the template's reference left in place, setText on a
    // new row would write into the template.
    txt = map.map(txt);
}

// Hides only the template. Rows can be added before this runs, because the copies are activated
// separately.
void UIStats::Start()
{
    if (UIStat* tmpl = pfb_stat.get()) {
        tmpl->gameObject().setActive(false);
    }
}

// Rebuilds all the lines and hands them over in order; a line's place in the array is its row
// index. The first call creates the rows and later calls rewrite them.
void UIStats::refreshStats()
{
    // Starts again at row 0. Without this a second refresh would begin at index 16, find no such
    // row and append sixteen more.
    tempStatCounter = 0;
    // ROW_COUNT has to match this list: one line too many does not compile, and one too few leaves
    // an empty string that becomes a blank row.
    const std::string rows[ROW_COUNT] = {
        "Crafted items: " + std::to_string(Stats::getCraftedObjectsSafe()),
        "Caught fishes (by fishing rod): " + std::to_string(Stats::getFishesCaught_ByFishingRod()),
        "Caught fishes (by hand): " + std::to_string(Stats::getFishesCaught_ByHand()),
        "Cut down trees: " + std::to_string(Stats::getCutDownTrees()),
        "Killed animals: " + std::to_string(Stats::getKilledAnimals()),
        "Killed birds: " + std::to_string(Stats::getKilledBirds()),
        "Builds: " + std::to_string(Stats::getBuilds()),
        "Pegs placed: " + std::to_string(Stats::getPegsPlaced()),
        "Pegs connected by rope: " + std::to_string(Stats::getPegsConnectedByRope()),
        "Swimming time: " + Stats::getTotalSwimmingTime_formated(),
        "Diving time: " + Stats::getTotalDivingTime_formated(),
        "Game time: " + Stats::getTotalGameTime_formated(),
        "Grass cuts: " + std::to_string(Stats::getGrassCuts()),
        "Mined stones: " + std::to_string(Stats::getMinedStones()),
        "Learnt recipes: " + std::to_string(Skills::getLearntRecipesCount()),
        "Read books: " + std::to_string(Stats::getBooksRead()),
    };
    for (const std::string& row : rows) {
        addStatSmart(row);
    }
}

// Rewrites the row at the index or, past the end, appends a new one. The new row lands at the end
// whatever the index, so indexes must come in sequence from 0, as addStatSmart supplies them. A
// negative index is not allowed. The result is null if the slot has no live row.
UIStat* UIStats::registerStat(int index, const std::string& text)
{
    if (index >= static_cast<int>(stats.size())) {
        return addStat(text);
    }
    UIStat* row = stats[static_cast<std::size_t>(index)].get();
    if (row != nullptr) {
        row->setText(text);
    }
    return row;
}

UIStat* UIStats::addStat(const std::string& text)
{
    const UIStat* tmpl = pfb_stat.get();
    if (tmpl == nullptr) {
        engine::Log::error("UIStats: no row template");
        // An empty slot keeps the list as long as the number of lines handled. The next refresh
        // then finds its indexes taken and skips them, and does not log the same error again.
        stats.emplace_back();
        return nullptr;
    }
    // Without a container the copy gets no parent; the row is still made and recorded.
    engine::Transform* parent = container.get() != nullptr ? &container.get()->transform() : nullptr;
    // The template was reached through its UIStat, so its copy has one too and the result is used
    // without a check.
    UIStat* row = copyUnder(tmpl->gameObject(), parent)->getComponent<UIStat>();
    row->setText(text);
    stats.emplace_back(row);
    return row;
}

void UIStats::addStatSmart(const std::string& text)
{
    // The counter moves on even when no row came back, so the following lines keep their own
    // indexes.
    registerStat(tempStatCounter, text);
    ++tempStatCounter;
}

void UIAchievement::remapReferences(const engine::CloneMap& map)
{
    // All three texts must move to the clone, or addAchievement would overwrite the template's
    // texts with each new row.
    txtTitle = map.map(txtTitle);
    txtDesc1 = map.map(txtDesc1);
    txtDesc2 = map.map(txtDesc2);
}

void UIAchievements::Start()
{
    // The definitions must exist before the loop below reads them, and they are initialised only
    // if nothing else has done so already.
    if (!Achievements::isInited()) {
        Achievements::initAchievements();
    }
    if (UIAchievement* tmpl = pfb_achievement.get()) {
        tmpl->gameObject().setActive(false);
    }
    for (const Achievement& def : Achievements::defs) {
        // Builds one row per definition, in the order of the list. Both description lines are made
        // from the same desc text.
        addAchievement(def.name, "Requirement: " + def.desc, "Next level: " + def.desc);
    }
    engine::Log::info("Added " + std::to_string(Achievements::defs.size()) + " achievements");
}

// Clones the template under the container and fills its three texts. The row is not recorded on
// the page, so the returned pointer is the caller's only handle to it; without a template the
// result is null.
UIAchievement* UIAchievements::addAchievement(const std::string& title, const std::string& desc1,
                                              const std::string& desc2)
{
    const UIAchievement* tmpl = pfb_achievement.get();
    if (tmpl == nullptr) {
        return nullptr;
    }
    engine::Transform* parent = container.get() != nullptr ? &container.get()->transform() : nullptr;
    UIAchievement* row = copyUnder(tmpl->gameObject(), parent)->getComponent<UIAchievement>();
    setTextSafe(row->txtTitle, title);
    setTextSafe(row->txtDesc1, desc1);
    setTextSafe(row->txtDesc2, desc2);
    return row;
}

void UIMenuHelp::Awake()
{
    // Clears any text left in the scene, so the page stays blank until a topic is chosen.
    setTextSafe(txtHelp, "");
}

// Copies the table into topics and then lists the names in the same order, so that a drop-down
// index is also an index into topics. Sorting or filtering one without the other would show the
// wrong text.
void UIMenuHelp::Start()
{
    for (const auto& [name, text] : HELP_TOPICS) {
        addTopic(name, text);
    }
    if (engine::Dropdown* d = dd.get()) {
        // Removes the options that the scene brought along; they would shift the topic names away
        // from their indexes.
        d->clearOptions();
        std::vector<std::string> names;
        names.reserve(topics.size());
        for (const HelpTopic& topic : topics) {
            names.push_back(topic.name);
        }
        d->addOptions(names);
        // Added last, so nothing raised while the list is being filled reaches onTopicChange. The
        // lambda keeps a plain pointer to this page, which must stay alive as long as the
        // drop-down can call it.
        d->onValueChanged.addListener([this](int index) { onTopicChange(index); });
    }
}

void UIMenuHelp::addTopic(const std::string& name, const std::string& txt)
{
    topics.push_back({name, txt});
}

void UIMenuHelp::onTopicChange(int index)
{
    // With 23 topics the valid range is 0 to 22. An index outside it, such as -1 or 23, leaves the
    // current text standing.
    if (index < 0 || index >= static_cast<int>(topics.size())) {
        return;
    }
    setTextSafe(txtHelp, topics[static_cast<std::size_t>(index)].text);
}

// Adds ITEM_COUNT copies beside the template, which is itself left as it is.
void UIExtras::Start()
{
    for (int i = 0; i < ITEM_COUNT; ++i) {
        addNextItem();
    }
}

UIExtrasItem* UIExtras::addNextItem()
{
    const UIExtrasItem* tmpl = pfbExtras.get();
    if (tmpl == nullptr) {
        return nullptr;
    }
    // The copies become siblings of the template, so the layout that holds the template also holds
    // them.
    engine::GameObject* copy = engine::Object::instantiate(&tmpl->gameObject(), tmpl->transform().parent());
    // The scale is forced to 1 here, while copyUnder takes over the template's own scale.
    copy->transform().setLocalScale({1.0f, 1.0f, 1.0f});
    return copy->getComponent<UIExtrasItem>();
}

void UIGameName::Awake()
{
    // The label is looked up on the same object and not wired in the scene. If there is none, the
    // reference is empty and setting the name does nothing.
    txt = engine::Ref<engine::Text>(gameObject().getComponent<engine::Text>());
    setCorrectGameName();
}

void UIGameName::setCorrectGameName()
{
    // The name used for a project without a case of its own below; for Brisolde, by contrast, the
    // label reads "Vellamoor".
    const char* name = "Pellmarch";
    switch (CurrentProjectName::current) {
    case ProjectName::Brisolde:
        name = "Vellamoor";
        break;
    case ProjectName::Tarnwick:
        name = "Quintaro";
        break;
    case ProjectName::Holmgarde:
        name = "Orvessa";
        break;
    default:
        break;
    }
    setTextSafe(txt, name);
}

void SetSpriteIfGameType::Awake()
{
    // Acts only for the project it is meant for; otherwise the image keeps what the scene gave it.
    // Several of these can therefore sit on one object, each for a different project.
    if (reqType != CurrentProjectName::current) {
        return;
    }
    if (engine::Image* image = gameObject().getComponent<engine::Image>()) {
        // The sprite is cleared before the name is set, so the name from spr is the last thing
        // written to the image.
        image->setSprite(nullptr);
        image->spriteName = spr;
    }
}

void UICanvasDebugLogEntry::setText(const std::string& s)
{
    setTextSafe(txt, s);
}

void UICanvasDebugLogEntry::remapReferences(const engine::CloneMap& map)
{
    // Needed for the same reason as in the rows above: a cloned entry must write to its own text.
    txt = map.map(txt);
}

void UICanvasDebugLog::Awake()
{
    // The log removes its whole object as soon as it wakes, so the static functions below have to
    // cope with there being no log.
    engine::Object::destroy(&gameObject());
}

// Can be called at any time; without a live log it does nothing.
void UICanvasDebugLog::showIfPossible()
{
    if (UICanvasDebugLog* log = Singleton.get()) {
        log->gameObject().setActive(true);
    }
}

void UICanvasDebugLog::onClickedClose()
{
    // Closing only hides the log, so its entries are kept and showIfPossible can bring it back.
    gameObject().setActive(false);
}

void UICanvasDebugLog::addEntryWithDateSafe(const std::string& text)
{
    if (UICanvasDebugLog* log = Singleton.get()) {
        // The time is read only when there is a log to write to, and stands in square brackets
        // before the text.
        log->addStringEntry("[" + engine::DateTime::now().toString() + "] " + text);
    }
}

// Adds the entry beside the template, under the same parent, and switches the copy on. Entries are
// not counted or recorded, so nothing here limits how many there are.
void UICanvasDebugLog::addStringEntry(const std::string& text)
{
    const UICanvasDebugLogEntry* tmpl = pfb_entry.get();
    if (tmpl == nullptr) {
        return;
    }
    engine::GameObject* copy = engine::Object::instantiate(&tmpl->gameObject(), tmpl->transform().parent());
    copy->setActive(true);
    copy->getComponent<UICanvasDebugLogEntry>()->setText(text);
}

void UIVersionLabel::Start()
{
    // Takes the label's whole object out of the menu when it starts, so code that looks the label
    // up later must expect to find nothing.
    engine::Object::destroy(&gameObject());
}
