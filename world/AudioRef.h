// Sound references: one scene component per sound role, holding the one-shot clip the rest of the
// game finds through the class's Singleton. Every class has the same shape.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string>
#include <string_view>

template <class Self>
class AudioRef : public engine::Component {
public:
    /// The clip's name; empty for none.
    std::string clip;

    static inline engine::Ref<Self> Singleton;

    void Awake() override { Singleton = static_cast<Self*>(this); }

    /// The clip; empty without a reference in the scene.
    static std::string getClipSafe()
    {
        const Self* s = Singleton.get();
        return s != nullptr ? s->clip : std::string();
    }
    /// Plays the clip once where `mb` stands; nothing without a clip or a component.
    static void playSafeWith(const engine::Component* mb);
};

namespace audio_ref_detail {
void playAt(const std::string& clip, const engine::Component& mb);
} // namespace audio_ref_detail

template <class Self>
void AudioRef<Self>::playSafeWith(const engine::Component* mb)
{
    const std::string c = getClipSafe();
    if (!c.empty() && mb != nullptr) {
        audio_ref_detail::playAt(c, *mb);
    }
}

// clang-format off
class AudioRef_ActiveItemChange final : public AudioRef<AudioRef_ActiveItemChange> {};
class AudioRef_BookRead final : public AudioRef<AudioRef_BookRead> {};
class AudioRef_BowReload final : public AudioRef<AudioRef_BowReload> {};
class AudioRef_BowShoot final : public AudioRef<AudioRef_BowShoot> {};
class AudioRef_ConsumeDrink final : public AudioRef<AudioRef_ConsumeDrink> {};
class AudioRef_ConsumeFood final : public AudioRef<AudioRef_ConsumeFood> {};
class AudioRef_DirtHit final : public AudioRef<AudioRef_DirtHit> {};
class AudioRef_GlassHit final : public AudioRef<AudioRef_GlassHit> {};
class AudioRef_GroundHit final : public AudioRef<AudioRef_GroundHit> {};
class AudioRef_ItemDrop final : public AudioRef<AudioRef_ItemDrop> {};
class AudioRef_MeleeHitFlesh final : public AudioRef<AudioRef_MeleeHitFlesh> {};
class AudioRef_MeleeKillFlesh final : public AudioRef<AudioRef_MeleeKillFlesh> {};
class AudioRef_MetalHit final : public AudioRef<AudioRef_MetalHit> {};
class AudioRef_PickupSound final : public AudioRef<AudioRef_PickupSound> {};
class AudioRef_RockHit final : public AudioRef<AudioRef_RockHit> {};
class AudioRef_SwingMiss final : public AudioRef<AudioRef_SwingMiss> {};
class AudioRef_TrapClose final : public AudioRef<AudioRef_TrapClose> {};
class AudioRef_WaterSplash final : public AudioRef<AudioRef_WaterSplash> {};
class AudioRef_WoodHit final : public AudioRef<AudioRef_WoodHit> {};
// clang-format on

struct AudioRefs {
    /// The clip of the reference of that class name ("AudioRef_RockHit"); empty when the name is
    /// unknown, or the reference or its clip is missing.
    static std::string clipByClassName(std::string_view className);
};
