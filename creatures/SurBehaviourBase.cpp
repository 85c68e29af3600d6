#include "creatures/SurBehaviourBase.h"

#include <array>

namespace {

constexpr std::size_t CODE_COUNT = 6;

/// Filled while the program starts; never changes afterwards.
std::array<SurBehaviourBase::Maker, CODE_COUNT>& makers()
{
    static std::array<SurBehaviourBase::Maker, CODE_COUNT> m{};
    return m;
}

bool inRange(BehaviourCode bc)
{
    const auto i = static_cast<std::int32_t>(bc);
    return i > 0 && static_cast<std::size_t>(i) < CODE_COUNT;
}

} // namespace

void SurBehaviourBase::registerMaker(BehaviourCode bc, Maker maker)
{
    if (inRange(bc)) {
        makers()[static_cast<std::size_t>(bc)] = maker;
    }
}

std::unique_ptr<SurBehaviourBase> SurBehaviourBase::create(BehaviourCode bc)
{
    if (!inRange(bc)) {
        return nullptr;
    }
    const Maker m = makers()[static_cast<std::size_t>(bc)];
    return m != nullptr ? m() : nullptr;
}
