// A weak, generation-checked handle to an engine object.
// It reads as null once its object is destroyed, however the object went, so game code can
// keep handles across frames and ask "is it still there" with `ref == nullptr`.
#pragma once

#include "engine/core/Object.h"

#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace engine {

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    /// Null or already destroyed objects give an empty handle.
    Ref(T* object)
    {
        if (object != nullptr && !object->isDestroyed()) {
            slot = object->handleSlot();
            generation = object->handleGeneration();
            cached = object;
        }
    }
    /// Converts from a handle of a derived type.
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get()))
    {}

    /// The object, or null once it is destroyed.
    T* get() const
    {
        if (cached == nullptr || Object::resolveHandle(slot, generation) == nullptr) {
            return nullptr;
        }
        return cached;
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }

    void reset() { *this = Ref(); }

    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }
    /// Two handles are equal when they resolve to the same object (two dead ones are equal).
    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

private:
    T* cached = nullptr;
    std::uint32_t slot = 0;
    std::uint32_t generation = 0;
};

} // namespace engine
