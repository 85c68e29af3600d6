/*
 * Registers the sound reference classes for content and keeps a table from class name to clip
 * getter. Both happen in one step while REFS is initialised at program start, so a class listed
 * there is known to content and to clipByClassName alike. The out-of-line playAt keeps the audio
 * headers out of AudioRef.h.
 */
#include "world/AudioRef.h"

#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflect.h"

#include <algorithm>
#include <array>

namespace {

// The name is only a view, so it must refer to text that outlives the table; the literals in REFS
// do. The function pointer reads the clip when called, so a lookup follows the reference currently
// in the scene.
struct Entry {
    std::string_view name;
    std::string (*clip)();
};

// Registers the class for content and answers its entry of the name table.
template <class T>
Entry reflected(std::string_view name)
{
    engine::reflectComponent<T>(std::string(name)).template field<std::string>("clip", &T::clip);
    return {name, &T::getClipSafe};
}

// The size must equal the number of rows: a larger one would compile and leave entries with a null
// clip function at the end.
const std::array<Entry, 19> REFS{{
    reflected<AudioRef_ActiveItemChange>("AudioRef_ActiveItemChange"),
    reflected<AudioRef_BookRead>("AudioRef_BookRead"),
    reflected<AudioRef_BowReload>("AudioRef_BowReload"),
    reflected<AudioRef_BowShoot>("AudioRef_BowShoot"),
    reflected<AudioRef_ConsumeDrink>("AudioRef_ConsumeDrink"),
    reflected<AudioRef_ConsumeFood>("AudioRef_ConsumeFood"),
    reflected<AudioRef_DirtHit>("AudioRef_DirtHit"),
    reflected<AudioRef_GlassHit>("AudioRef_GlassHit"),
    reflected<AudioRef_GroundHit>("AudioRef_GroundHit"),
    reflected<AudioRef_ItemDrop>("AudioRef_ItemDrop"),
    reflected<AudioRef_MeleeHitFlesh>("AudioRef_MeleeHitFlesh"),
    reflected<AudioRef_MeleeKillFlesh>("AudioRef_MeleeKillFlesh"),
    reflected<AudioRef_MetalHit>("AudioRef_MetalHit"),
    reflected<AudioRef_PickupSound>("AudioRef_PickupSound"),
    reflected<AudioRef_RockHit>("AudioRef_RockHit"),
    reflected<AudioRef_SwingMiss>("AudioRef_SwingMiss"),
    reflected<AudioRef_TrapClose>("AudioRef_TrapClose"),
    reflected<AudioRef_WaterSplash>("AudioRef_WaterSplash"),
    reflected<AudioRef_WoodHit>("AudioRef_WoodHit"),
}};

} // namespace

void audio_ref_detail::playAt(const std::string& clip, const engine::Component& mb)
{
    engine::Audio::playClipAtPoint(clip, mb.transform().position());
}

std::string AudioRefs::clipByClassName(std::string_view className)
{
    // A linear search by exact, case-sensitive name, including the "AudioRef_" prefix.
    const auto it = std::find_if(REFS.begin(), REFS.end(), [className](const Entry& e) { return e.name == className; });
    return it != REFS.end() ? it->clip() : std::string();
}
