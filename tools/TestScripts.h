// Components of demonstration scenes: ball shooters, a keyboard-driven tracked vehicle, a keeper
// of the player's health and a maze whose visibility can be toggled.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <vector>

namespace engine {
class GameObject;
}

/// Left mouse button pressed: a small ball from the centre of the main camera's view.
class CamBallShoot : public engine::Component {
public:
    static constexpr float BALL_SCALE = 0.1f;
    static constexpr float FORCE = 500.0f;
    ~CamBallShoot() override;
    void Update() override;
};

/// B held, then released: a ball from the main camera towards the mouse pointer, pushed with
/// forceAmount per second that B was held.
class BallShoot : public engine::Component {
public:
    static constexpr float MIN_BALL_SCALE = 0.1f;
    static constexpr float MAX_BALL_SCALE = 0.6f;
    ~BallShoot() override;
    void Update() override;
    bool isDown() const { return bDown; }
    float getTimeDown() const { return timeDown; }

private:
    float forceAmount = 1000.0f;
    bool bDown = false;
    float timeDown = 0.0f; ///< [Units: s]
};

/// W S A D: drive, reverse and turn, spinning the wheels and scrolling the tracks' textures.
class SimpleControl : public engine::Component {
public:
    std::vector<engine::GameObject*> LeftWheels;
    std::vector<engine::GameObject*> RightWheels;
    engine::GameObject* LeftTrack = nullptr;  ///< [opt] with a renderer
    engine::GameObject* RightTrack = nullptr; ///< [opt] with a renderer
    float wheelsSpeed = 2.0f;                 ///< [Units: degrees per frame]
    float tracksSpeed = 2.0f;                 ///< [Units: texture offset per s]
    float forwardSpeed = 1.0f;                ///< [Units: world units per frame]
    float rotateSpeed = 1.0f;                 ///< [Units: degrees per frame]
    ~SimpleControl() override;
    void Update() override;

private:
    void drive(float leftWheels, float rightWheels, float leftTrack, float rightTrack);
};

/// Keeps the player at full health every frame, wherever it is placed.
class HealPlayerEveryFrame : public engine::Component {
public:
    ~HealPlayerEveryFrame() override;
    void Update() override;
};

/// A maze whose scene object can be shown and hidden.
class MyMaze : public engine::Component {
public:
    static inline engine::Ref<MyMaze> Singleton;
    ~MyMaze() override;
    void Awake() override;
    /// False without a maze; otherwise whether its object is active.
    static bool isVisible();
    /// Flips the maze object's active state; nothing without a maze.
    static void toggle();
};
