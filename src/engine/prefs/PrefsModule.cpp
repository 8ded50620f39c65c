/*
 * Registers a factory for the module during static initialization; the constructor then opens the
 * store and turns the open status into a log line, a notice for the player or a fallback store.
 * Afterwards OnEndOfFrame commits what changed, and Current finds the module of the running engine
 * for PlayerPrefs.
 */
#include "engine/prefs/PrefsModule.h"

#include <spdlog/spdlog.h>

#include "engine/core/Engine.h"
#include "engine/core/OptionKeys.h"

namespace zelvo::engine {
namespace {

const bool kRegistered =
    ModuleRegistry::Register(900, "prefs", [](Engine& engine) -> std::unique_ptr<EngineModule> {
        return std::make_unique<PrefsModule>(engine);
    });

}  // namespace

PrefsModule::PrefsModule(Engine& engine) {
    (void)kRegistered;
    const EngineConfig& config = engine.config();
    const std::string path = config.Option(
        option::kPrefs, config.headless ? PrefsStore::kMemory : PrefsStore::DefaultPath());
    PrefsOpenResult opened = PrefsStore::Open(path);
    openStatus_ = opened.status;
    openMessage_ = opened.message;
    movedTo_ = opened.movedTo;
    store_ = std::move(opened.store);
    switch (openStatus_) {
        case PrefsOpenStatus::Ok:
            break;
        case PrefsOpenStatus::Locked:
            spdlog::error("prefs: {}", openMessage_);
            // Open returns no store when the file is locked, and store() and OnEndOfFrame
            // dereference store_, so an in-memory one takes its place.
            store_ = std::move(PrefsStore::Open(PrefsStore::kMemory).store);
            break;
        case PrefsOpenStatus::Damaged:
            spdlog::error("prefs: {}", openMessage_);
            pendingNotice_ = kDamagedNotice;
            break;
        case PrefsOpenStatus::Io:
            spdlog::error("prefs: {}", openMessage_);
            pendingNotice_ = kUnsavedNotice;
            break;
    }
}

PrefsModule::~PrefsModule() = default;

PrefsModule* PrefsModule::Current() {
    Engine* engine = Engine::CurrentOrNull();
    return engine ? engine->GetModule<PrefsModule>() : nullptr;
}

void PrefsModule::OnEndOfFrame() { store_->CommitFrame(); }

}  // namespace zelvo::engine
