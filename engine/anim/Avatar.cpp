/*
 * Translates between human bones, their fixed names and a skeleton's transform names. The enum
 * value is the index into the name table, and boneNameFor goes through that table to search the
 * avatar's entries by human name.
 */
#include "engine/anim/Avatar.h"

namespace engine {

const std::array<std::string_view, HUMAN_BONE_COUNT>& humanBoneNames()
{
    // Must keep the order of HumanBodyBones, since both lookups convert between index and enum by
    // a cast.
    static constexpr std::array<std::string_view, HUMAN_BONE_COUNT> NAMES = {
        "Hips",         "LeftUpperLeg",  "RightUpperLeg", "LeftLowerLeg", "RightLowerLeg",
        "LeftFoot",     "RightFoot",     "Spine",         "Chest",        "Neck",
        "Head",         "LeftShoulder",  "RightShoulder", "LeftUpperArm", "RightUpperArm",
        "LeftLowerArm", "RightLowerArm", "LeftHand",      "RightHand",    "LeftToes",
        "RightToes",    "LeftEye",       "RightEye",      "Jaw",          "UpperChest"};
    return NAMES;
}

std::optional<HumanBodyBones> humanBoneByName(std::string_view name)
{
    const auto& names = humanBoneNames();
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i] == name) {
            return static_cast<HumanBodyBones>(i);
        }
    }
    return std::nullopt;
}

// The first matching entry wins. The view points into that entry's string, so it is valid only
// while the entry is unchanged.
std::string_view Avatar::boneNameFor(HumanBodyBones bone) const
{
    if (static_cast<std::size_t>(bone) >= HUMAN_BONE_COUNT) {
        return {};
    }
    const std::string_view wanted = humanBoneNames()[static_cast<std::size_t>(bone)];
    for (const auto& entry : humanBones) {
        if (entry != nullptr && entry->humanName == wanted) {
            return entry->boneName;
        }
    }
    return {};
}

} // namespace engine
