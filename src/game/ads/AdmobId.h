#pragma once
// The identifier record of the ad network's placements: the application identifier and three
// unit identifiers each for app-open, top, bottom and big banners. A new record holds the
// ad network's test identifiers; the ad manager keeps the production and the test record
// from the settings and chooses one. None of these placements is shown to the player.
#include <array>
#include <string>

#include "engine/sdk/SdkSettings.h"

namespace zelvo::game {

struct AdmobId {
    std::string AppId;
    std::array<std::string, 3> AppOpenID, TopBannerID, BottomBannerID, BigBannerID;

    AdmobId() : AdmobId(engine::SdkSettings::TestPlacements()) {}
    explicit AdmobId(const engine::SdkSettings::Placements& p)
        : AppId(p.appId),
          AppOpenID(p.appOpen),
          TopBannerID(p.topBanner),
          BottomBannerID(p.bottomBanner),
          BigBannerID(p.bigBanner) {}
};

}  // namespace zelvo::game
