// Per-character offsets of the five attachment points on a humanoid's skeleton (right hand, left
// hand, spine, chest, head), kept on the character's template and exchanged as five text lines.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class Transform;
}

/// One attachment point's local pose.
struct OffsetData {
    engine::Vector3 localPos;
    engine::Quaternion localRot = engine::Quaternion(0.0f, 0.0f, 0.0f, 0.0f);
    engine::Vector3 localScale;

    OffsetData() = default;
    /// The local pose of o; all zero for a missing object.
    explicit OffsetData(const engine::Transform* o);

    /// Reads one line of ten numbers (position x y z, rotation x y z w, scale x y z) separated by
    /// single spaces; a comma counts as the decimal point. Fields after the tenth are ignored. On
    /// failure out keeps its values and the result is false.
    static bool fromLine(const std::string& line, OffsetData& out);
    /// The ten values in the running locale's general format, separated by single spaces.
    std::string ToString() const;
    /// Local rotation, then position, then scale; nothing for a missing object.
    void setTo(engine::Transform* o) const;
};

enum class CharType : std::int32_t { NotSet = 0, Bogmaw = 1 };

class AnimOffsetsData : public engine::Component {
public:
    static constexpr int LINE_COUNT = 5;

    CharType charType = CharType::NotSet;
    /// The five offset lines, set on the template.
    std::string clipboard;
    OffsetData correctedHandR;
    OffsetData correctedHandL;
    OffsetData correctedSpline;
    OffsetData correctedChest;
    OffsetData correctedHead;

    void Awake() override;

    /// The first awake component of that character type; null when none.
    static AnimOffsetsData* findOffsetsFor(CharType humanType);
    /// Reads the first five lines of text, in block order; stops at the first line that fails (the
    /// points before it keep their new values) and answers false then.
    bool fromLines(const std::string& text);
    bool ReadOffsetsFromClipboard() { return fromLines(clipboard); }
    std::vector<std::string> toLines() const;

    /// The list is emptied (Engine::reset does this).
    static void resetStatics();

private:
    /// Components with a set character type, in wake order. Handles: a destroyed one reads as gone.
    static inline std::vector<engine::Ref<AnimOffsetsData>>& list = *new std::vector<engine::Ref<AnimOffsetsData>>();
};
