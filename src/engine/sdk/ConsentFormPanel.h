#pragma once
// The consent stand-in's form: a panel over the game with a short text, a link to the
// privacy page and ACCEPT / DECLINE. It lives in the persistent scene under "/ConsentForm"
// (buttons "/ConsentForm/Card/AcceptButton", ".../DeclineButton", ".../PrivacyButton").
#include <string>

#include "engine/core/Component.h"

namespace zelvo::engine {

class ConsentFormPanel : public Component {
public:
    static ConsentFormPanel* Open(const std::string& privacyPage);
    static ConsentFormPanel* Showing();

    void Accept();
    void Decline();
    void OpenPrivacyPage();

    static constexpr const char* kRootName = "ConsentForm";
    static constexpr int kSortingOrder = 29000;

private:
    void Build();
    void Answer(bool accepted);

    std::string privacyPage_;
    bool open_ = false;
};

}  // namespace zelvo::engine
