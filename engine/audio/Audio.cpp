/*
 * Turns play calls into recorded SoundEvents and works out how loud each would be heard. The three
 * play functions meet in play, which rejects bad input and clamps the rest; record then stores the
 * event, trims the history and calls the listeners. All settings, events and listeners sit in one
 * shared state object. Master volume, mute and distance never alter a recorded event;
 * effectiveVolume applies them when asked.
 */
#include "engine/audio/Audio.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

namespace {

struct AudioState {
    std::deque<SoundEvent> events;
    long long totalPlayed = 0;
    float volume = 1.0f;
    bool bMuted = false;
    Vector3 listenerPosition;
    int frame = 0;
    std::vector<std::pair<int, Audio::Listener>> listeners;
    int nextListenerId = 1;
};

AudioState& state()
{
    // Built on first use, so a call from another file's static initializer finds it ready.
    static AudioState audioState;
    return audioState;
}

void record(SoundEvent event)
{
    AudioState& s = state();
    ++s.totalPlayed;
    s.events.push_back(std::move(event));
    // Each call adds one event, so dropping one keeps the bound; totalPlayed still counts the
    // dropped one.
    if (s.events.size() > Audio::MAX_EVENTS) {
        s.events.pop_front();
    }
    // A listener may add or remove listeners; walk a copy.
    const auto listeners = s.listeners;
    for (const auto& entry : listeners) {
        entry.second(s.events.back());
    }
}

// The 3D part of the volume: 1 up to MIN_DISTANCE, then MIN_DISTANCE / distance, 0 past MAX_DISTANCE.
float distanceFactor(const Vector3& position)
{
    const float distance = Vector3::distance(position, state().listenerPosition);
    if (distance > Audio::MAX_DISTANCE) {
        return 0.0f;
    }
    // The first branch also keeps a distance of 0 out of the division. Exactly MAX_DISTANCE still
    // gives 1 / 500 = 0.002.
    return distance <= Audio::MIN_DISTANCE ? 1.0f : Audio::MIN_DISTANCE / distance;
}

} // namespace

void Audio::playOneShot2D(std::string_view clip, float volume)
{
    // With a blend of 0 the position has no effect on effectiveVolume, so zero is only a filler.
    play(clip, Vector3::zero(), volume, 0.0f);
}

void Audio::playClipAtPoint(std::string_view clip, const Vector3& position, float volume)
{
    play(clip, position, volume, 1.0f);
}

void Audio::play(std::string_view clip, const Vector3& position, float volume, float spatialBlend)
{
    if (clip.empty()) {
        Log::warning("Audio::play: empty clip name, nothing played");
        return;
    }
    // Tested before clamping, which could turn an infinite volume into an ordinary 1.
    if (!position.isFinite() || !std::isfinite(volume) || !std::isfinite(spatialBlend)) {
        Log::warning("Audio::play: non-finite position, volume or blend for clip '" + std::string(clip) +
                     "', nothing played");
        return;
    }
    record({std::string(clip), position, Mathf::clamp01(volume), Mathf::clamp01(spatialBlend), state().frame});
}

const std::deque<SoundEvent>& Audio::events()
{
    return state().events;
}

long long Audio::totalPlayed()
{
    return state().totalPlayed;
}

void Audio::clear()
{
    state().events.clear();
}

void Audio::reset()
{
    // Replacing the whole state also restarts listener ids at 1.
    state() = AudioState{};
}

void Audio::setVolume(float volume)
{
    if (!std::isfinite(volume)) {
        Log::error("Audio::setVolume: volume is not finite");
        return;
    }
    state().volume = Mathf::clamp01(volume);
}

float Audio::volume()
{
    return state().volume;
}

void Audio::setMuted(bool bMuted)
{
    state().bMuted = bMuted;
}

bool Audio::isMuted()
{
    return state().bMuted;
}

void Audio::setListenerPosition(const Vector3& position)
{
    state().listenerPosition = position;
}

Vector3 Audio::listenerPosition()
{
    return state().listenerPosition;
}

float Audio::effectiveVolume(const SoundEvent& event)
{
    if (state().bMuted) {
        return 0.0f;
    }
    // Blends between no falloff and full falloff. At 4 m with blend 0.5 the factor is 0.25 and
    // spatial is 0.625; event volume 0.8 and master 0.5 then give 0.25.
    const float spatial = Mathf::lerp(1.0f, distanceFactor(event.position), event.spatialBlend);
    return event.volume * state().volume * spatial;
}

void Audio::setFrame(int frame)
{
    state().frame = frame;
}

int Audio::frame()
{
    return state().frame;
}

int Audio::addListener(Listener listener)
{
    const int id = state().nextListenerId++;
    state().listeners.emplace_back(id, std::move(listener));
    return id;
}

void Audio::removeListener(int id)
{
    // Safe to reach from inside a listener because record walks a copy; a listener removed that
    // way still gets the event being delivered.
    std::erase_if(state().listeners, [id](const auto& entry) { return entry.first == id; });
}

} // namespace engine
