#include "script/SVMObject.h"

#include "script/ScriptManager.h"

namespace SVM {

void SVMObject::Start()
{
    ScriptManager::Singleton().registerObject(this);
}

void SVMObject::OnDestroy()
{
    // Only while the manager still exists: a scene going away must not make a new one.
    if (ScriptManager* manager = ScriptManager::existing())
        manager->unregisterObject(this);
}

} // namespace SVM
