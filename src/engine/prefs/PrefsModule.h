#pragma once
// The engine's preference store. It opens the store named by the engine option "prefs" (a
// path or ":memory:"); without that option a windowed engine uses PrefsStore::DefaultPath()
// and a headless engine an in-memory store, so tests never touch the player's file. Changed
// keys are committed at the end of every frame.
#include <memory>
#include <string>

#include "engine/core/EngineModule.h"
#include "engine/prefs/PrefsStore.h"

namespace zelvo::engine {

class PrefsModule : public EngineModule {
public:
    static constexpr const char* kDamagedNotice =
        "Your saved progress could not be read, so the game started afresh.";
    static constexpr const char* kUnsavedNotice =
        "Your progress cannot be saved right now. The game keeps trying.";

    explicit PrefsModule(Engine& engine);
    ~PrefsModule() override;

    // The current engine's module, or null outside an engine.
    static PrefsModule* Current();

    PrefsStore& store() { return *store_; }
    // How the open went. Locked means another game runs on the file: the program exits (code
    // 3); meanwhile this engine runs on an empty in-memory store.
    PrefsOpenStatus openStatus() const { return openStatus_; }
    const std::string& openMessage() const { return openMessage_; }
    const std::string& movedTo() const { return movedTo_; }

    // A short text for the player, once: set when a damaged store was replaced or the store
    // cannot be written. The program shows it on screen.
    const std::string& pendingNotice() const { return pendingNotice_; }
    void ClearNotice() { pendingNotice_.clear(); }

    void OnEndOfFrame() override;

private:
    std::unique_ptr<PrefsStore> store_;
    PrefsOpenStatus openStatus_ = PrefsOpenStatus::Ok;
    std::string openMessage_;
    std::string movedTo_;
    std::string pendingNotice_;
};

}  // namespace zelvo::engine
