// The loading screen of the tiled terrain world: hints to show while the world is generated, and
// the notice that the world is prepared.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <array>
#include <string>

namespace engine {
class Image;
class Text;
} // namespace engine

class TerrainEventsHandler : public engine::Component {
public:
    static constexpr int HINT_COUNT = 11;

    /// Set when the component first becomes active.
    static inline engine::Ref<TerrainEventsHandler> Instance;
    static const std::array<std::string, HINT_COUNT> hints;

    engine::Ref<engine::Image> loadingScreen; ///< [opt] not used by any operation
    engine::Ref<engine::Text> hintText;       ///< [opt] not used by any operation

    void Awake() override;
    void OnDestroy() override;

    /// The world is prepared; nothing to do yet.
    void onWorldPrepared() {}
    /// A uniformly random entry of hints.
    static std::string getRandomHint();
};
