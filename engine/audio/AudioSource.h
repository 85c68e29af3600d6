// A sound source on an object: a clip that plays from the object's position, once or looping, as
// Audio records it (there is no sound device). A looping clip counts as playing until stopped; it is
// recorded once, when it starts. Playing needs the object active and the source enabled.
#pragma once

#include "engine/core/Component.h"

#include <string>
#include <string_view>

namespace engine {

class AudioSource : public Component {
public:
    std::string clip; ///< [opt] nothing plays while empty
    bool loop = false;
    bool playOnAwake = false;  ///< starts on every enabling
    float volume = 1.0f;       ///< [Limit: 0..1]
    float spatialBlend = 0.0f; ///< 0 = 2D, 1 = fully 3D [Limit: 0..1]

    void OnEnable() override;
    void OnDisable() override;

    /// Starts `clip` (again); nothing while the clip is empty or the source is not live.
    void play();
    void stop();
    /// A looping clip is playing. (A one-shot clip is over once recorded.)
    bool isPlaying() const { return bPlaying; }
    /// Plays another clip once, leaving the source's own clip alone; nothing for an empty name.
    void playOneShot(std::string_view oneShotClip) const;

private:
    bool bPlaying = false;
};

} // namespace engine
