// The download dialog: fetches the packages of a map one after the other, retrying each, stores
// them under "Bundles/" of the data folder and re-checks the downloaded maps against the list.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/io/Http.h"
#include "gameflow/IMapDownloadedListener.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class GameObject;
class Text;
} // namespace engine

struct MapWrapper;

class UICanvasAssetDownload : public engine::Component {
public:
    /// Failed attempts of one package after which the download gives up.
    static constexpr int MAX_RETRIES = 10;
    /// Real time one package may take over all its attempts. [Units: s]
    static inline float maxPackageSeconds = 600.0f;
    /// Frames waited before and after the re-check at the end.
    static constexpr int FINALIZE_FRAMES = 10;
    /// A package body over this size fails like a network error. [Units: bytes]
    static inline std::size_t maxPackageBytes = engine::HttpOptions::DEFAULT_MAX_BYTES;

    engine::Ref<engine::Text> txtInfo;
    engine::Ref<engine::Text> txtProgress;
    engine::Ref<engine::Text> txtPac;
    engine::Ref<engine::GameObject> close;
    /// What is shown and hidden; the component's own object stays active so its routine runs. [opt]
    engine::Ref<engine::GameObject> dialog;
    static inline IMapDownloadedListener* list = nullptr;
    static inline engine::Ref<UICanvasAssetDownload> Singleton;
    std::vector<std::string> targets;
    /// The digests the maps list gives for each target, in the same order: a body is stored only
    /// when it matches (SHA-256 when given, else MD5).
    struct Checksum {
        std::string md5;
        std::string sha256;
    };
    std::vector<Checksum> checksums;
    engine::HttpRequest www;
    /// The scene name of the map being fetched, for the messages; empty for bare packages.
    std::string mapName;
    std::int32_t currrentTargetIndex = 0;
    std::int32_t retryCount = 0;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    static void beginDownloadMap(std::string_view curMap, IMapDownloadedListener* liste);
    static void beginDownloadMap(const MapWrapper* curMap, IMapDownloadedListener* liste);
    /// Fetches `packages`, each checked against the checksum at its index.
    static void beginDownload(const std::vector<std::string>& packages, const std::vector<Checksum>& sums);
    void onClose();
    bool isShown() const;

private:
    void show(bool bShown);
    void startCoro();
    void refreshPackageIndxex();
    engine::Routine FetchResourceCoroutine();
    bool bShownWithoutDialog = false;
};
