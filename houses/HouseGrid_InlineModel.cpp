#include "houses/HouseGrid_InlineModel.h"

#include "common/SaveBlocks.h"
#include "common/SaveRecords.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/io/BinaryReader.h"
#include "engine/io/BinaryWriter.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/RigidBody.h"
#include "engine/reflect/Reflect.h"
#include "world/DestroyableBase.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>

namespace {

constexpr const char* WHO = "HouseGrid_InlineModel::ReadInlineModelsFrom";
/// Farthest a saved part may stand from its built position. [Units: m]
constexpr float MAX_SAVED_DRIFT = 100.0f;

struct Record {
    engine::Vector3 editorPos;
    std::int16_t health = 0;
    engine::Vector3 position;
    engine::Quaternion rotation;
};

} // namespace

void HouseGrid_InlineModel::Awake()
{
    if (std::find(inlineModels.begin(), inlineModels.end(), this) == inlineModels.end()) {
        inlineModels.push_back(this);
    }
}

void HouseGrid_InlineModel::OnDestroy()
{
    std::erase(inlineModels, this);
}

void HouseGrid_InlineModel::saveInlineModel()
{
    editorPos = transform().position();
}

void HouseGrid_InlineModel::saveAllInlineModels()
{
    for (HouseGrid_InlineModel* m : inlineModels) {
        if (m->gameObject().activeInHierarchy()) {
            m->saveInlineModel();
        }
    }
}

void HouseGrid_InlineModel::setHealth(int h)
{
    if (auto* part = gameObject().getComponent<DestroyableBase>()) {
        part->setCurHealth(h);
    }
}

void HouseGrid_InlineModel::WriteInlineModelsTo(engine::BinaryWriter& bw)
{
    bw.writeInt32(static_cast<std::int32_t>(inlineModels.size()));
    for (const HouseGrid_InlineModel* m : inlineModels) {
        const DestroyableBase* part = m->gameObject().getComponent<DestroyableBase>();
        SaveRecords::WriteVec3(bw, m->editorPos);
        bw.writeInt16(static_cast<std::int16_t>(part != nullptr ? part->health : 0));
        SaveRecords::WriteVec3(bw, m->transform().position());
        SaveRecords::WriteQuat(bw, m->transform().rotation());
    }
}

HouseGrid_InlineModel* HouseGrid_InlineModel::findForEditorPos(const engine::Vector3& pos)
{
    for (HouseGrid_InlineModel* m : inlineModels) {
        if ((m->editorPos - pos).sqrMagnitude() < MATCH_SQR_DIST) {
            return m;
        }
    }
    return nullptr;
}

HouseGrid_InlineModel* HouseGrid_InlineModel::matchRecord(const engine::Vector3& pos, const std::vector<bool>& bTaken)
{
    // Panes of one window lie closer than the match radius; the nearest free part keeps a
    // neighbour from taking a pane's record and leaving the pane to be destroyed.
    HouseGrid_InlineModel* best = nullptr;
    float bestSqr = std::numeric_limits<float>::max();
    for (std::size_t i = 0; i < inlineModels.size(); ++i) {
        const float d = (inlineModels[i]->editorPos - pos).sqrMagnitude();
        if (!bTaken[i] && d < MATCH_SQR_DIST && d < bestSqr) {
            best = inlineModels[i];
            bestSqr = d;
        }
    }
    return best != nullptr ? best : findForEditorPos(pos);
}

void HouseGrid_InlineModel::ReadInlineModelsFrom(engine::BinaryReader& br)
{
    // Every record is read before any part changes, so a cut or corrupt block leaves the parts
    // as they were.
    const std::int32_t count = SaveRecords::readRecordCount(br, RECORD_BYTES, WHO);
    if (count < 0) {
        return;
    }
    std::vector<Record> records(static_cast<std::size_t>(count));
    for (Record& r : records) {
        r.editorPos = SaveRecords::ReadVec3(br, WHO);
        // A part still standing has health left; a broken one has no record at all.
        r.health = static_cast<std::int16_t>(
            SaveRecords::clampLoaded(br.readInt16(), 1, std::numeric_limits<std::int16_t>::max(), WHO));
        r.position = SaveRecords::ReadVec3(br, WHO);
        r.rotation = SaveRecords::ReadQuat(br, WHO);
        // A door leaf or a pane only turns or sags where it was built: a record far from there is corrupt.
        if (!br.failed() && (r.position - r.editorPos).magnitude() > MAX_SAVED_DRIFT) {
            br.fail(std::string(WHO) + ": a part saved " + std::to_string((r.position - r.editorPos).magnitude()) +
                    " m from where it was built");
        }
    }
    if (br.failed()) {
        return;
    }

    for (const HouseGrid_InlineModel* m : inlineModels) {
        m->gameObject().setActive(false);
    }
    std::vector<bool> bTaken(inlineModels.size(), false);
    for (const Record& r : records) {
        HouseGrid_InlineModel* m = matchRecord(r.editorPos, bTaken);
        if (m == nullptr) {
            continue;
        }
        const auto index =
            static_cast<std::size_t>(std::find(inlineModels.begin(), inlineModels.end(), m) - inlineModels.begin());
        bTaken[index] = true;
        m->transform().setPosition(r.position);
        m->transform().setRotation(r.rotation);
        m->setHealth(r.health);
        m->gameObject().setActive(true);
        // A door leaf rests where it was left until something moves it.
        if (auto* body = m->gameObject().getComponent<engine::RigidBody>()) {
            body->sleep();
        }
    }
    // A part without a record was broken before the save.
    for (std::size_t i = inlineModels.size(); i-- > 0;) {
        HouseGrid_InlineModel* m = inlineModels[i];
        if (!m->gameObject().activeSelf()) {
            engine::Object::destroy(&m->gameObject());
            inlineModels.erase(inlineModels.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
}

namespace {

const auto inlineModelType = engine::reflectComponent<HouseGrid_InlineModel>("HouseGrid_InlineModel")
                                 .field("editorPos", &HouseGrid_InlineModel::editorPos);

const engine::StaticReset staticReset{[] { HouseGrid_InlineModel::inlineModels.clear(); }};

const SaveBlockRegistration inlineModelsBlock{{
    .slot = SaveBlockSlot::InlineModels,
    .name = "inline-models",
    .write = &HouseGrid_InlineModel::WriteInlineModelsTo,
    .read =
        [](engine::BinaryReader& br) {
            HouseGrid_InlineModel::ReadInlineModelsFrom(br);
            return false;
        },
}};

} // namespace
