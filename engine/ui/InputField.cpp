/*
 * Edits the text of a focused field and reports changes through events. Update feeds each frame's
 * input to typeText, and that, setText and setCharacterLimit all end in apply, the one place that
 * cuts the text to the limit, stores it and updates the shown text and placeholder. bFocused gates
 * typing, submitting and ending: activateInputField sets it and deactivateInputField clears it.
 */
#include "engine/ui/InputField.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace engine {

namespace {

bool isContinuationByte(char c)
{
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// Byte length of the first `characters` UTF-8 characters of `text`.
std::size_t prefixBytes(std::string_view text, int characters)
{
    std::size_t bytes = 0;
    for (int seen = 0; bytes < text.size(); ++bytes) {
        // Stops at the lead byte of the first character past the count, so no character is split:
        // for "h\xC3\xA9llo" and 2, bytes 0 and 1 are counted, byte 2 is a continuation, and the
        // loop ends at 3.
        if (!isContinuationByte(text[bytes]) && seen++ == characters) {
            break;
        }
    }
    return bytes;
}

void eraseLastCharacter(std::string& text)
{
    while (!text.empty() && isContinuationByte(text.back())) {
        text.pop_back();
    }
    if (!text.empty()) {
        text.pop_back();
    }
}

} // namespace

void InputField::apply(std::string value, bool notify)
{
    if (limit > 0) {
        value.resize(prefixBytes(value, limit));
    }
    const bool bChanged = value != content;
    content = std::move(value);
    if (Text* shown = textComponent.get()) {
        shown->text = content;
    }
    if (Graphic* hint = placeholder.get()) {
        hint->setEnabled(content.empty());
    }
    if (bChanged && notify) {
        onValueChanged.invoke(content);
    }
}

void InputField::setText(std::string_view value)
{
    apply(std::string(value), true);
}

void InputField::setTextWithoutNotify(std::string_view value)
{
    apply(std::string(value), false);
}

void InputField::setCharacterLimit(int characters)
{
    limit = std::max(characters, 0);
    apply(content, true);
}

void InputField::activateInputField()
{
    if (!isInteractable()) {
        return;
    }
    bFocused = true;
    if (EventSystem* events = EventSystem::current()) {
        events->setSelectedGameObject(&gameObject());
    }
}

void InputField::deactivateInputField()
{
    if (!bFocused) {
        return;
    }
    // Cleared before the event, so a listener that ends editing again returns at once and
    // onEndEdit does not repeat.
    bFocused = false;
    onEndEdit.invoke(content);
}

void InputField::submit()
{
    if (!bFocused) {
        return;
    }
    onSubmit.invoke(content);
    deactivateInputField();
}

void InputField::typeText(std::string_view typed)
{
    if (!bFocused) {
        return;
    }
    // Edits go to a copy, so the whole call is cut and announced once at the end: with "hello" at
    // limit 5, "x\b" leaves "hello".
    std::string edited = content;
    for (const char c : typed) {
        if (c == '\n' || c == '\r') {
            // Stored before submit(), so onSubmit and onEndEdit get the text typed up to here.
            apply(edited, true);
            submit();
            return;
        }
        if (c == '\b') {
            eraseLastCharacter(edited);
        } else if (static_cast<unsigned char>(c) >= ' ') {
            // The cast in the test above matters where char is signed: UTF-8 bytes from 0x80 up
            // would compare as negative and be dropped.
            edited.push_back(c);
        }
    }
    apply(edited, true);
}

void InputField::OnPointerClick(PointerEventData& eventData)
{
    if (eventData.button == PointerButton::Left) {
        activateInputField();
    }
}

bool InputField::lostSelection() const
{
    const EventSystem* events = EventSystem::current();
    return events && events->currentSelectedGameObject() != &gameObject();
}

void InputField::Update()
{
    if (!bFocused) {
        return;
    }
    // Comes before reading input, so text typed in the frame that ends the focus is dropped.
    if (lostSelection() || !isInteractable()) {
        deactivateInputField();
        return;
    }
    const std::string& typed = Input::inputString();
    if (!typed.empty()) {
        typeText(typed);
    }
}

void InputField::OnDisable()
{
    deactivateInputField();
}

void InputField::remapReferences(const CloneMap& map)
{
    Selectable::remapReferences(map);
    textComponent = map.map(textComponent);
    placeholder = map.map(placeholder);
}

} // namespace engine
