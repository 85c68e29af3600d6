// A trigger volume that answers the player walking into it. The scripts' trigger component
// implements it; the player controller finds it on the volume it enters.
#pragma once

namespace engine {
class GameObject;
}

class PlayerTrigger {
public:
    /// The player controller's object entered the volume.
    virtual void callOnTriggerEnter(engine::GameObject* other) = 0;

protected:
    ~PlayerTrigger() = default;
};
