// The game's content as the engine sees it once the program's libraries are linked: its
// sounds by name and its window title.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "engine/audio/SoundLibrary.h"
#include "engine/display/Window.h"
#include "game/frontend/GameContent.h"

namespace zelvo::engine {
namespace {

TEST(SoundLibraryClips, EverySoundIsThereAudibleUnclippedAndAsLongAsItSays) {
    const char* names[] = {"click",   "roll",    "pipe_roll", "land",      "splash",     "coin",
                           "whoosh",  "pop",     "hammer",    "pig_break", "wheel_tick", "rail_hit",
                           "music_1", "music_2", "music_3",   "menu_music"};
    for (const char* name : names) {
        // Puts the clip's name into each failure below. A failed ASSERT ends the whole test, so
        // the names after it go unchecked.
        SCOPED_TRACE(name);
        const AudioClipPtr clip = SoundLibrary::Find(name);
        ASSERT_TRUE(clip);
        const auto& pcm = clip->pcm();
        // The buffer counts samples over all channels: 1000 stereo frames need 2000 values.
        ASSERT_EQ(pcm.size(), static_cast<std::size_t>(clip->frames() * clip->channels()));
        int peak = 0;
        // Widened to int before abs, so a sample of -32768 gives 32768 and fails the clipping
        // check.
        for (std::int16_t v : pcm) peak = std::max(peak, std::abs(static_cast<int>(v)));
        // Integer division gives 8191, so the loudest sample must reach at least 8192.
        EXPECT_GT(peak, 32767 / 4) << "audible";
        EXPECT_LT(peak, 32767) << "no clipping";
        // Matches menu_music as well as the numbered tracks.
        const bool music = std::string(name).find("music") != std::string::npos;
        if (music) {
            EXPECT_GE(clip->length(), 8.0f);
            EXPECT_LE(clip->length(), 16.0f);
            EXPECT_EQ(clip->channels(), 2);
        }
    }
    // An unknown name yields an empty pointer, not a substitute clip.
    EXPECT_FALSE(SoundLibrary::Find("nope"));
}

// Nothing here sets the title first, so it must already be in place when the test runs.
TEST(GameContentTitle, TheWindowOpensWithTheGamesName) {
    EXPECT_EQ(Window::title(), game::GameContent::kWindowTitle);
}

}  // namespace
}  // namespace zelvo::engine
