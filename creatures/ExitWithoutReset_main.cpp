// Ends the process with creatures alive and without Engine::reset, as an embedder or a harness may.
// The world is made before any game static, as in an embedder whose engine starts first, so the
// scene objects are destroyed only after the game's statics are; nothing may touch freed memory
// then (the address sanitizer build reports it). Run by ctest.
//
// This file includes no creature header: its statics must come first, before any of theirs.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/io/Resources.h"

#include <array>
#include <iostream>

namespace {

// This file is linked first, so the world outlives every static of the game.
const bool bWorldFirst = [] {
    engine::World::get();
    return true;
}();

constexpr std::array<const char*, 3> ANIMALS = {"templates/animals/Wolf", "templates/animals/Chicken",
                                                "templates/animals/PbSpider"};
constexpr int FRAMES = 10;
constexpr float FRAME = 0.02f; // [Units: s]

} // namespace

int main()
{
    for (const char* name : ANIMALS) {
        const engine::GameObject* animal = engine::Resources::loadTemplate(name);
        if (animal == nullptr) {
            std::cerr << "exit-without-reset: no template " << name << "\n";
            return 1;
        }
        engine::Object::instantiate(animal);
    }
    for (int i = 0; i < FRAMES; ++i) {
        engine::Engine::step(FRAME);
    }
    std::cout << "exit-without-reset: " << ANIMALS.size() << " creatures alive at exit\n";
    return 0;
}
