/*
 * Checks which differences AutopilotRun::compareAfterEntry accepts between a saved animals block
 * and one entered again. Each table row is serialized into two blocks by animals(), compared, and
 * judged by both the returned verdict and the logged error.
 */
#include "app/AutopilotRun.h"

#include "engine/core/Log.h"
#include "engine/io/BinaryWriter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Animal {
    int model;
    float x;
    float health = 100.0f;
};

/// An animals block: count, then per animal its model, health and transform.
SavedBlockBytes animals(const std::vector<Animal>& list)
{
    engine::BinaryWriter bw;
    bw.writeInt32(static_cast<std::int32_t>(list.size()));
    for (const Animal& a : list) {
        bw.writeInt32(a.model);
        bw.writeFloat(a.health);
        // Seven floats with a.x first, so cases move an animal along one axis only: 10 to 12 must
        // pass, 10 to 30 must fail.
        for (const float f : {a.x, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f}) {
            bw.writeFloat(f);
        }
    }
    return {"animals", bw.data()};
}

TEST(AutopilotRunCompare, EntryFramesMaySpawnMoveAndRemoveAnimalsWithinBounds)
{
    const Animal wolf{2005, 10.0f};
    const Animal deer{2002, 20.0f};
    // Differs from deer only in health, so the two removal cases turn on health alone.
    const Animal body{2002, 20.0f, 0.0f};
    std::vector<Animal> many(17, Animal{2004, 5.0f});
    struct Case {
        const char* what;
        std::vector<Animal> saved;
        std::vector<Animal> entered;
        bool bSame;
    };
    const Case cases[] = {
        {"a zone spawned one", {}, {wolf}, true},
        {"spawned after the saved ones", {wolf}, {{2005, 12.0f}, deer}, true},
        {"a body removed", {body, wolf}, {wolf}, true},
        {"a living animal is not removed", {deer, wolf}, {wolf}, false},
        {"walked too far", {wolf}, {{2005, 30.0f}}, false},
        {"more spawns than the frames make", {}, many, false},
    };
    for (const Case& c : cases) {
        // Created anew per case, so an error logged by one row cannot satisfy the next.
        engine::LogCapture log;
        EXPECT_EQ(AutopilotRun::compareAfterEntry({animals(c.saved)}, {animals(c.entered)}), c.bSame) << c.what;
        EXPECT_EQ(log.contains(engine::LogLevel::Error, "the animals block differs"), !c.bSame) << c.what;
    }
}

} // namespace
