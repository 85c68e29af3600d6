/*
 * Passes the source's clip, position and settings to Audio::play while the source is live, and
 * keeps one flag that says whether a loop is running.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/Audio.h"
#include "engine/core/Transform.h"

namespace engine {

void AudioSource::OnEnable()
{
    if (playOnAwake) {
        play();
    }
}

void AudioSource::OnDisable()
{
    bPlaying = false;
}

void AudioSource::play()
{
    if (clip.empty() || !isActiveAndEnabled()) {
        return;
    }
    Audio::play(clip, transform().position(), volume, spatialBlend);
    // Restarting with loop turned off therefore also ends an earlier loop's playing state.
    bPlaying = loop;
}

void AudioSource::stop()
{
    bPlaying = false;
}

void AudioSource::playOneShot(std::string_view oneShotClip) const
{
    if (oneShotClip.empty() || !isActiveAndEnabled()) {
        return;
    }
    Audio::play(oneShotClip, transform().position(), volume, spatialBlend);
}

} // namespace engine
