/*
 * Checks name-based reflection with two components built for the purpose, Door and its base Hinge,
 * whose registrations run during static initialisation. The tests look up a type in TypeRegistry,
 * take a FieldInfo from it, move FieldValue objects into and out of live components, and compare
 * the result with the C++ members read directly. They also cover calling a method by name and
 * redirecting references when an object tree is copied. The fixture resets the engine after each
 * test, and the registrations have to outlive that reset because they are made once.
 */
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Button.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace engine;

namespace {

// The numeric values matter: the registration below lists the names in this order, so 2 is Locked
// both as a number and as text.
enum class DoorState { Closed, Open, Locked };

// Base with one registered field and one registered method. The opened counter stays out of the
// registration and is read directly, so the tests can count the calls that arrive by name.
class Hinge : public Component {
public:
    float stiffness = 1.0f;
    int opened = 0;
    void open() { ++opened; }
};

// Registered before its base below: the base's fields join in on the first lookup.
class Door : public Hinge {
public:
    bool bLocked = false;
    int code = 0;
    std::string label;
    DoorState state = DoorState::Closed;
    Vector3 axis;
    Quaternion turn = Quaternion::identity();
    Color tint;
    Ref<GameObject> handle;
    Transform* frame = nullptr;
    std::vector<Ref<GameObject>> panels;
    std::vector<float> stops;
    std::shared_ptr<Texture> picture;
    // Shared by every Door, so it is registered with staticField and checked as Door::doorCount
    // rather than through an instance.
    static inline int doorCount = 0;
    int secret = 0; // not registered: unreachable by name

    // Passes the clone map on with the concrete Door, so handle, frame and panels can be
    // redirected from their registrations instead of being listed again here.
    void remapReferences(const CloneMap& map) override { TypeRegistry::remapReferences(*this, map); }
};

// The name is given with :: but looked up as Game.Door. Initialisers in one file run in order of
// definition, so moving this below hingeReflection would lose the case of a base that is
// registered late.
const auto doorReflection = reflectComponent<Door>("Game::Door")
                                .base<Hinge>()
                                .field("bLocked", &Door::bLocked)
                                .field("code", &Door::code)
                                .field("label", &Door::label)
                                .field("state", &Door::state, {"Closed", "Open", "Locked"})
                                .field("axis", &Door::axis)
                                .field("turn", &Door::turn)
                                .field("tint", &Door::tint)
                                .field("handle", &Door::handle)
                                .field("frame", &Door::frame)
                                .field("panels", &Door::panels)
                                .field("stops", &Door::stops)
                                .field("picture", &Door::picture)
                                .staticField("doorCount", &Door::doorCount);
// Written with a dot where Door uses ::, so both spellings are exercised. Door gains stiffness and
// open from here through its base link.
const auto hingeReflection =
    reflectComponent<Hinge>("Game.Hinge").field("stiffness", &Hinge::stiffness).method("open", &Hinge::open);

class ReflectTest : public ::testing::Test {
protected:
    void TearDown() override { Engine::reset(); }
};

TEST_F(ReflectTest, NamesResolveQualifiedShortAndOnlyForEngineTypes)
{
    const TypeInfo* transform = TypeRegistry::find("engine.Transform");
    ASSERT_NE(transform, nullptr);
    // The same TypeInfo pointer must come back for the short, dotted and :: spellings; an equal
    // copy would fail the comparison.
    EXPECT_EQ(TypeRegistry::find("Transform"), transform);
    EXPECT_EQ(TypeRegistry::find("engine::Transform"), transform);
    EXPECT_EQ(transform->shortName(), "Transform");
    EXPECT_NE(TypeRegistry::find("Game.Door"), nullptr);
    EXPECT_EQ(TypeRegistry::find("Door"), nullptr); // a game type in a namespace needs it
    EXPECT_EQ(TypeRegistry::find("Nothing"), nullptr);
    EXPECT_EQ(TypeRegistry::of<Door>(), TypeRegistry::find("Game.Door"));
}

TEST_F(ReflectTest, EveryKindRoundTripsByName)
{
    GameObject* g = GameObject::create("door");
    GameObject* knob = GameObject::create("knob");
    Door* door = g->addComponent<Door>();
    const TypeInfo& type = *TypeRegistry::find("Game.Door");
    auto texture = std::make_shared<Texture2D>();
    struct Case {
        const char* field;
        FieldValue value;
    };
    // One entry for each kind of value. The enum travels as the integer 2, objects travel as
    // Object pointers, and panels includes a null element to show that a list may hold one.
    const std::vector<Case> cases = {
        {"stiffness", FieldValue(2.5f)},
        {"bLocked", FieldValue(true)},
        {"code", FieldValue(42)},
        {"label", FieldValue("front")},
        {"state", FieldValue(2)},
        {"axis", FieldValue(Vector3(0.0f, 1.0f, 0.0f))},
        {"turn", FieldValue(Quaternion(0.0f, 0.0f, 1.0f, 0.0f))},
        {"tint", FieldValue(Color(1.0f, 0.0f, 0.0f, 1.0f))},
        {"handle", FieldValue(static_cast<Object*>(knob))},
        {"frame", FieldValue(static_cast<Object*>(&knob->transform()))},
        {"panels", FieldValue(FieldValue::List{FieldValue(static_cast<Object*>(knob)),
                                               FieldValue(static_cast<Object*>(nullptr))})},
        {"stops", FieldValue(FieldValue::List{FieldValue(0.5f), FieldValue(1.0f)})},
        {"doorCount", FieldValue(3)},
    };
    for (const Case& c : cases) {
        const FieldInfo* f = type.findField(c.field);
        ASSERT_NE(f, nullptr) << c.field;
        // The value read back must equal the one written, so a getter has to return the same kind
        // that its setter accepts; state must come back as the integer 2, not as text.
        EXPECT_TRUE(f->set(door, c.value)) << c.field;
        EXPECT_EQ(f->get(door), c.value) << c.field;
    }
    // The stiffness field belongs to Hinge but was found through Door's type and written through a
    // Door pointer, so this also checks that the inherited access hits the right member.
    EXPECT_EQ(door->stiffness, 2.5f);
    EXPECT_EQ(door->state, DoorState::Locked);
    EXPECT_EQ(type.findField("state")->textOf(type.findField("state")->get(door)), "Locked");
    EXPECT_EQ(door->handle.get(), knob);
    EXPECT_EQ(Door::doorCount, 3);
    // A Texture2D goes into a Texture field through the registered base.
    EXPECT_TRUE(type.findField("picture")->set(door, FieldValue(AssetRef{texture, typeid(Texture2D)})));
    EXPECT_EQ(door->picture, texture);
}

TEST_F(ReflectTest, WrongKindsAndUnregisteredNamesChangeNothing)
{
    GameObject* g = GameObject::create("door");
    GameObject* bare = GameObject::create("bare");
    Door* door = g->addComponent<Door>();
    auto* button = g->addComponent<Button>();
    const TypeInfo& type = *TypeRegistry::find("Game.Door");
    // Text is not parsed into a number, even when it reads as one, and a number is not turned into
    // text on the next line.
    EXPECT_FALSE(type.findField("code")->set(door, FieldValue("7")));
    EXPECT_FALSE(type.findField("label")->set(door, FieldValue(7)));
    // One element of the wrong kind is enough for the whole list to be refused.
    EXPECT_FALSE(type.findField("stops")->set(door, FieldValue(FieldValue::List{FieldValue("x")})));
    EXPECT_FALSE(
        type.findField("picture")->set(door, FieldValue(AssetRef{std::make_shared<Material>(), typeid(Material)})));
    // A component reference to an object that lacks the component is refused, not set to null.
    const FieldInfo* target = TypeRegistry::find("Button")->findField("targetGraphic");
    ASSERT_NE(target, nullptr);
    EXPECT_FALSE(target->set(button, FieldValue(static_cast<Object*>(bare))));
    // The object is null here, so the refusal has to come before any access to it.
    EXPECT_FALSE(TypeRegistry::find("CharacterController")->findField("isGrounded")->set(nullptr, FieldValue(true)));
    EXPECT_EQ(door->code, 0);
    EXPECT_EQ(door->label, "");
    EXPECT_EQ(door->picture, nullptr);
    EXPECT_EQ(type.findField("secret"), nullptr);
    // The method exists on Door, but without a registration it cannot be found by name.
    EXPECT_EQ(type.findMethod("remapReferences"), nullptr);
}

TEST_F(ReflectTest, SendMessageReachesRegisteredMethodsOnly)
{
    GameObject* parent = GameObject::create("parent");
    GameObject* child = GameObject::create("child", &parent->transform());
    Door* a = child->addComponent<Door>();
    Hinge* b = child->addComponent<Hinge>();
    Hinge* up = parent->addComponent<Hinge>();
    // Door answers through the method inherited from Hinge and the separate Hinge answers itself,
    // which makes 2. The parent's Hinge is not counted.
    EXPECT_EQ(TypeRegistry::sendMessage(*child, "open"), 2);
    EXPECT_EQ(a->opened, 1);
    EXPECT_EQ(b->opened, 1);
    // The two receivers on the child plus the one on the parent give 3, so the search includes the
    // starting object.
    EXPECT_EQ(TypeRegistry::sendMessageUpwards(*child, "open"), 3);
    EXPECT_EQ(up->opened, 1);

    // Created only now, so the capture covers just the call that finds no receiver.
    LogCapture capture;
    EXPECT_EQ(TypeRegistry::sendMessage(*child, "close"), 0);
    EXPECT_TRUE(capture.contains(LogLevel::Error, "TypeRegistry::sendMessage: 'close' has no receiver on 'child'"));
}

TEST_F(ReflectTest, ReflectedReferencesFollowTheCopy)
{
    GameObject* root = GameObject::create("root");
    GameObject* knob = GameObject::create("knob", &root->transform());
    GameObject* outside = GameObject::create("outside");
    Door* door = root->addComponent<Door>();
    door->handle = knob;
    door->frame = &knob->transform();
    // One panel lies inside the copied tree and one outside, so a single list needs both
    // treatments.
    door->panels = {Ref<GameObject>(knob), Ref<GameObject>(outside)};

    GameObject* copy = Object::instantiate(root);
    Door* copied = copy->getComponent<Door>();
    // The null check keeps a failed lookup from being dereferenced; the assertion below then ends
    // the test cleanly.
    GameObject* copiedKnob =
        copy->transform().find("knob") != nullptr ? &copy->transform().find("knob")->gameObject() : nullptr;
    ASSERT_NE(copiedKnob, nullptr);
    EXPECT_EQ(copied->handle.get(), copiedKnob);
    EXPECT_EQ(copied->frame, &copiedKnob->transform());
    ASSERT_EQ(copied->panels.size(), 2u);
    EXPECT_EQ(copied->panels[0].get(), copiedKnob);
    EXPECT_EQ(copied->panels[1].get(), outside); // outside the copied tree: kept
    // Redirecting the copy must leave the source door pointing at its own knob.
    EXPECT_EQ(door->handle.get(), knob);
}

TEST_F(ReflectTest, EngineComponentsExposeInheritedFields)
{
    GameObject* g = GameObject::create("lamp");
    auto* renderer = g->addComponent<MeshRenderer>();
    const TypeInfo& type = *TypeRegistry::typeOf(*renderer);
    EXPECT_EQ(type.name, "engine.MeshRenderer");
    auto material = std::make_shared<Material>();
    const FieldInfo* shared = type.findField("sharedMaterials");
    ASSERT_NE(shared, nullptr);
    // A list with one asset reference replaces the materials, and the single-material getter then
    // returns that entry.
    EXPECT_TRUE(shared->set(renderer, FieldValue(FieldValue::List{FieldValue(AssetRef{material, typeid(Material)})})));
    EXPECT_EQ(renderer->sharedMaterial(), material);
    EXPECT_TRUE(type.findField("enabled")->set(renderer, FieldValue(false)));
    EXPECT_FALSE(renderer->isEnabled());

    const TypeInfo& transform = *TypeRegistry::find("Transform");
    EXPECT_TRUE(transform.findField("localPosition")->set(&g->transform(), FieldValue(Vector3(1.0f, 2.0f, 3.0f))));
    EXPECT_EQ(g->transform().localPosition(), Vector3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(transform.add, nullptr); // every object has one already
    EXPECT_FALSE(transform.bBehaviour);
    // MeshRenderer has an enabled field, as used above, yet is not a behaviour, so bBehaviour must
    // not be read as "can be switched off".
    EXPECT_FALSE(type.bBehaviour);
    EXPECT_TRUE(TypeRegistry::find("Button")->bBehaviour);
    EXPECT_TRUE(TypeRegistry::find("Game.Door")->bBehaviour);
}

} // namespace
