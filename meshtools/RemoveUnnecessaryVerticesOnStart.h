// The same driver as FixMyTJunctionsOnStart under the other name scenes use for it.
#pragma once

#include "meshtools/FixMyTJunctionsOnStart.h"

class RemoveUnnecessaryVerticesOnStart : public FixMyTJunctionsOnStart {
public:
    ~RemoveUnnecessaryVerticesOnStart() override;
};
