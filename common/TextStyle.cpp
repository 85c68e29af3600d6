/*
 * Copies style records onto engine texts and images. The span and bar overloads of TextStyle end
 * in the single-text one, which alone holds the null and enabled checks.
 */
#include "common/TextStyle.h"

#include "engine/ui/Image.h"

void TextStyle::applyTo(engine::Text* t) const
{
    if (t == nullptr || !bEnabled) {
        return;
    }
    t->color = color;
    t->fontSize = fontSize;
    t->fontStyle = fontStyle;
    if (!font.empty()) {
        t->font = font;
    }
}

void TextStyle::applyTo(std::span<engine::Text* const> texts) const
{
    for (engine::Text* t : texts) {
        applyTo(t);
    }
}

void TextStyle::applyTo(const StyledBar* bar) const
{
    if (bar != nullptr) {
        // A bar without a label passes null on, which that overload ignores.
        applyTo(bar->styledText());
    }
}

void BarStyle::applyTo(const StyledBar* bar) const
{
    if (bar == nullptr) {
        return;
    }
    if (engine::Image* filling = bar->styledFilling()) {
        filling->color = color;
    }
}
