/*
 * Types a text into a UI label through a coroutine that adds one char per step, so 20 chars take
 * about a second.
 */
#include "game/level/TextDisplay.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/ui/Text.h"
#include "game/level/SceneData.h"

namespace zelvo::game {

ZELVO_COMPONENT(TextDisplay, engine::Component) {
    ZELVO_FIELDS(objeciveText, a);
    ZELVO_OPS(DisplayDialogue);
}

void TextDisplay::DisplayDialogue(const std::string& text) { StartCoroutine(Typewriter(text)); }

// Takes the text by value: the coroutine runs on after the caller's string may be gone.
engine::Task TextDisplay::Typewriter(std::string text) {
    engine::Text* target = SceneData::Require(*this, objeciveText, "objeciveText");
    if (!target) co_return;
    const engine::Ref<engine::Text> ref(target);
    target->SetText("");
    target->gameObject()->SetActive(true);
    std::string shown;
    for (char c : text) {
        shown += c;
        // Looked up again after each wait, since the label can be destroyed meanwhile.
        if (engine::Text* t = ref.Get()) t->SetText(shown);
        co_await engine::WaitForSeconds(0.05f);
    }
}

}  // namespace zelvo::game
