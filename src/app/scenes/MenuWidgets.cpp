/*
 * Assembles the menu's widgets from the build helpers. Each function makes one parent object,
 * hangs its icon and caption under it at offsets from the parent's centre, and returns the parent.
 * Captions funnel through label, which rimmedLabel restyles for both kinds of button.
 */
#include "app/scenes/MenuWidgets.h"

#include "app/art/Palette.h"
#include "platform/core/Build.h"
#include "platform/ui/UIText.h"
#include "platform/ui/UITouchBlocker.h"

namespace scenes {

namespace pal = art::palette;

plat::SceneObject* label(plat::Engine& e, const std::string& name, plat::SceneObject* parent, plat::Vec3 at,
                         plat::Vec2 size, const std::string& value, float font, plat::Color color, bool bold) {
    return build::text(e, name, parent, at, size, value, font, color, bold);
}

plat::SceneObject* rimmedLabel(plat::Engine& e, const std::string& name, plat::SceneObject* parent, plat::Vec3 at,
                               plat::Vec2 size, const std::string& value, float font) {
    plat::SceneObject* t = label(e, name, parent, at, size, value, font, pal::kWhite);
    // Used without a null check, so label has to return the very object that carries the UIText.
    auto* text = t->get<plat::UIText>();
    text->outline = true;
    text->shadow = true;
    return t;
}

plat::SceneObject* roundButton(plat::Engine& e, const std::string& name, plat::SceneObject* parent, plat::Vec3 at,
                               float size, const std::string& icon, const std::string& caption, plat::Color tint,
                               std::function<void()> onClick) {
    plat::SceneObject* b = build::button(e, name, parent, at, {size, size}, "", std::move(onClick), tint, "ui/circle");
    build::image(e, name + "Icon", b, {0, 0}, {size * 0.55f, size * 0.55f}, icon);
    // The caption is centred 14 units below the button's lower edge: size 78 gives y = -39 - 14 =
    // -53 in a box 138 wide. An empty caption creates no "Txt" child.
    if (!caption.empty()) rimmedLabel(e, name + "Txt", b, {0, -size * 0.5f - 14}, {size + 60, 26}, caption, 19);
    return b;
}

plat::SceneObject* pillButton(plat::Engine& e, const std::string& name, plat::SceneObject* parent, plat::Vec3 at,
                              plat::Vec2 size, const std::string& icon, const std::string& caption, plat::Color tint,
                              std::function<void()> onClick) {
    plat::SceneObject* b = build::button(e, name, parent, at, size, "", std::move(onClick), tint);
    const float iconSize = size.y * 0.55f;
    const float iconX = -size.x / 2 + size.y * 0.55f;
    if (!icon.empty()) build::image(e, name + "Icon", b, {iconX, 2}, {iconSize, iconSize}, icon);
    // With an icon the text shifts right and narrows to clear it. A 260 by 76 pill has its icon's
    // right edge near -67 and its text box starting near -65. Without an icon the text is centred
    // with 12 units free at each side.
    const float textX = icon.empty() ? 0 : size.y * 0.28f;
    const float textW = icon.empty() ? size.x - 24 : size.x - size.y * 1.15f;
    rimmedLabel(e, name + "Txt", b, {textX, 2}, {textW, size.y * 0.6f}, caption, size.y * 0.4f);
    return b;
}

plat::SceneObject* coinBadge(plat::Engine& e, const std::string& name, plat::SceneObject* parent, plat::Vec3 at,
                             const std::string& textName, plat::SceneObject*& text) {
    plat::SceneObject* badge = build::image(e, name, parent, at, {230, 64}, "ui/button",
                                            plat::Color::hex(0xFFFFFF, 0.92f));
    build::image(e, name + "Icon", badge, {-82, 0}, {54, 54}, "icon/coin");
    // The caller's pointer gets the text object, not the badge; "0" stands until a balance is
    // written to it.
    text = label(e, textName, badge, {22, 0}, {150, 50}, "0", 32, pal::kText);
    return badge;
}

plat::SceneObject* screenCover(plat::Engine& e, const std::string& name, plat::SceneObject* parent, plat::Color color,
                               const std::string& picture) {
    plat::SceneObject* cover = build::image(e, name, parent, {0, 0}, kScreen, picture, color);
    cover->add<plat::UITouchBlocker>();
    return build::stretch(cover);
}

}  // namespace scenes
