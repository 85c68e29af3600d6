/*
 * Counts what the player does in one heap record, Stats::Singleton, and moves it to and from the
 * save file. The event functions go through stats(), which makes the record on first use; the
 * getters go through readSafe and timeSafe, which leave a missing record missing. The save block
 * registered below calls writeStatsTo and readStatsFrom, whose field orders must match. The
 * StaticReset drops the record, and the next event, save or load makes a new one at zero.
 */
#include "common/Stats.h"

#include "common/SaveBlocks.h"
#include "common/SaveRecords.h"
#include "engine/core/Engine.h"
#include "engine/io/BinaryReader.h"
#include "engine/io/BinaryWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <string_view>

namespace {

// Don't keep the reference: the StaticReset below destroys the object it refers to.
Stats& stats()
{
    Stats::ensureAllocated();
    return *Stats::Singleton;
}

template <class Field>
int readSafe(Field Stats::*field)
{
    return Stats::Singleton ? static_cast<int>((*Stats::Singleton).*field) : 0;
}

// An empty text means there is no record; a record with no time in it gives "00 h, 00 m, 00 s".
std::string timeSafe(float Stats::*field)
{
    return Stats::Singleton ? Stats::formatTime((*Stats::Singleton).*field) : std::string();
}

} // namespace

void Stats::ensureAllocated()
{
    // An existing record is kept, since replacing it would lose the counts so far.
    if (!Singleton) {
        Singleton = std::make_unique<Stats>();
    }
}

void Stats::onItemCrafted()
{
    ++stats().craftedItems;
}
void Stats::onTreeCutDown()
{
    ++stats().cutDownTrees;
}
void Stats::onStoneMined()
{
    ++stats().minedStones;
}
void Stats::onThingBuild()
{
    ++stats().builds;
}
void Stats::onPegPlaced()
{
    ++stats().pegsPlaced;
}
void Stats::onPegsConnectedByRope()
{
    ++stats().pegsConnectedByRope;
}
void Stats::onFishCaughtByHand()
{
    ++stats().caughtByHandFishes;
}
void Stats::onFishCaughtByFishingRod()
{
    ++stats().fishedFishes;
}
void Stats::onBookRead()
{
    ++stats().booksRead;
}
void Stats::onItemEaten()
{
    ++stats().itemsEaten;
}
void Stats::onItemDrink()
{
    ++stats().itemsDrink;
}
void Stats::onGrassCut()
{
    ++stats().grassCuts;
}
void Stats::onAnimalKilled()
{
    ++stats().killedAnimals;
}
void Stats::onBirdKilled()
{
    ++stats().killedBirds;
}
void Stats::onWallBuild()
{
    ++stats().buildWalls;
}
void Stats::onGameNonPaused(float deltaTime)
{
    // The three times are separate sums: swimming does not add to activeGameTime here, nor diving
    // to swimmingTime.
    stats().activeGameTime += deltaTime;
}
void Stats::onSwimming(float deltaTime)
{
    stats().swimmingTime += deltaTime;
}
void Stats::onDiving(float deltaTime)
{
    stats().divingTime += deltaTime;
}

int Stats::getCraftedObjectsSafe()
{
    return readSafe(&Stats::craftedItems);
}
int Stats::getFishesCaught_ByFishingRod()
{
    return readSafe(&Stats::fishedFishes);
}
int Stats::getFishesCaught_ByHand()
{
    return readSafe(&Stats::caughtByHandFishes);
}
int Stats::getPegsPlaced()
{
    return readSafe(&Stats::pegsPlaced);
}
int Stats::getMinedStones()
{
    return readSafe(&Stats::minedStones);
}
int Stats::getBooksRead()
{
    return readSafe(&Stats::booksRead);
}
int Stats::getPegsConnectedByRope()
{
    return readSafe(&Stats::pegsConnectedByRope);
}
int Stats::getBuilds()
{
    return readSafe(&Stats::builds);
}
int Stats::getCutDownTrees()
{
    return readSafe(&Stats::cutDownTrees);
}
int Stats::getKilledAnimals()
{
    return readSafe(&Stats::killedAnimals);
}
int Stats::getGrassCuts()
{
    return readSafe(&Stats::grassCuts);
}
int Stats::getKilledBirds()
{
    return readSafe(&Stats::killedBirds);
}
std::string Stats::getTotalSwimmingTime_formated()
{
    return timeSafe(&Stats::swimmingTime);
}
std::string Stats::getTotalDivingTime_formated()
{
    return timeSafe(&Stats::divingTime);
}
std::string Stats::getTotalGameTime_formated()
{
    return timeSafe(&Stats::activeGameTime);
}

bool Stats::writeStatsTo(engine::BinaryWriter& bw)
{
    // With no record yet, stats() makes a zeroed one, so a save before the first event still gets
    // a full 72-byte block.
    stats().writeTo(bw);
    return false;
}

bool Stats::readStatsFrom(engine::BinaryReader& br)
{
    stats().readFrom(br);
    return false;
}

// The block order differs from the field order: activeGameTime before killedBirds, itemsEaten before itemsDrink.
void Stats::writeTo(engine::BinaryWriter& bw) const
{
    // The block carries no field names, so readFrom must follow this order exactly. Ints and
    // floats are both 4 bytes: a swapped pair would keep the length at 72, yet a float 1.0 read as
    // an int32 gives 1065353216.
    bw.writeInt32(craftedItems);
    bw.writeInt32(cutDownTrees);
    bw.writeFloat(swimmingTime);
    bw.writeFloat(divingTime);
    bw.writeInt32(buildWalls);
    bw.writeInt32(fishedFishes);
    bw.writeInt32(caughtByHandFishes);
    bw.writeInt32(killedAnimals);
    bw.writeFloat(activeGameTime);
    bw.writeInt32(killedBirds);
    bw.writeInt32(builds);
    bw.writeInt32(pegsPlaced);
    bw.writeInt32(pegsConnectedByRope);
    bw.writeInt32(booksRead);
    bw.writeInt32(itemsEaten);
    bw.writeInt32(itemsDrink);
    bw.writeInt32(grassCuts);
    bw.writeInt32(minedStones);
}

void Stats::readFrom(engine::BinaryReader& br)
{
    // Every statistic only grows from 0.
    const auto count = [&br](std::string_view name) {
        return SaveRecords::readCount(br, "statistics block: " + std::string(name));
    };
    const auto seconds = [&br](std::string_view name) {
        // The upper end is the largest finite float, so just the lower one can take effect: -2.0
        // becomes 0 with a warning, while NaN fails the reader before any clamping.
        return SaveRecords::readFiniteIn(br, 0.0f, std::numeric_limits<float>::max(),
                                         "statistics block: " + std::string(name));
    };
    // Loaded values overwrite the record in place and are not added to it. Nothing stops at a
    // failed read: the remaining fields are still assigned, so after a cut block the earlier
    // statistics are gone and the caller has to look at br.failed().
    craftedItems = count("craftedItems");
    cutDownTrees = count("cutDownTrees");
    swimmingTime = seconds("swimmingTime");
    divingTime = seconds("divingTime");
    buildWalls = count("buildWalls");
    fishedFishes = count("fishedFishes");
    caughtByHandFishes = count("caughtByHandFishes");
    killedAnimals = count("killedAnimals");
    activeGameTime = seconds("activeGameTime");
    killedBirds = count("killedBirds");
    builds = count("builds");
    pegsPlaced = count("pegsPlaced");
    pegsConnectedByRope = count("pegsConnectedByRope");
    booksRead = count("booksRead");
    itemsEaten = count("itemsEaten");
    itemsDrink = count("itemsDrink");
    grassCuts = count("grassCuts");
    minedStones = count("minedStones");
}

std::string Stats::formatTime(float seconds)
{
    constexpr std::int64_t MS_PER_SECOND = 1000;
    constexpr std::int64_t MS_PER_HOUR = 3600 * MS_PER_SECOND;
    constexpr std::int64_t MS_PER_DAY = 24 * MS_PER_HOUR;
    // The cap has to come before the conversion to an integer: 1.0e12 s is 1.0e15 ms, which fits
    // an int64, while the largest float would not.
    const double clean =
        std::isfinite(seconds) && seconds > 0.0f ? std::min(static_cast<double>(seconds), MAX_FORMATTED_SECONDS) : 0.0;
    // Rounding once, before the split, lets the carry reach the larger units: 59.9996 s becomes
    // 60000 ms and shows as 1 minute, not as 59 seconds.
    const std::int64_t ms = std::llround(clean * MS_PER_SECOND);
    // Each smaller part is what the next larger unit leaves over, divided by its own length:
    // 90061.5 s is 90061500 ms, giving 1 day, 1 hour, 1 minute and 1 second, with 500 ms dropped.
    const std::int64_t days = ms / MS_PER_DAY;
    const std::int64_t hours = (ms % MS_PER_DAY) / MS_PER_HOUR;
    const std::int64_t minutes = (ms % MS_PER_HOUR) / (60 * MS_PER_SECOND);
    const std::int64_t secs = (ms % (60 * MS_PER_SECOND)) / MS_PER_SECOND;
    char text[64];
    // Strictly above 23 hours: 82800 s shows "23 h, 00 m, 00 s" and 82801 s shows "00 d, 23 h, 00
    // m, 01 s". The hours are already taken modulo a day, so without the days 25 hours would read
    // as 1.
    if (static_cast<double>(ms) / MS_PER_HOUR > DAYS_SHOWN_AFTER_HOURS) {
        std::snprintf(text, sizeof text, "%02lld d, %02lld h, %02lld m, %02lld s", static_cast<long long>(days),
                      static_cast<long long>(hours), static_cast<long long>(minutes), static_cast<long long>(secs));
    } else {
        std::snprintf(text, sizeof text, "%02lld h, %02lld m, %02lld s", static_cast<long long>(hours),
                      static_cast<long long>(minutes), static_cast<long long>(secs));
    }
    return text;
}

namespace {

// The statistics reader reports no failure of its own.
const SaveBlockRegistration statisticsBlock{{
    .slot = SaveBlockSlot::Statistics,
    .name = "statistics",
    .write = [](engine::BinaryWriter& bw) { Stats::writeStatsTo(bw); },
    .read =
        [](engine::BinaryReader& br) {
            // The result is dropped because it is false in any case; a cut block shows in the
            // reader's own state.
            Stats::readStatsFrom(br);
            return false;
        },
}};

} // namespace

namespace {

// A new game starts with no statistics.
const engine::StaticReset staticReset{[] { Stats::Singleton.reset(); }};

} // namespace
