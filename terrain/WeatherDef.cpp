/*
 * Keeps the list of weathers that can be chosen and passes the chosen one to ActiveWeather. A
 * WeatherDef adds itself in Start and removes itself in OnDestroy; before its Start a lookup by
 * name or index does not find it. Requests by name and steps to the next weather both end in
 * setupWeather, which ignores null.
 */
#include "terrain/WeatherDef.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflect.h"
#include "terrain/ActiveWeather.h"

#include <algorithm>
#include <cstddef>
#include <string>

namespace {

const auto weatherDefType = engine::reflectComponent<WeatherDef>("WeatherDef")
                                .field("weatherName", &WeatherDef::weatherName)
                                .field("weatherObject", &WeatherDef::weatherObject)
                                .field("fogEnd", &WeatherDef::fogEnd)
                                .field("fogStart", &WeatherDef::fogStart)
                                .field("bHasSkyColor", &WeatherDef::bHasSkyColor)
                                .field("skyColor", &WeatherDef::skyColor)
                                .field("bHasCloudsColor", &WeatherDef::bHasCloudsColor)
                                .field("cloudsColor", &WeatherDef::cloudsColor);

// The registry lives across levels but not across engine resets.
const engine::StaticReset staticReset{[] { WeatherDef::availableWeathers.clear(); }};

} // namespace

void WeatherDef::Awake()
{
    showWeatherObject(true);
}

void WeatherDef::Start()
{
    // Guards against duplicates: a weather listed twice would be found at its first index, and
    // nextWeather could not get past the second entry.
    if (findWeatherIndex(this) < 0) {
        availableWeathers.emplace_back(this);
    }
    invoke(HIDE_OBJECT_CALL, HIDE_OBJECT_DELAY, [this] { showWeatherObject(false); });
}

void WeatherDef::OnDestroy()
{
    // Emptied references go together with this weather, so they take up no index in the registry.
    std::erase_if(availableWeathers, [this](const engine::Ref<WeatherDef>& w) { return w.get() == this || !w; });
}

void WeatherDef::showWeatherObject(bool bShow) const
{
    if (engine::Transform* t = weatherObject.get()) {
        t->gameObject().setActive(bShow);
    }
}

void WeatherDef::setWeather(std::string_view sv)
{
    engine::Log::info("setWeather:: requested change to " + std::string(sv));
    WeatherDef* wd = getWeatherByName(sv);
    if (wd == nullptr) {
        engine::Log::info("setWeather: NOT FOUND FOR " + std::string(sv) + "!");
    }
    setupWeather(wd);
}

void WeatherDef::setupWeather(WeatherDef* wd)
{
    if (wd == nullptr) {
        return;
    }
    // A null weather has already returned above, so a request for an unknown name does not create
    // the object.
    ActiveWeather* active = ActiveWeather::Singleton.get();
    if (active == nullptr) {
        active = engine::GameObject::create(ActiveWeather::OBJECT_NAME)->addComponent<ActiveWeather>();
    }
    active->setupNewWeather(wd);
}

WeatherDef* WeatherDef::getWeatherByName(std::string_view s)
{
    for (const engine::Ref<WeatherDef>& w : availableWeathers) {
        if (WeatherDef* def = w.get(); def != nullptr && def->weatherName == s) {
            return def;
        }
    }
    return nullptr;
}

WeatherDef* WeatherDef::getWeatherByIndex(int index)
{
    if (index < 0 || static_cast<std::size_t>(index) >= availableWeathers.size()) {
        return nullptr;
    }
    return availableWeathers[static_cast<std::size_t>(index)].get();
}

int WeatherDef::findWeatherIndex(const WeatherDef* wd)
{
    // The null test matters: a null wd would otherwise match an emptied reference and return its
    // index.
    for (std::size_t i = 0; wd != nullptr && i < availableWeathers.size(); ++i) {
        if (availableWeathers[i].get() == wd) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

int WeatherDef::getActiveWeatherIndex()
{
    const ActiveWeather* active = ActiveWeather::Singleton.get();
    return active == nullptr ? -1 : findWeatherIndex(active->weatherDef.get());
}

void WeatherDef::nextWeather()
{
    if (availableWeathers.empty()) {
        return;
    }
    const int size = static_cast<int>(availableWeathers.size());
    // With no active weather the index is -1, and -1 + 1 = 0 picks the first. With 3 weathers the
    // last one leads to (2 + 1) % 3 = 0, the first again.
    WeatherDef* next = getWeatherByIndex((getActiveWeatherIndex() + 1) % size);
    // An emptied reference in the registry yields null here; setupWeather then leaves the active
    // weather as it is.
    if (next != nullptr) {
        engine::Log::info("nextWeather: switching to " + next->weatherName);
    }
    setupWeather(next);
}
