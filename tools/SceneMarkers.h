// Components that test scenes are made of: markers that remove objects from played or released
// builds, debug drawing and debug texts, and holders of references that scenes and assets fill.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class MeshFilter;
class Texture;
} // namespace engine

/// Destroys its object when it starts: the object exists only while editing.
class RemoveInGame : public engine::Component {
public:
    ~RemoveInGame() override;
    void Start() override;
};

/// Destroys its object when it starts in a release build; development builds keep it.
class RemoveInRelease : public engine::Component {
public:
    ~RemoveInRelease() override;
    void Start() override;
};

/// Destroys only itself when it starts; the object and its other components stay.
class RemoveOutsideEditor : public engine::Component {
public:
    ~RemoveOutsideEditor() override;
    void Start() override;
};

/// Draws a red wire sphere at the object in the scene view: the radius of its sphere collider
/// (unscaled), or DEFAULT_RADIUS without one.
class DebugGizmoSphereWireRed : public engine::Component {
public:
    static constexpr float DEFAULT_RADIUS = 0.25f; ///< [Units: world units]
    /// Segments of each of the sphere's three circles.
    static constexpr int CIRCLE_SEGMENTS = 16;

    ~DebugGizmoSphereWireRed() override;
    /// The scene view's drawing pass; overlay lines that last to the end of the frame.
    void drawGizmos() const;
    float gizmoRadius() const;
};

/// Texts shown on the direct children of the one DebugTexts object.
class DebugTexts : public engine::Component {
public:
    /// The instance that started last; none before.
    static inline engine::Ref<DebugTexts> Singleton;

    ~DebugTexts() override;
    void Start() override;
    void OnDestroy() override;
    /// Shows s on the text of child ti (0 .. child count - 1); nothing without a DebugTexts, for
    /// another index or for a child without a text.
    static void setDebugText(int ti, const std::string& s);
};

/// Holds fields of every kind for the custom-component tests; no behaviour.
class MyCustomEngineComponent : public engine::Component {
public:
    std::string myLabelName;
    engine::Vector3 myVec3Name;
    engine::GameObject* myGameObjectField = nullptr;
    engine::MeshFilter* myMeshFilterField = nullptr;
    ~MyCustomEngineComponent() override;
};

/// Holds a reference to a scene object; no behaviour.
class TestDummyGameObjectRef : public engine::Component {
public:
    engine::GameObject* refff = nullptr;
    ~TestDummyGameObjectRef() override;
};

/// Holds a texture; no behaviour.
class TestDummyTextureRef : public engine::Component {
public:
    std::shared_ptr<engine::Texture> texRef;
    ~TestDummyTextureRef() override;
};

/// Holds the outline points of a two-dimensional terrain; no behaviour.
class Simple2DTerrain : public engine::Component {
public:
    std::vector<engine::Vector3> nodes;
    ~Simple2DTerrain() override;
};
