#pragma once
// Starts the attribution analytics SDK 2 s after each activation, with the application key
// from the settings, and logs its callbacks (attribution, deep links, start-up finished).
#include <map>
#include <string>

#include "engine/core/Component.h"

namespace zelvo::engine {
class Text;
}

namespace zelvo::game {

class SolerEngineHandler : public engine::Component {
public:
    std::string AppKey;  // 16 hexadecimal characters; from the settings, never logged
    engine::Ref<engine::Text> Solertext;

    static constexpr const char* kLogPrefix = "[ZelvoBall Attribution]";

    void InitSDK();
    void handleSchemeUrl(const std::string& url);
    void deeplinkCallback(int code, const std::map<std::string, std::string>& data);
    void attributionCallback(int code, const std::map<std::string, std::string>& attribution);
    void initSuccessCallback(int code);

    void Awake() override;
    void OnEnable() override;
};

}  // namespace zelvo::game
