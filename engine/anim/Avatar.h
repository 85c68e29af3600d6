// The humanoid bone map: which transform of a character's skeleton plays which human bone. An
// avatar names bones by their transform names; the animator finds them below its object.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class HumanBodyBones : std::uint8_t {
    Hips,
    LeftUpperLeg,
    RightUpperLeg,
    LeftLowerLeg,
    RightLowerLeg,
    LeftFoot,
    RightFoot,
    Spine,
    Chest,
    Neck,
    Head,
    LeftShoulder,
    RightShoulder,
    LeftUpperArm,
    RightUpperArm,
    LeftLowerArm,
    RightLowerArm,
    LeftHand,
    RightHand,
    LeftToes,
    RightToes,
    LeftEye,
    RightEye,
    Jaw,
    UpperChest,
    LastBone
};

inline constexpr std::size_t HUMAN_BONE_COUNT = static_cast<std::size_t>(HumanBodyBones::LastBone);

/// The names of the human bones, in HumanBodyBones order ("Hips", "LeftUpperLeg", ...).
const std::array<std::string_view, HUMAN_BONE_COUNT>& humanBoneNames();
/// The bone of that name; none for an unknown name.
std::optional<HumanBodyBones> humanBoneByName(std::string_view name);

/// One entry of the map.
class HumanBone {
public:
    /// A name of humanBoneNames ("LeftHand").
    std::string humanName;
    /// The transform's name in the skeleton ("Bip01 L Hand").
    std::string boneName;
};

class Avatar {
public:
    std::string name;
    std::vector<std::shared_ptr<HumanBone>> humanBones;

    /// The skeleton's transform name for `bone`; empty when the map leaves it out.
    std::string_view boneNameFor(HumanBodyBones bone) const;
    /// A humanoid avatar maps at least the hips.
    bool isHuman() const { return !boneNameFor(HumanBodyBones::Hips).empty(); }
};

} // namespace engine
