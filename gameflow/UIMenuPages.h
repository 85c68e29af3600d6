// The menu's information pages (statistics, achievements, help, extras) and small front-screen
// parts: the title naming the game by edition, an image that changes for one edition, and the
// on-screen debug log, which removes itself so its callers never need one.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "gameflow/CurrentProjectModules.h"

#include <string>
#include <vector>

namespace engine {
class Dropdown;
class GameObject;
class Text;
} // namespace engine

class UIStat : public engine::Component {
public:
    engine::Ref<engine::Text> txt;

    void setText(const std::string& s);
    void remapReferences(const engine::CloneMap& map) override;
};

class UIStats : public engine::Component {
public:
    static constexpr int ROW_COUNT = 16;

    engine::Ref<engine::GameObject> container;
    engine::Ref<UIStat> pfb_stat;
    std::vector<engine::Ref<UIStat>> stats;
    int tempStatCounter = 0;

    void Start() override;

    /// Fills the sixteen rows, making them at the first call and rewriting them afterwards.
    void refreshStats();
    UIStat* registerStat(int index, const std::string& text);
    UIStat* addStat(const std::string& text);
    void beginAddingStats() { tempStatCounter = 0; }
    void addStatSmart(const std::string& text);
};

class UIAchievement : public engine::Component {
public:
    engine::Ref<engine::Text> txtTitle;
    engine::Ref<engine::Text> txtDesc1;
    engine::Ref<engine::Text> txtDesc2;

    void remapReferences(const engine::CloneMap& map) override;
};

class UIAchievements : public engine::Component {
public:
    engine::Ref<engine::GameObject> container;
    engine::Ref<UIAchievement> pfb_achievement;

    void Start() override;
    UIAchievement* addAchievement(const std::string& title, const std::string& desc1, const std::string& desc2);
};

struct HelpTopic {
    std::string name;
    std::string text;
};

class UIMenuHelp : public engine::Component {
public:
    engine::Ref<engine::Dropdown> dd;
    engine::Ref<engine::Text> txtHelp;
    std::vector<HelpTopic> topics;

    void Awake() override;
    void Start() override;
    void addTopic(const std::string& name, const std::string& txt);
    /// Shows the text of topic index; nothing outside the list.
    void onTopicChange(int index);
};

class UIExtrasItem : public engine::Component {};

class UIExtras : public engine::Component {
public:
    static constexpr int ITEM_COUNT = 15;

    engine::Ref<UIExtrasItem> pfbExtras;

    void Start() override;
    /// A copy of the template beside it at scale 1; null without a template.
    UIExtrasItem* addNextItem();
};

class UIGameName : public engine::Component {
public:
    engine::Ref<engine::Text> txt;

    void Awake() override;
    void setCorrectGameName();
};

class SetSpriteIfGameType : public engine::Component {
public:
    ProjectName reqType = ProjectName::NotSet;
    std::string spr; ///< the sprite's name

    void Awake() override;
};

class UICanvasDebugLogEntry : public engine::Component {
public:
    engine::Ref<engine::Text> txt;

    void setText(const std::string& s);
    void remapReferences(const engine::CloneMap& map) override;
};

class UICanvasDebugLog : public engine::Component {
public:
    /// Never set: the module removes itself when it wakes.
    static inline engine::Ref<UICanvasDebugLog> Singleton;

    engine::Ref<UICanvasDebugLogEntry> pfb_entry;

    void Awake() override;
    static void showIfPossible();
    void onClickedClose();
    static void addEntryWithDateSafe(const std::string& text);
    void addStringEntry(const std::string& text);
};

/// A version label on the front screen: it removes itself when it first becomes active.
class UIVersionLabel : public engine::Component {
public:
    void Start() override;
};
