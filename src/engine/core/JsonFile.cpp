#include "engine/core/JsonFile.h"

namespace zelvo::engine {

LoadResult JsonFile::Parse(const std::string& text, nlohmann::json& out) {
    bool tooDeep = false;
    // The callback sees the depth of every value as it is read; past the limit nothing more
    // is kept, and the flag turns the whole parse into a refusal.
    const nlohmann::json::parser_callback_t limit =
        [&tooDeep](int depth, nlohmann::json::parse_event_t event, nlohmann::json&) {
            if (depth >= kMaxDepth && (event == nlohmann::json::parse_event_t::object_start ||
                                       event == nlohmann::json::parse_event_t::array_start))
                tooDeep = true;
            return !tooDeep;
        };
    nlohmann::json j;
    try {
        j = nlohmann::json::parse(text, limit);
    } catch (const nlohmann::json::exception& e) {  // parse errors and number overflow
        return LoadResult::Fail(std::string("not valid JSON: ") + e.what());
    }
    if (tooDeep)
        return LoadResult::Fail("arrays and objects are nested deeper than " +
                                std::to_string(kMaxDepth) + " levels");
    out = std::move(j);
    return LoadResult::Ok();
}

}  // namespace zelvo::engine
