#include "platform/services/ServiceCards.h"

#include "platform/core/Build.h"

namespace plat::cards {
namespace {

constexpr Vec2 kScreen{1280, 720};
// The full-screen card's panel on an upright window.
constexpr Vec2 kUprightPanel{680, 900};
// Drawn above every scene canvas and above the kit's own canvas.
constexpr int kOwnCanvasOrder = 1000;
const char* kOwnCanvasName = "ServiceCanvas";

}  // namespace

SceneObject* layer(Engine& engine, const Ref<SceneObject>& given) {
    if (given) return given.get();
    // The fallback canvas is found again by its name alone, so any live root with that name is
    // taken for it. A destroyed one is passed over and replaced below.
    for (SceneObject* root : engine.roots())
        if (root->name() == kOwnCanvasName && !root->isDestroyed()) return root;
    SceneObject* own = build::canvas(engine, kOwnCanvasName, kOwnCanvasOrder);
    own->keepAcrossLoads();
    return own;
}

SceneObject* fullScreen(Engine& engine, SceneObject* layer, const std::string& name, Color color) {
    // The card fits whole into any window, upright too (a tall card there); its backdrop covers
    // all of it.
    SceneObject* card = build::fitWhole(build::object(engine, name, layer), PageShapes::LandscapeAndPortrait);
    // A full-screen button that does nothing: the card takes every press, as an advert does.
    build::stretch(
        build::button(engine, "Backdrop", card, {0, 0, 0}, kScreen, "", [] {}, Color::hex(0x101828, 0.85f), "ui/shade"));
    build::portrait(build::image(engine, "Panel", card, {0, 0, 0}, {1040, 600}, "ui/panel", color), {0, 0, 0},
                    kUprightPanel);
    return card;
}

SceneObject* strip(Engine& engine, SceneObject* layer, const std::string& name, Vec3 position, Vec2 size,
                   Color color) {
    return build::image(engine, name, layer, position, size, "ui/panel", color);
}

SceneObject* caption(Engine& engine, SceneObject* parent, const std::string& name, Vec3 position,
                     const std::string& value, float fontSize, Color color) {
    // The box height follows the font, so size 48 gets 76.8 units; the width is fixed, just inside
    // the 1040 of a card's panel.
    return build::text(engine, name, parent, position, {1000, fontSize * 1.6f}, value, fontSize, color, true);
}

SceneObject* cardCaption(Engine& engine, SceneObject* card, const std::string& name, Vec3 position,
                         const std::string& value, float fontSize, Color color) {
    // Upright, as wide as the card's panel there, with room for a second line.
    return build::portrait(caption(engine, card, name, position, value, fontSize, color), position,
                           Vec2{kUprightPanel.x - 40, fontSize * 3.2f});
}

SceneObject* action(Engine& engine, SceneObject* parent, const std::string& name, Vec3 position, Vec2 size,
                    const std::string& label, std::function<void()> onClick, Color tint) {
    return build::button(engine, name, parent, position, size, label, std::move(onClick), tint);
}

void setCaption(SceneObject* captionObject, const std::string& value) {
    if (captionObject) build::setText(captionObject, value);
}

}  // namespace plat::cards
