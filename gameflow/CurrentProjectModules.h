// The edition this build is: its name, its maps-list file and the scenes it ships.
#pragma once

#include <array>
#include <string_view>

enum class ProjectName : int {
    NotSet = 0,
    Tarnwick = 1,
    Holmgarde = 2,
    Brisolde = 3,
    Palisandre = 6,
    Sylvanox = 8,
};

struct CurrentProjectName {
    static inline ProjectName current = ProjectName::Brisolde;
    static constexpr std::string_view xmlName = "Brisolde.xml";
};

struct CurrentProjectModules {
    /// Every scene of the edition; only the "Module_Animal_" and "Module_Character_" entries are loaded by code.
    static constexpr std::array<std::string_view, 16> requiredModules = {
        "MainMenu",
        "GameBase",
        "BuildSystem",
        "Module_LoadingScreen",
        "Module_Birds",
        "Module_Weather_Default",
        "Module_Weather_Rain",
        "Module_Weather_Snowy",
        "Module_MessageBox",
        "Module_NewGameSimple",
        "Module_Extras",
        "Module_DebugLog",
        "Module_Character_Bogmaw",
        "Module_Animal_Tiger",
        "Module_Animal_Elephant",
        "Module_Download",
    };
};
