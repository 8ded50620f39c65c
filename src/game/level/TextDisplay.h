#pragma once
// A typewriter text: DisplayDialogue writes a text one character every 0.05 s.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"

namespace zelvo::engine {
class Text;
}

namespace zelvo::game {

class TextDisplay : public engine::Component {
public:
    engine::Ref<engine::Text> objeciveText;
    std::vector<int> a;  // kept for the scene data; unused

    void DisplayDialogue(const std::string& text);

private:
    engine::Task Typewriter(std::string text);
};

}  // namespace zelvo::game
