/*
 * Runs one building piece: its names for content files and players, its obstacle in the navigation
 * mesh, its damage and cracks, its place on the grid and its navigation nodes. The name tables are
 * indexed by enum value and feed both the reflected fields and the choice of material. Health
 * changes made through the methods end in onHealthChanged, which adds, updates or removes the
 * crack overlay. Placement runs from the stored cell and rotation to the transform, and the
 * stairs' nodes then take their offsets from that transform, so updateRealPosition has to come
 * before ensureHasNavPoint.
 */
#include "world/Buildable.h"

#include "common/Notifications.h"
#include "common/TransformDeepChildExtension.h"
#include "creatures/AIObject.h"
#include "creatures/NavGroup.h"
#include "creatures/NavPoint.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/MadeAtRunTime.h"
#include "engine/reflect/Reflect.h"
#include "world/BuildSystem.h"
#include "world/MeshFXHelper.h"
#include "world/UniversalCrack.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>

namespace {

// Indexed by the enum value, so the order must follow BuildableVisuals: entry 19 is
// Wall_WoodTrunks. The strings also matter beyond display, because determineBuildableMatter
// searches them for material words.
constexpr std::array<std::string_view, BuildableNames::VISUALS_COUNT> VISUALS_NAMES{
    "Floor_Test",
    "Wall_Test",
    "Pillar_Test",
    "Stairs2x1_Test",
    "Ramp2x1_Test",
    "Fence_Test",
    "DoorSingle_Test",
    "WindowSingle_Test",
    "Floor_Stone",
    "Floor_Wooden",
    "Wall_Wooden",
    "Wall_Brick",
    "Pillar_Wooden",
    "Pillar_Concrete",
    "Pillar_Metal",
    "Stairs2x1_Wooden",
    "Ramp2x1_Wooden",
    "Fence_Wooden",
    "Fence_Brick",
    "Wall_WoodTrunks",
    "Foundation_Test",
    "Foundation_WoodTrunks",
    "Floor_WoodTrunks",
    "WindowSingle_WoodTrunks",
    "Stairs2x1_WoodenTrunks",
    "Ladder_Test",
    "Ladder_WoodenTrunks",
    "None",
    "WindowSingleWide_WoodTrunks",
    "Floor_Bones",
    "WindowSingle_Wooden",
    "Door_Wide_WoodTrunks",
    "Door_Wide_WoodTrunks_MoverUpDown",
};

// Empty where the skin shows its enum name.
constexpr std::array<std::string_view, BuildableNames::VISUALS_COUNT> DISPLAY_NAMES{
    "",
    "",
    "",
    "Test Stairs",
    "Test Ramp",
    "Test Fence",
    "",
    "",
    "Stone Floor",
    "Planks Floor",
    "Planks Wall",
    "Brick Wall",
    "Wooden Pillar",
    "Concrete Pillar",
    "Metal Pillar",
    "Planks Stairs",
    "Wooden Ramp",
    "Wooden Fence",
    "Brick Fence",
    "Trunks Wall",
    "",
    "Trunk Foundation",
    "Trunks Floor",
    "Trunks Window",
    "Trunks Stairs",
    "",
    "Trunks Ladder",
    "",
    "Wide Trunks Window",
    "Bones Floor",
    "",
    "",
    "",
};

// Indexed by BuildableType, in the order of its values.
constexpr std::array<std::string_view, BuildableNames::TYPE_COUNT> TYPE_NAMES{
    "Wall", "Floor", "Pillar", "Stairs2x1", "Fence", "Ladder", "AnyType",
};
// One entry shorter than TYPE_NAMES because AnyType has no plural; getDisplayGroup handles that
// value apart.
constexpr std::array<std::string_view, BuildableNames::TYPE_COUNT - 1> GROUP_NAMES{
    "Walls", "Floors", "Pillars", "Stairs", "Fences", "Ladders",
};

constexpr std::string_view UNKNOWN_NAME = "Unknown";

// Accepts null and objects without an AIObject; both count as not the local player.
bool isLocalPlayer(const engine::GameObject* go)
{
    const AIObject* ai = go != nullptr ? go->getComponent<AIObject>() : nullptr;
    return ai != nullptr && ai->bIsLocalPlayer;
}

std::string lowerCase(std::string_view s)
{
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // a plain char can hold.
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

// Content names the cost as two lists of the same length: item kind names and counts.
std::vector<std::string> ingredientItems(const Buildable& b)
{
    std::vector<std::string> out;
    for (const BuildableIngredient& i : b.ingredients) {
        out.emplace_back(ItemTypeNames::nameOf(i.itemType));
    }
    return out;
}

// Works with setIngredientCounts on the same vector, matched by index. Each setter resizes it and
// leaves the other's half of the surviving entries alone, so they may run in either order, and the
// last one to run decides the length.
void setIngredientItems(Buildable& b, const std::vector<std::string>& names)
{
    b.ingredients.resize(names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        const std::optional<ItemType> t = ItemTypeNames::fromName(names[i]);
        if (!t) {
            engine::Log::warning("Buildable: unknown ingredient item kind '" + names[i] + "'");
        }
        // An unknown name keeps its slot as None, so the names after it still line up with their
        // counts.
        b.ingredients[i].itemType = t.value_or(ItemType::None);
    }
}

std::vector<int> ingredientCounts(const Buildable& b)
{
    std::vector<int> out;
    for (const BuildableIngredient& i : b.ingredients) {
        out.push_back(i.itemCount);
    }
    return out;
}

void setIngredientCounts(Buildable& b, const std::vector<int>& counts)
{
    b.ingredients.resize(counts.size());
    for (std::size_t i = 0; i < counts.size(); ++i) {
        b.ingredients[i].itemCount = counts[i];
    }
}

// Registered during static initialization. The name tables are constexpr and therefore ready
// before this initializer calls typeNames and visualsNames. The cost goes through the two list
// properties instead of a plain field.
const auto buildableType = engine::reflectComponent<Buildable>("Buildable")
                               .field("x", &Buildable::x)
                               .field("y", &Buildable::y)
                               .field("z", &Buildable::z)
                               .field("rot", &Buildable::rot)
                               .field("type", &Buildable::type, BuildableNames::typeNames())
                               .field("subType", &Buildable::subType, BuildableNames::visualsNames())
                               .field("startHealth", &Buildable::startHealth)
                               .field("health", &Buildable::health)
                               .property("ingredientItems", &ingredientItems, &setIngredientItems)
                               .property("ingredientCounts", &ingredientCounts, &setIngredientCounts);

} // namespace

std::string_view BuildableNames::nameOf(BuildableVisuals v)
{
    // The range check comes first because at() throws on an index outside the table.
    return isKnown(v) ? VISUALS_NAMES.at(static_cast<std::size_t>(v)) : UNKNOWN_NAME;
}

std::string_view BuildableNames::nameOf(BuildableType t)
{
    const int i = static_cast<int>(t);
    return i >= 0 && i < TYPE_COUNT ? TYPE_NAMES.at(static_cast<std::size_t>(i)) : UNKNOWN_NAME;
}

std::string BuildableNames::getDisplaySub(BuildableVisuals v)
{
    // A value outside the enumeration is shown as its number, so 40 gives "40".
    if (!isKnown(v)) {
        return std::to_string(static_cast<int>(v));
    }
    // An empty entry falls back to the enum name: value 9 gives "Planks Floor", value 30 gives
    // "WindowSingle_Wooden".
    const std::string_view shown = DISPLAY_NAMES.at(static_cast<std::size_t>(v));
    return std::string(shown.empty() ? nameOf(v) : shown);
}

std::string BuildableNames::getDisplayGroup(BuildableType t)
{
    // Values 0 to 5 take the plural from GROUP_NAMES, 6 gives "AnyType", and anything else its
    // number, such as "9".
    const int i = static_cast<int>(t);
    if (i >= 0 && i < static_cast<int>(GROUP_NAMES.size())) {
        return std::string(GROUP_NAMES.at(static_cast<std::size_t>(i)));
    }
    return i == static_cast<int>(BuildableType::AnyType) ? std::string(nameOf(t)) : std::to_string(i);
}

bool BuildableNames::isDebugBuildingType(BuildableVisuals v)
{
    // The first eight values, 0 to 7, are one run of test skins; the two later ones, 20 and 25,
    // have to be named singly. A new test skin outside the run needs its own test here.
    const int i = static_cast<int>(v);
    return (i >= 0 && i <= static_cast<int>(BuildableVisuals::WindowSingle_Test)) ||
           v == BuildableVisuals::Foundation_Test || v == BuildableVisuals::Ladder_Test;
}

std::vector<std::string> BuildableNames::visualsNames()
{
    // List position equals enum value, which is what ties a name in content to its enumerator.
    return {VISUALS_NAMES.begin(), VISUALS_NAMES.end()};
}

std::vector<std::string> BuildableNames::typeNames()
{
    return {TYPE_NAMES.begin(), TYPE_NAMES.end()};
}

int normalizeBuildRot(int rot)
{
    constexpr int FULL_TURN = 360;
    // The first remainder lies between -359 and 359, adding a full turn makes it positive, and the
    // second remainder folds it back: -90 becomes 270, 450 becomes 90, -360 becomes 0. Taking the
    // remainder before adding also keeps large angles from overflowing.
    return ((rot % FULL_TURN) + FULL_TURN) % FULL_TURN;
}

void Buildable::Awake()
{
    // Doors are told by skin, since BuildableType has no door category. They get no obstacle here,
    // so they cut nothing out of the navigation mesh.
    const bool bDoor = subType == BuildableVisuals::DoorSingle_Test ||
                       subType == BuildableVisuals::Door_Wide_WoodTrunks ||
                       subType == BuildableVisuals::Door_Wide_WoodTrunks_MoverUpDown;
    // An obstacle already on the object is kept with its own settings.
    if (!bDoor && gameObject().getComponent<engine::NavMeshObstacle>() == nullptr) {
        auto* obstacle = engine::addComponentBy<Buildable, engine::NavMeshObstacle>(gameObject());
        obstacle->shape = engine::NavMeshObstacleShape::Box;
        const bool bWall = type == BuildableType::Wall || type == BuildableType::Fence;
        // The wall box is centred 1 m up and 2 m high, so it spans heights 0 to 2; the other box
        // spans 1.5 to 2.5.
        obstacle->center = bWall ? WALL_OBSTACLE_CENTER : OBSTACLE_CENTER;
        obstacle->size = bWall ? WALL_OBSTACLE_SIZE : OBSTACLE_SIZE;
        obstacle->carving = true;
    }
    // May stay null; getCenter then searches again.
    col = engine::Ref<engine::Collider>(gameObject().getComponent<engine::Collider>());
}

void Buildable::OnDestroy()
{
    // applyDamage only destroys the game object; the build system is told of the loss from here.
    BuildSystem::onBuildableDestroyed(this);
}

void Buildable::applyDamage(DamageType damageType, int dmg, engine::GameObject* inflictor, ItemType item)
{
    (void)damageType;
    (void)item;
    health -= static_cast<float>(dmg);
    // Runs before the test for destruction, so the overlay is brought up to date on the final hit
    // as well.
    onHealthChanged();
    const bool bByPlayer = isLocalPlayer(inflictor);
    if (health <= 0.0f) {
        constexpr int DEBRIS_REPEATS = 2;
        // Only wooden pieces throw debris, and it is spawned while the object is still there to
        // spawn it for.
        if (determineBuildableMatter() == PhysicsMatter::Wood) {
            AssetRef_WoodDebrisEmitter::spawnFXDebrisFor(&gameObject(), DEBRIS_REPEATS);
        }
        Notifications::AddNotification(bByPlayer ? std::string("You have destroyed buildable object.")
                                                 : "Construction has been destroyed by " + getUIName(inflictor) + "!",
                                       Notifications::COLOR_RED, engine::FontStyle::Bold, true);
        engine::Object::destroy(&gameObject());
        // Leaving here keeps the "under attack" warning from following the destruction message.
        return;
    }
    Notifications::AddNotification(
        bByPlayer ? std::string("You are damaging buildable object. Take care! Do you want to destroy it?")
                  : "Construction is under attack by " + getUIName(inflictor) + "!",
        Notifications::COLOR_YELLOW, engine::FontStyle::Bold, true);
}

std::string Buildable::getUIName(engine::GameObject* go)
{
    if (go == nullptr) {
        return "Unknown forces";
    }
    AITargetBase* target = go->getComponent<AITargetBase>();
    return target != nullptr ? target->getUIName() : std::string();
}

engine::Vector3 Buildable::getCenter() const
{
    // The cached collider is empty until Awake has run, so a miss falls back to a fresh lookup.
    // That result is not stored, as the method is const.
    const engine::Collider* c = col.get();
    if (c == nullptr) {
        c = gameObject().getComponent<engine::Collider>();
    }
    return c != nullptr ? c->bounds().center : transform().position();
}

PhysicsMatter Buildable::determineBuildableMatter() const
{
    using V = BuildableVisuals;
    // Listed skins are decided directly; the rest go by their enum name. Floor_WoodTrunks is not
    // listed but contains "wood" and gives Wood, while Wall_Brick and Floor_Bones match nothing
    // and give Default.
    switch (subType) {
    case V::Floor_Stone:
        return PhysicsMatter::Stone;
    case V::Floor_Wooden:
    case V::Wall_Wooden:
    case V::Pillar_Wooden:
    case V::Stairs2x1_Wooden:
    case V::Ramp2x1_Wooden:
    case V::Fence_Wooden:
    case V::Wall_WoodTrunks:
    case V::Stairs2x1_WoodenTrunks:
    case V::Ladder_WoodenTrunks:
    case V::WindowSingleWide_WoodTrunks:
        return PhysicsMatter::Wood;
    default:
        break;
    }
    // Lowered first because the enum names write the word as "Wood".
    const std::string name = lowerCase(BuildableNames::nameOf(subType));
    if (name.find("wood") != std::string::npos) {
        return PhysicsMatter::Wood;
    }
    return name.find("rock") != std::string::npos ? PhysicsMatter::Stone : PhysicsMatter::Default;
}

void Buildable::onHealthChanged()
{
    const float f = getHealthFrac();
    // With 200 full health, 1 damage leaves 0.995 and no cracks, while 2 damage leaves 0.99, which
    // is not above the limit, so cracks appear.
    if (f > CRACK_HIDE_FRAC) {
        if (UniversalCrack* c = crack.get()) {
            // The overlay child is searched for by the object's current name plus the suffix, so a
            // piece should keep its name while it is cracked.
            const std::string overlayName = gameObject().name() + UniversalCracksMaker::CRACK_SUFFIX;
            if (engine::Transform* overlay = TransformDeepChildExtension::FindDeepChild(&transform(), overlayName)) {
                engine::Object::destroy(&overlay->gameObject());
            }
            engine::Object::destroy(c);
            // Cleared so that the next damage finds no crack and sets up a new one.
            crack = {};
        }
        return;
    }
    // Set up once and then reused; later hits only change its alpha.
    if (crack.get() == nullptr) {
        crack = engine::Ref<UniversalCrack>(UniversalCracksMaker::setupObjectSafe(&gameObject()));
    }
    if (UniversalCrack* c = crack.get()) {
        c->updateAlphaVal_Frac(f);
    }
}

void Buildable::fullHealBuildabale()
{
    // Health is set first because onHealthChanged reads it; at a full share it removes any cracks.
    health = startHealth;
    onHealthChanged();
}

void Buildable::setIntegerPos(const engine::Vector3& v)
{
    // The cast cuts toward zero and does not floor: 2.9 becomes 2 and -1.5 becomes -1. Only the
    // cell fields change; the object moves when updateRealPosition runs.
    x = static_cast<std::int32_t>(v.x);
    y = static_cast<std::int32_t>(v.y);
    z = static_cast<std::int32_t>(v.z);
}

// Turns a cell into a world position by adding a shift that depends on type and rotation; height
// is never shifted. A wall in cell (3, 2, 5) stands at (3, 2, 5) for rotation 0 or 180 and at
// (3.5, 2, 5.5) for 90 or 270. A floor there is at (3, 2, 5.5) whatever its rotation, and a ladder
// takes that same half step only when turned by 90 or 270.
engine::Vector3 Buildable::worldPositionOf(BuildableType t, int x, int y, int z, int r)
{
    constexpr float HALF = 0.5f;
    constexpr int HALF_TURN = 180;
    // The remainder keeps the dividend's sign, so -90 shifts as 90 and 270 do.
    const bool bAlongX = r % HALF_TURN == 0;
    engine::Vector3 shift;
    switch (t) {
    case BuildableType::Wall:
    case BuildableType::Fence:
        shift = bAlongX ? engine::Vector3{} : engine::Vector3{HALF, 0.0f, HALF};
        break;
    case BuildableType::Floor:
    case BuildableType::Pillar:
    case BuildableType::Stairs2x1:
        shift = {0.0f, 0.0f, HALF};
        break;
    case BuildableType::Ladder:
        shift = bAlongX ? engine::Vector3{} : engine::Vector3{0.0f, 0.0f, HALF};
        break;
    default:
        break;
    }
    return engine::Vector3{static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)} + shift;
}

void Buildable::updateRealPosition()
{
    // The stored rotation needs no normalizing here, as -90 and 270 are the same turn.
    transform().setRotation(engine::Quaternion::euler(engine::Vector3{0.0f, static_cast<float>(rot), 0.0f}));
    transform().setPosition(worldPositionOf(type, x, y, z, rot));
}

void Buildable::ensureHasNavPoint()
{
    // Only floors and stairs carry nodes; other types leave both references null.
    if (!shouldHaveNavPoint()) {
        return;
    }
    // Existing nodes are kept, so repeated calls add nothing.
    if (navPoint.get() == nullptr) {
        navPoint = engine::Ref<NavPoint>(gameObject().addComponent<NavPoint>());
    }
    // Stairs get a second node at the top. The offsets are worked out once from the current
    // forward direction and are not renewed while the upper node exists, so the piece must already
    // have its final rotation.
    if (isStairs() && navPointUpper.get() == nullptr) {
        const engine::Vector3 forward = transform().forward();
        const engine::Vector3 up = engine::Vector3::up();
        NavPoint* upper = gameObject().addComponent<NavPoint>();
        // With forward (0, 0, 1) the top node sits at (0, 2.1, -1.5) and the bottom one at (0,
        // 0.5, 0.5): stairs climb against their forward direction.
        upper->offset = forward * -STAIRS_TOP_BACK + up * STAIRS_TOP_UP;
        navPointUpper = engine::Ref<NavPoint>(upper);
        navPoint->offset = forward * STAIRS_BOTTOM_FORWARD + up * STAIRS_BOTTOM_UP;
        // The link is registered on the bottom node and points to the top one.
        navPoint->registerLinkTo(upper);
    }
}

void Buildable::determineIsNavmeshTransitionable()
{
    // Floors have no upper node and other pieces may have none at all, hence the null test.
    for (NavPoint* p : {navPoint.get(), navPointUpper.get()}) {
        if (p != nullptr) {
            p->determineIsNavmeshTransitionable();
        }
    }
}

void Buildable::linkToGroup()
{
    // Does nothing until ensureHasNavPoint has created the nodes.
    for (NavPoint* p : {navPoint.get(), navPointUpper.get()}) {
        if (p != nullptr) {
            NavGroup::linkPoint(p);
        }
    }
}
