// The store's notice reaches the screen: a banner over the game that outlives a scene load
// and goes after a few seconds.
#include <gtest/gtest.h>

#include "app/NoticeBanner.h"
#include "engine/prefs/PrefsModule.h"
#include "engine/ui/Text.h"

namespace zelvo::test {
namespace {

using namespace zelvo::engine;

TEST(NoticeBanner, ShowsTheTextAboveTheGameThenGoes) {
    Engine engine;
    engine.CreateScene("game");
    GameObject* banner = app::NoticeBanner::Show(engine, PrefsModule::kUnsavedNotice);
    ASSERT_NE(banner, nullptr);
    const Ref<GameObject> ref(banner);
    EXPECT_EQ(banner->scene(), engine.persistentScene()) << "it stays over scene loads";
    const Text* text = banner->transform()->Find("Bar/Text")->gameObject()->GetComponent<Text>();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), PrefsModule::kUnsavedNotice);
    engine.RunSeconds(app::NoticeBanner::kSeconds - 1.0f);
    EXPECT_TRUE(ref.Get());
    engine.RunSeconds(1.5f);
    EXPECT_FALSE(ref.Get());
}

}  // namespace
}  // namespace zelvo::test
