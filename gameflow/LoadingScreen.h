// The loading screen: two full-screen cover images and a tip text that hide the switch between
// menu and level. One for the whole run: it survives scene loads, and the copy that comes with
// each new base scene removes itself.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

#include <optional>
#include <string>
#include <vector>

struct TextStyle;

namespace engine {
class Image;
class Text;
} // namespace engine

struct LoadingHint {
    std::string text;
};

/// The tips shown on the loading screen, built on first use.
class LoadingHintsSystem {
public:
    /// Null until first use.
    static inline std::optional<std::vector<LoadingHint>> hints;

    static void initHintsIfRequired();
    static void addHint(const std::string& s);
    /// A uniformly random tip; none when the list is empty.
    static std::optional<LoadingHint> getRandomHint();
};

class LoadingScreen : public engine::Component {
public:
    static inline engine::Ref<LoadingScreen> Singleton;
    /// The tip shown in the description text.
    static inline std::string curHint;

    engine::Ref<engine::Image> imageHidingEverythingFront;
    engine::Ref<engine::Image> imageHidingEverythingBehind;
    engine::Ref<engine::Text> loadingScreen_txt_title;
    engine::Ref<engine::Text> loadingScreen_txt_desc;

    /// A second loading screen destroys itself; the first survives scene loads.
    void Awake() override;
    void OnDestroy() override;

    /// Sets the description to curHint and shows both cover images.
    void showLoadingScreen();
    void hideLoadingScreen();
    /// Both cover images are shown.
    bool isShown() const;
    void setRandomHint();

    // Style setters.
    void setLoadingScreenImageColor(const engine::Color& c);
    void setLoadingScreenBackgroundColor(const engine::Color& c);
    void setLoadingScreenImage(const std::string& sprite);
    void setLoadingScreenTextTitle(const TextStyle& ts) const;
    void setLoadingScreenTextDesc(const TextStyle& ts) const;
    static void showLoadingScreenWithRandomHintSafe();
};
