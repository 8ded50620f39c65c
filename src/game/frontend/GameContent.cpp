#include "game/frontend/GameContent.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/SoundLibrary.h"
#include "engine/display/Window.h"
#include "game/frontend/MusicComposer.h"
#include "game/frontend/SoundEffects.h"

namespace zelvo::game {

namespace {

void RegisterSounds() {
    using engine::AudioClip;
    using engine::SoundLibrary;
    auto fx = [](const char* name, float seconds, std::vector<float> (*make)()) {
        SoundLibrary::Register(AudioClip::FromRecipe(name, seconds, SoundEffects::kRate, 1, make));
    };
    fx("click", SoundEffects::kClickSeconds, &SoundEffects::Click);
    fx("roll", SoundEffects::kRollSeconds, &SoundEffects::Roll);
    fx("pipe_roll", SoundEffects::kPipeRollSeconds, &SoundEffects::PipeRoll);
    fx("land", SoundEffects::kLandSeconds, &SoundEffects::Land);
    fx("splash", SoundEffects::kSplashSeconds, &SoundEffects::Splash);
    fx("coin", SoundEffects::kCoinSeconds, &SoundEffects::Coin);
    fx("whoosh", SoundEffects::kWhooshSeconds, &SoundEffects::Whoosh);
    fx("pop", SoundEffects::kPopSeconds, &SoundEffects::Pop);
    fx("hammer", SoundEffects::kHammerSeconds, &SoundEffects::Hammer);
    fx("pig_break", SoundEffects::kPigBreakSeconds, &SoundEffects::PigBreak);
    fx("wheel_tick", SoundEffects::kWheelTickSeconds, &SoundEffects::WheelTick);
    fx("rail_hit", SoundEffects::kRailHitSeconds, &SoundEffects::RailHit);
    auto music = [](const char* name, MusicComposer::Piece piece) {
        SoundLibrary::Register(
            AudioClip::FromRecipe(name, MusicComposer::Length(piece), MusicComposer::kRate, 2,
                                  [piece] { return MusicComposer::Render(piece); }));
    };
    music("music_1", MusicComposer::Piece::Level1);
    music("music_2", MusicComposer::Piece::Level2);
    music("music_3", MusicComposer::Piece::Level3);
    music("menu_music", MusicComposer::Piece::Menu);
}

// Register returns void, so the comma operator supplies the true that initializes the constant.
// The constant exists only for this side effect.
[[maybe_unused]] const bool kRegistered = (GameContent::Register(), true);

}  // namespace

void GameContent::Register() {
    // Constant-initialized, so the flag is already valid if the first call comes from a static
    // initializer in another file.
    static bool done = false;
    if (done) return;
    done = true;
    RegisterSounds();
    engine::Window::SetTitle(kWindowTitle);
}

}  // namespace zelvo::game
