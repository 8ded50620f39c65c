/*
 * Plays fixture clips inside a running engine and checks the player's clock, its picture and its
 * end event after a counted number of frames. A frame stands for 1/60 s, so frame counts translate
 * directly into clip time. The player tests share a fixture that loads a scene and finds the
 * player and the image showing its texture. The last test starts no playback and checks the error
 * text when a scene names an invalid clip.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneLoader.h"
#include "engine/ui/RawImage.h"
#include "engine/video/VideoPlayer.h"
#include "support/LoadAssert.h"

namespace zelvo::engine::test {
namespace {

EngineConfig Fixtures() {
    EngineConfig c;
    c.assetsDir = std::string(ZELVO_FIXTURES_DIR) + "/video";
    return c;
}

class Video : public ::testing::Test {
protected:
    Engine engine{Fixtures()};
    VideoPlayer* player = nullptr;
    RawImage* screen = nullptr;
    // Loading happens here and not in a constructor so that a fatal assertion can be used; when it
    // fails, GoogleTest skips the test body.
    void SetUp() override {
        ASSERT_LOADED(engine.LoadSceneNow("promo"));
        player = engine.activeScene()->FindPath("/Player")->GetComponent<VideoPlayer>();
        screen = engine.activeScene()->FindPath("/Screen")->GetComponent<RawImage>();
    }
};

TEST_F(Video, PlaysIntoTheRawImageInRealTime) {
    EXPECT_DOUBLE_EQ(player->length(), 3.0);
    EXPECT_FALSE(player->isPlaying());
    int ends = 0;
    player->loopPointReached += [&](VideoPlayer*) { ++ends; };
    player->Play();
    // Both sides are the same bitmap, so new pictures reach the screen image without being
    // assigned again.
    ASSERT_EQ(screen->texture, player->texture());
    EXPECT_EQ(screen->texture->width, 320);
    EXPECT_EQ(screen->texture->height, 180);

    Time::SetTimeScale(0.0f);  // a paused game does not stop the video
    std::set<std::uint64_t> versions;
    // 60 frames are one second, in which a clip of 30 pictures a second changes about 30 times.
    // Asking for 29 leaves room for one at the edge.
    for (int i = 0; i < 60; ++i) {
        engine.Frame();
        versions.insert(player->texture()->version);
    }
    EXPECT_NEAR(player->time(), 1.0, 1e-3);
    EXPECT_GE(versions.size(), 29u) << "a new picture for each of the clip's 30 frames a second";
    const auto before = player->texture()->rgba;
    // Ten frames are a sixth of a second, or about five pictures.
    engine.RunFrames(10);
    EXPECT_NE(player->texture()->rgba, before) << "the picture moves";

    // 60 + 10 + 130 = 200 frames, about 3.33 s, which is past the clip's 3 s. The player stops by
    // itself, reports the end once and keeps its time at the end.
    engine.RunFrames(130);
    EXPECT_FALSE(player->isPlaying());
    EXPECT_EQ(ends, 1);
    EXPECT_DOUBLE_EQ(player->time(), 3.0);
}

TEST_F(Video, TheTitleCardShowsItsTitle) {
    player->Play();
    engine.RunFrames(90);  // 1.5 s: the title is fully in
    const Bitmap& b = *player->texture();
    int white = 0;  // title pixels: near white, in the middle band
    // For a height of 180 this covers rows 45 to 107.
    for (int y = b.height / 4; y < b.height * 3 / 5; ++y) {
        for (int x = 0; x < b.width; ++x) {
            // A pixel takes four bytes and rows follow each other without gaps. In a picture 320
            // wide, row 45 starts at byte 45 * 320 * 4 = 57600.
            const std::uint8_t* p = &b.rgba[(static_cast<std::size_t>(y) * b.width + x) * 4];
            white += p[0] > 230 && p[1] > 230 && p[2] > 230;
        }
    }
    EXPECT_GT(white, 300);
}

TEST_F(Video, PauseHoldsANewClipRestartsAndStopRewinds) {
    player->Play();
    engine.RunFrames(30);
    player->Pause();
    const double at = player->time();
    engine.RunFrames(30);
    // Compared without tolerance: a paused clock must not move at all, although 30 frames go by.
    EXPECT_DOUBLE_EQ(player->time(), at);
    player->Play();
    engine.RunFrames(6);
    EXPECT_NEAR(player->time(), at + 0.1, 1e-3);

    // The clip is exchanged while the old one is still playing, and the next `Play` starts the new
    // one from zero instead of resuming at the old time.
    player->clip = VideoClip::Load("videos/short.json");
    player->Play();
    EXPECT_DOUBLE_EQ(player->time(), 0.0);
    EXPECT_DOUBLE_EQ(player->length(), 0.5);
    // 40 frames are about 0.67 s, longer than the 0.5 s clip. The same count is used again below
    // with looping on, where playback must go on.
    engine.RunFrames(40);
    EXPECT_FALSE(player->isPlaying());
    player->isLooping = true;
    player->Play();
    engine.RunFrames(40);
    EXPECT_TRUE(player->isPlaying());
    player->Stop();
    EXPECT_FALSE(player->isPlaying());
    EXPECT_DOUBLE_EQ(player->time(), 0.0);
}

TEST(VideoFiles, ABrokenClipRejectsTheScene) {
    Engine engine{Fixtures()};
    const std::string clip = "videos/tmp_bad.json";
    const std::string rel = "scenes/tmp_bad.json";
    // The stream is a temporary, so the file is written and closed when the statement ends, before
    // the loader reads it.
    std::ofstream(engine.AssetPath(clip)) << R"({"length": 2, "shapes": [{"kind": "star"}]})";
    std::ofstream(engine.AssetPath(rel))
        << R"({"objects":[{"name":"P","components":[{"type":"VideoPlayer",)"
        << R"("clip":"videos/tmp_bad.json"}]}]})";
    Scene scratch("check", -1, rel);
    const std::string err = SceneLoader::BuildInto(scratch, rel).message();
    // The files are removed before the check, so a failed expectation does not leave them among
    // the fixtures.
    std::filesystem::remove(engine.AssetPath(clip));
    std::filesystem::remove(engine.AssetPath(rel));
    // The message leads from the component in the scene to the clip file and on to the faulty
    // place inside that file.
    EXPECT_NE(err.find("/objects/0/components/0/clip: videos/tmp_bad.json: /shapes/0/kind: "
                       "expected \"circle\""),
              std::string::npos)
        << err;
}

}  // namespace
}  // namespace zelvo::engine::test
