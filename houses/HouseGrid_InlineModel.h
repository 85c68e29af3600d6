// A breakable part of a procedural house (a door leaf, a glass pane). Every live part is in one
// list, and its state is the inline-models block, the last block of a save: each record is tied
// back to its part by the position the part had when its house was last built.
//
// Block layout, little-endian: int32 count N, then N records of RECORD_BYTES in list order:
// editorPos (3 x float32), health (int16), world position (3 x float32), world rotation
// (x, y, z, w as float32).
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

#include <cstdint>
#include <vector>

namespace engine {
class BinaryReader;
class BinaryWriter;
} // namespace engine

class HouseGrid_InlineModel : public engine::Component {
public:
    /// Bytes of one record of the block.
    static constexpr std::int64_t RECORD_BYTES = 42;
    /// A record matches a part whose editorPos lies at a squared distance below this (about
    /// 0.316 m), so a house rebuilt a little off still finds its parts. [Units: m^2]
    static constexpr float MATCH_SQR_DIST = 0.1f;

    /// Every woken, not yet destroyed part, in waking order.
    static inline std::vector<HouseGrid_InlineModel*> inlineModels;
    /// The part's world position when its house was last built: the key of its record.
    engine::Vector3 editorPos;

    void Awake() override;
    void OnDestroy() override;

    /// editorPos = the current world position.
    void saveInlineModel();
    /// saveInlineModel on every active part of every house.
    static void saveAllInlineModels();
    /// Restores a saved health into the part's breakable, when it has one (cracks follow).
    void setHealth(int h);
    /// Writes the block from inlineModels; health is cut to 16 bits.
    static void WriteInlineModelsTo(engine::BinaryWriter& bw);
    /// The first part whose editorPos lies at a squared distance below MATCH_SQR_DIST. [opt] result
    static HouseGrid_InlineModel* findForEditorPos(const engine::Vector3& pos);
    /// Reads the block: the matched parts take their saved pose and health, the others are
    /// destroyed. A count that cannot fit the data, or a record that is not finite, fails the
    /// reader before any part is changed.
    static void ReadInlineModelsFrom(engine::BinaryReader& br);

private:
    /// The part for a record: the nearest within MATCH_SQR_DIST not taken by an earlier record of
    /// this read, else findForEditorPos. [opt] result
    static HouseGrid_InlineModel* matchRecord(const engine::Vector3& pos, const std::vector<bool>& bTaken);
};
