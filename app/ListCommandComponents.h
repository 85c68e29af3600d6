// "list components": every registered component type and where the shipped game reaches it: the
// content files that place it (a scene or template holding it, and those that place such a
// template), the types whose code adds it at run time, the editor or an offline tool, or nothing
// but tests.
#pragma once

#include "engine/reflect/TypeInfo.h"

#include <string>
#include <vector>

struct ComponentReach {
    /// The registered name ("engine.MeshRenderer", "LifeBar").
    std::string type;
    /// Content files (paths below content/ without ".json", scenes first) that hold the type or
    /// place a template that does, directly or through other templates.
    std::vector<std::string> files;
    /// Registered names of the types whose code adds it at run time.
    std::vector<std::string> makers;
    /// Reached types that take this one as their base, when it is reached no other way.
    std::vector<std::string> derived;
    engine::TypeUse use = engine::TypeUse::Game;
    /// The transform: every object holds one, and no file or code adds it.
    bool bEveryObject = false;

    /// Reached by nothing but tests.
    bool isTestsOnly() const;
    /// The text after the type's name: "scenes/GameBase, templates/ui/Bar", "made at run time by
    /// GameStarter", "editor", "tests only"...
    std::string where() const;
};

/// Every registered component type, sorted by name, with what reaches it. Reads the content folder's
/// scene and template files; a file that does not parse is logged and left out.
std::vector<ComponentReach> componentReach();

/// Prints one line per type, "<type>  <where>"; returns 0.
int listComponents();
