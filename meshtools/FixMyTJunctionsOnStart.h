// Runs the T-junction fixer on every mesh of its object and of its active children when it
// starts, and from the inspector commands. The brush-mesh command of the scene brushes also adds
// one to the object it builds, runs it once at once and destroys it again.
#pragma once

#include "engine/core/Component.h"

class FixMyTJunctionsOnStart : public engine::Component {
public:
    int totalTJunctionsFixed = 0; ///< splits made by the last run, over all its meshes
    // Inspector toggles beside the commands of the same names; nothing reads them.
    bool bRemoveTJunctionsNow = false;
    bool bRemoveTJunctionsNowSingle = false;
    bool bRemoveTJunctionsNowX5 = false;

    ~FixMyTJunctionsOnStart() override;

    void Start() override;
    void RemoveTJunctionsNow();
    void RemoveTJunctionsNowSingle();
    void RemoveTJunctionsNowX5();
    /// totalTJunctionsFixed = 0; then every mesh filter here and below (active objects only), in
    /// the engine's order, gets its shared mesh replaced by the fixed mesh (at most maxToRemove
    /// splits each, -1 for no explicit limit), the splits added to totalTJunctionsFixed. Filters
    /// without a mesh are passed over.
    void doTheTJunctionsRemoval(int maxToRemove);
};
