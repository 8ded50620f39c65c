#pragma once
// The names of the engine options (EngineConfig::options) the program sets and the modules
// read, in one place: a misspelt name fails to compile instead of being ignored.
namespace zelvo::engine::option {

inline constexpr const char* kWindow = "window";               // WxH
inline constexpr const char* kFps = "fps";                     // "1": frame-rate counter
inline constexpr const char* kVsync = "vsync";                 // "0": no vsync
inline constexpr const char* kMsaa = "msaa";                   // anti-aliasing samples
inline constexpr const char* kMeshLod = "mesh_lod";            // "0": full meshes everywhere
inline constexpr const char* kVertexLit = "vertex_lit_far";    // "0": all lit per pixel
inline constexpr const char* kPrefs = "prefs";                 // store file or ":memory:"
inline constexpr const char* kScreenshot = "screenshot";       // PNG path
inline constexpr const char* kScreenshotAt = "screenshot_at";  // game seconds
inline constexpr const char* kScript = "script";               // input script file
inline constexpr const char* kConfig = "config";               // settings file
inline constexpr const char* kSwipeScale = "swipe_scale";      // axis units per pixel
inline constexpr const char* kBot = "bot";  // "1", "casual" or "forward" (the game's)
inline constexpr const char* kFont = "font";
inline constexpr const char* kFontBold = "font_bold";
inline constexpr const char* kBrowser = "browser";
// "1": build the UI draw list in headless runs too (tests read it); a headless run draws
// nothing, so it builds none by default.
inline constexpr const char* kUiDrawList = "ui_draw_list";
// "0": far elements never sleep (Dormancy), to compare the cost of the far world.
inline constexpr const char* kDormancy = "dormancy";
// The device clock reads this moment (round-trip form "O") for the whole run.
inline constexpr const char* kSetTime = "set_time";

}  // namespace zelvo::engine::option
