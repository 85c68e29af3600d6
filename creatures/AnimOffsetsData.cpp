/*
 * Converts attachment offsets between poses and text lines, and keeps a list of components that
 * can be looked up by character type. Awake reads the template's text before joining the list, so
 * a lookup finds a component whose text has already been processed. Reading goes from fromLines
 * through OffsetData::fromLine to a strict number parser; writing goes through ToString.
 */
#include "creatures/AnimOffsetsData.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflect.h"

#include <array>
#include <charconv>
#include <cmath>
#include <locale>
#include <sstream>

namespace {

const engine::StaticReset staticReset{&AnimOffsetsData::resetStatics};

const auto animOffsetsDataType = engine::reflectComponent<AnimOffsetsData>("AnimOffsetsData")
                                     .field("charType", &AnimOffsetsData::charType)
                                     .field("clipboard", &AnimOffsetsData::clipboard);

constexpr int FIELD_COUNT = 10;

/// One number in the invariant form: optional sign, digits, point, exponent; white space around.
bool parseInvariant(std::string field, float& out)
{
    // std::from_chars knows only the point as decimal mark. "0,5" therefore reads as 0.5, while
    // "1,234.5" becomes "1.234.5" and fails on the characters left over.
    for (char& c : field) {
        if (c == ',') {
            c = '.';
        }
    }
    const auto isSpace = [](char c) {
        return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
    };
    std::size_t b = 0;
    std::size_t e = field.size();
    // Fields are already split at spaces, so what this trims is mostly a tab or the carriage
    // return of a Windows line end.
    while (b < e && isSpace(field[b])) {
        ++b;
    }
    while (e > b && isSpace(field[e - 1])) {
        --e;
    }
    // from_chars refuses a leading plus, so it is skipped here. The inner check keeps "+-1" from
    // passing as -1.
    if (b < e && field[b] == '+') {
        ++b;
        if (b < e && (field[b] == '-' || field[b] == '+')) {
            return false;
        }
    }
    if (b == e) {
        return false;
    }
    const char* first = field.data() + b;
    const char* last = field.data() + e;
    float v = 0.0f;
    // A value too large for a float, such as 1e50, sets ec. Trailing characters, as in "1.5x",
    // leave ptr short of last.
    const auto [ptr, ec] = std::from_chars(first, last, v, std::chars_format::general);
    // from_chars also takes "nan" and "inf", which no offset can be.
    if (ec != std::errc() || ptr != last || !std::isfinite(v)) {
        return false;
    }
    out = v;
    return true;
}

// Empty pieces are kept: two spaces in a row give an empty field, which parseInvariant then
// rejects. Empty text gives one empty piece.
std::vector<std::string> splitAt(const std::string& s, char sep)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t p = s.find(sep, start);
        if (p == std::string::npos) {
            parts.push_back(s.substr(start));
            return parts;
        }
        parts.push_back(s.substr(start, p - start));
        start = p + 1;
    }
}

} // namespace

OffsetData::OffsetData(const engine::Transform* o)
{
    if (o != nullptr) {
        localPos = o->localPosition();
        localRot = o->localRotation();
        localScale = o->localScale();
    }
}

bool OffsetData::fromLine(const std::string& line, OffsetData& out)
{
    const std::vector<std::string> fields = splitAt(line, ' ');
    if (fields.size() < FIELD_COUNT) {
        return false;
    }
    // Numbers are collected here first, so a bad seventh field cannot leave out half changed.
    std::array<float, FIELD_COUNT> v{};
    for (int i = 0; i < FIELD_COUNT; ++i) {
        if (!parseInvariant(fields[static_cast<std::size_t>(i)], v[static_cast<std::size_t>(i)])) {
            return false;
        }
    }
    out.localPos = engine::Vector3(v[0], v[1], v[2]);
    out.localRot = engine::Quaternion(v[3], v[4], v[5], v[6]);
    out.localScale = engine::Vector3(v[7], v[8], v[9]);
    return true;
}

std::string OffsetData::ToString() const
{
    std::ostringstream s;
    s.imbue(std::locale());
    s.precision(9); // enough digits to read a float back unchanged
    s << localPos.x << ' ' << localPos.y << ' ' << localPos.z << ' ' << localRot.x << ' ' << localRot.y << ' '
      << localRot.z << ' ' << localRot.w << ' ' << localScale.x << ' ' << localScale.y << ' ' << localScale.z;
    return s.str();
}

void OffsetData::setTo(engine::Transform* o) const
{
    if (o == nullptr) {
        return;
    }
    o->setLocalRotation(localRot);
    o->setLocalPosition(localPos);
    o->setLocalScale(localScale);
}

void AnimOffsetsData::Awake()
{
    // The template carries the offsets as text.
    if (!clipboard.empty() && !ReadOffsetsFromClipboard()) {
        // The component still joins the list after this error, with the points before the bad line
        // filled in and the others as they were.
        engine::Log::error("AnimOffsetsData[" + gameObject().name() + "]: malformed offset lines");
    }
    if (charType != CharType::NotSet) {
        list.emplace_back(this);
    }
}

AnimOffsetsData* AnimOffsetsData::findOffsetsFor(CharType humanType)
{
    for (const engine::Ref<AnimOffsetsData>& r : list) {
        AnimOffsetsData* d = r.get();
        if (d != nullptr && d->charType == humanType) {
            return d;
        }
    }
    return nullptr;
}

bool AnimOffsetsData::fromLines(const std::string& text)
{
    const std::vector<std::string> lines = splitAt(text, '\n');
    // This order is the text format. toLines must list the points in the same order, or written
    // text would read back into the wrong ones.
    const std::array<OffsetData*, LINE_COUNT> points = {&correctedHandR, &correctedHandL, &correctedSpline,
                                                        &correctedChest, &correctedHead};
    for (std::size_t i = 0; i < points.size(); ++i) {
        // Fewer than five lines fail at the first one that is absent. A final line break only adds
        // an empty sixth piece, which is not looked at.
        if (i >= lines.size() || !OffsetData::fromLine(lines[i], *points[i])) {
            return false;
        }
    }
    return true;
}

std::vector<std::string> AnimOffsetsData::toLines() const
{
    return {correctedHandR.ToString(), correctedHandL.ToString(), correctedSpline.ToString(), correctedChest.ToString(),
            correctedHead.ToString()};
}

void AnimOffsetsData::resetStatics()
{
    list.clear();
}
