// One-shot sounds, recorded instead of heard: each play call appends a SoundEvent that tests and
// tools can read back, and hands it to every listener callback. Process-wide, single-threaded.
#pragma once

#include <deque>
#include <functional>
#include <string_view>

#include "engine/audio/SoundEvent.h"
#include "engine/math/Vector3.h"

namespace engine {

class Audio {
public:
    /// events() keeps at most this many, dropping the oldest, so a long run stays bounded.
    static constexpr std::size_t MAX_EVENTS = 4096;
    /// effectiveVolume(): full volume up to this distance from the listener, then 1/distance.
    /// [Units: m]
    static constexpr float MIN_DISTANCE = 1.0f;
    /// effectiveVolume(): silent beyond this distance. [Units: m]
    static constexpr float MAX_DISTANCE = 500.0f;

    using Listener = std::function<void(const SoundEvent& event)>;

    /// A 2D sound. [volume: 0..1, clamped]
    static void playOneShot2D(std::string_view clip, float volume = 1.0f);
    /// A fully 3D sound at a world position. [Units: m] [volume: 0..1, clamped]
    static void playClipAtPoint(std::string_view clip, const Vector3& position, float volume = 1.0f);
    /// The general form. [volume, spatialBlend: 0..1, clamped]
    /// An empty clip name or a non-finite position, volume or blend logs a warning and records nothing.
    static void play(std::string_view clip, const Vector3& position, float volume, float spatialBlend);

    /// Recorded sounds, oldest first (at most MAX_EVENTS).
    static const std::deque<SoundEvent>& events();
    /// Every sound played since the last reset, including those dropped from events().
    static long long totalPlayed();
    /// Forgets the recorded events (settings and listeners stay).
    static void clear();
    /// Back to the start-up state: no events, volume 1, not muted, listener at the origin,
    /// frame 0, no listener callbacks.
    static void reset();

    /// Master volume. [Limit: 0..1, clamped; non-finite values log an error and are ignored]
    static void setVolume(float volume);
    static float volume();
    static void setMuted(bool bMuted);
    static bool isMuted();

    /// Where the hearing object stands, for effectiveVolume. [Units: m]
    static void setListenerPosition(const Vector3& position);
    static Vector3 listenerPosition();
    /// How loud the event would be heard now: its volume times the master volume (0 when muted),
    /// with the 3D part falling off as MIN_DISTANCE / distance and cut at MAX_DISTANCE.
    static float effectiveVolume(const SoundEvent& event);

    /// The frame number stamped on new events; the engine sets it each frame.
    static void setFrame(int frame);
    static int frame();

    /// Calls `listener` for every sound played from now on; returns an id for removeListener.
    static int addListener(Listener listener);
    /// Unknown ids are ignored.
    static void removeListener(int id);
};

} // namespace engine
