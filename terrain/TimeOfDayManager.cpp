/*
 * Publishes the active sky through Singleton, can hold its hour fixed, and carries that hour
 * through the save file. The save functions are static and go through Singleton, so they work with
 * or without a sky.
 */
#include "terrain/TimeOfDayManager.h"

#include "common/SaveBlocks.h"
#include "common/SaveRecords.h"
#include "common/Settings.h"
#include "engine/io/BinaryReader.h"
#include "engine/io/BinaryWriter.h"
#include "engine/reflect/Reflect.h"

void TimeOfDayManager::Awake()
{
    Singleton = this;
}

void TimeOfDayManager::OnDestroy()
{
    engine::TimeOfDay::OnDestroy();
    // Another sky may have taken over Singleton since; only the current holder may clear it.
    if (Singleton.get() == this) {
        Singleton = {};
    }
}

void TimeOfDayManager::beforeHourUpdate()
{
    // The hour is set back before every update, so the frame's own advance cannot build up.
    if (Settings::cached_dayNightCycle == DAY_NIGHT_FIXED_CHOICE) {
        timeline = FIXED_HOUR;
    }
}

void TimeOfDayManager::WriteTimeOfDayTo(engine::BinaryWriter& bw)
{
    const TimeOfDayManager* sky = Singleton.get();
    bw.writeFloat(sky != nullptr ? sky->timeline : 0.0f);
}

void TimeOfDayManager::ReadTimeOfDayFrom(engine::BinaryReader& br)
{
    // The value is read before the sky is looked up, so the stream moves past it even when it is
    // dropped. A failed read leaves the hour unchanged.
    const float hour = SaveRecords::readFinite(br, "time-of-day block: hour");
    if (br.failed()) {
        return;
    }
    if (TimeOfDayManager* sky = Singleton.get()) {
        sky->timeline = hour;
    }
}

namespace {

const SaveBlockRegistration timeOfDayBlock{{
    .slot = SaveBlockSlot::TimeOfDay,
    .name = "time-of-day",
    .write = &TimeOfDayManager::WriteTimeOfDayTo,
    .read =
        [](engine::BinaryReader& br) {
            TimeOfDayManager::ReadTimeOfDayFrom(br);
            return false;
        },
}};

} // namespace

namespace {

const auto timeOfDayManagerType =
    engine::reflectComponent<TimeOfDayManager>("TimeOfDayManager").base<engine::TimeOfDay>();

} // namespace
