// Cost of the UI's per-frame work: laying out and turning into quads a canvas of 60 panels
// (each a sliced background, a button, a radial fill, an icon and two labels), reported as a
// ratio to a baseline that writes the same number of plain quads straight into a draw list.
#include <benchmark/benchmark.h>

#include <chrono>

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDrawContext.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiModule.h"

namespace zelvo::engine::bench {

namespace {
GameObject* Widget(Scene* s, GameObject* parent, Vec2 pos, Vec2 size) {
    GameObject* g = s->CreateObject("w", parent->transform());
    auto* rt = g->AddComponent<RectTransform>();
    rt->sizeDelta = size;
    rt->SetAnchoredPosition(pos);
    return g;
}

void BuildCanvas(Scene* s) {
    GameObject* canvas = s->CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    for (int i = 0; i < 60; ++i) {
        GameObject* panel = Widget(
            s, canvas, Vec2((i % 6) * 170.0f - 425.0f, (i / 6) * 180.0f - 800.0f), Vec2(160, 170));
        auto* bg = panel->AddComponent<Image>();
        bg->sprite = "rounded_rect";
        bg->type = Image::Type::Sliced;
        GameObject* button = Widget(s, panel, Vec2(0, -50), Vec2(140, 50));
        button->AddComponent<Image>()->sprite = "rounded_rect";
        button->AddComponent<Button>();
        auto* fill = Widget(s, panel, Vec2(-40, 30), Vec2(60, 60))->AddComponent<Image>();
        fill->sprite = "circle";
        fill->type = Image::Type::Filled;
        fill->fillAmount = 0.6f;
        Widget(s, panel, Vec2(40, 30), Vec2(60, 60))->AddComponent<Image>()->sprite = "coin";
        Widget(s, button, Vec2(0, 0), Vec2(140, 50))->AddComponent<Text>()->SetText("BUY 250");
        Widget(s, panel, Vec2(0, 70), Vec2(160, 30))
            ->AddComponent<Text>()
            ->SetText("Ball " + std::to_string(i));
    }
}
}  // namespace

static void BM_UiLayoutAndQuads(benchmark::State& state) {
    Engine engine;
    BuildCanvas(engine.CreateScene("bench"));
    UiModule* ui = engine.GetModule<UiModule>();
    UiDrawList list;
    ui->Layout();
    ui->BuildDrawList(list);  // glyphs baked once, as after the first frame
    const std::size_t quads = list.quads.size();

    // Baseline: the same number of plain quads, no hierarchy, no layout.
    using Clock = std::chrono::steady_clock;
    double baseBest = 1e9;
    UiDrawList plain;
    for (int r = 0; r < 50; ++r) {
        const auto t0 = Clock::now();
        plain.Clear();
        UiDrawContext ctx(plain, 960.0f, nullptr, 0);
        for (std::size_t i = 0; i < quads; ++i)
            ctx.AddRect(UiRect{float(i % 500), float(i / 500), 10, 10}, Vec4(0, 0, 1, 1),
                        Color(1.0f), nullptr);
        benchmark::DoNotOptimize(plain.quads.data());
        baseBest = std::min(baseBest, std::chrono::duration<double>(Clock::now() - t0).count());
    }

    double total = 0.0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        ui->Layout();
        ui->BuildDrawList(list);
        benchmark::DoNotOptimize(list.quads.data());
        total += std::chrono::duration<double>(Clock::now() - t0).count();
    }
    state.counters["quads"] = static_cast<double>(quads);
    state.counters["ratio_to_plain_quads"] =
        total / static_cast<double>(state.iterations()) / baseBest;
    state.SetLabel("360 widgets: layout + quads, against writing the same quads directly");
}
BENCHMARK(BM_UiLayoutAndQuads)->Unit(benchmark::kMicrosecond);

}  // namespace zelvo::engine::bench

BENCHMARK_MAIN();
