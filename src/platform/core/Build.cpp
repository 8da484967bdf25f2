/*
 * Stacks small steps into ready-made scene objects: a plain object gains a rectangle, the
 * rectangle gains a picture or a text, and a picture gains a click handler and a caption. The
 * engine passed in makes the objects; the builders hand back plain pointers and keep no state. The
 * placing helpers work on an existing object, share the one UIAnchor on it and return the object,
 * so calls can be nested. The last two functions change a finished control and accept a null
 * object.
 */
#include "platform/core/Build.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/UIAnchor.h"
#include "platform/ui/UiSystem.h"
#include "platform/render/Contrast.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextLabel.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UIText.h"

namespace build {

plat::SceneObject* object(plat::Engine& engine, const std::string& name, plat::SceneObject* parent,
                          plat::Vec3 position) {
    plat::SceneObject* o = engine.createObject(name, parent);
    o->setLocalPosition(position);
    return o;
}

void sprite(plat::SceneObject* obj, const std::string& picture, float size, plat::Color tint, int order) {
    auto* s = obj->add<plat::SpriteRenderer>();
    s->sprite = plat::Sprites::get(picture);
    s->setSize({size, size});
    s->setTint(tint);
    s->sortingOrder = order;
}

void worldText(plat::SceneObject* obj, const std::string& text, float height, plat::Color color, bool bold) {
    auto* t = obj->add<plat::TextLabel>();
    t->setText(text);
    t->setHeight(height);
    t->bold = bold;
    t->outline = true;
    t->setTint(color);
}

plat::SceneObject* canvas(plat::Engine& engine, const std::string& name, int order) {
    plat::SceneObject* o = engine.createObject(name);
    o->add<plat::Canvas>()->sortingOrder = order;
    o->add<plat::UIRect>()->size = {1280, 720};
    return o;
}

plat::SceneObject* panel(plat::Engine& engine, const std::string& name, plat::SceneObject* parent, plat::Vec3 position,
                         plat::Vec2 size) {
    plat::SceneObject* o = object(engine, name, parent, position);
    o->add<plat::UIRect>()->size = size;
    return o;
}

plat::SceneObject* image(plat::Engine& engine, const std::string& name, plat::SceneObject* parent, plat::Vec3 position,
                         plat::Vec2 size, const std::string& picture, plat::Color tint) {
    plat::SceneObject* o = panel(engine, name, parent, position, size);
    auto* img = o->add<plat::UIImage>();
    img->sprite = plat::Sprites::get(picture);
    img->setTint(tint);
    // Rounded panels and pills keep their corners at any size.
    if (picture == "ui/panel") img->slice = 24;
    else if (picture == "ui/button") img->slice = 32;
    return o;
}

plat::SceneObject* text(plat::Engine& engine, const std::string& name, plat::SceneObject* parent, plat::Vec3 position,
                        plat::Vec2 size, const std::string& value, float fontSize, plat::Color color, bool bold) {
    plat::SceneObject* o = panel(engine, name, parent, position, size);
    auto* t = o->add<plat::UIText>();
    t->text = value;
    t->fontSize = fontSize;
    t->bold = bold;
    t->setTint(color);
    return o;
}

plat::SceneObject* button(plat::Engine& engine, const std::string& name, plat::SceneObject* parent,
                          plat::Vec3 position, plat::Vec2 size, const std::string& caption,
                          std::function<void()> onClick, plat::Color tint, const std::string& picture) {
    plat::SceneObject* o = image(engine, name, parent, position, size, picture, tint);
    o->add<plat::UIButton>()->onClick = std::move(onClick);
    // The caption is a child named after the button, so "play" gets "playTxt". It covers the
    // button's whole rectangle, and its letters take 42 % of the height: a button 96 high gets a
    // font size of about 40.
    if (!caption.empty())
        text(engine, name + "Txt", o, {0, 0, 0}, size, caption, size.y * 0.42f,
             plat::readableOn(tint, plat::Color::white(), plat::kLargeTextContrast), true);
    return o;
}

namespace {
// Sets only the anchor point and the mode, so portrait settings already on the same UIAnchor stay
// as they are.
plat::SceneObject* withAnchor(plat::SceneObject* obj, plat::Vec2 anchorPoint, plat::UIAnchor::Mode mode) {
    auto* a = obj->get<plat::UIAnchor>();
    if (!a) a = obj->add<plat::UIAnchor>();
    a->anchor = anchorPoint;
    a->mode = mode;
    // Both fields must be set before this, as apply works at once with the current screen. A
    // hidden object is not placed here.
    if (a->isActiveAndEnabled()) a->apply(obj->engine().ui().screen());
    return obj;
}
}  // namespace

plat::SceneObject* anchor(plat::SceneObject* obj, plat::Vec2 anchorPoint) {
    return withAnchor(obj, anchorPoint, plat::UIAnchor::Mode::Point);
}

plat::SceneObject* fitWhole(plat::SceneObject* obj, plat::PageShapes shapes) {
    // The shapes go in first because withAnchor may apply the anchor straight away, and would then
    // fit the page with the old value.
    auto* a = obj->get<plat::UIAnchor>();
    (a ? a : obj->add<plat::UIAnchor>())->shapes = shapes;
    return withAnchor(obj, plat::Anchor::Centre, plat::UIAnchor::Mode::FitWhole);
}

namespace {
// The object's anchor, or a new one that holds it to nothing.
plat::UIAnchor* anchorOrFree(plat::SceneObject* obj) {
    // An anchor already there keeps its mode, so a control held to a corner stays held. Calling
    // anchor() later turns a Free one into Point mode on the same component.
    if (auto* a = obj->get<plat::UIAnchor>()) return a;
    auto* a = obj->add<plat::UIAnchor>();
    a->mode = plat::UIAnchor::Mode::Free;
    return a;
}
}  // namespace

plat::SceneObject* liftUpright(plat::SceneObject* obj, plat::Vec2 by) {
    plat::UIAnchor* a = anchorOrFree(obj);
    // Replaces an earlier lift and does not add to it: 100 followed by 50 leaves 50. Unlike
    // withAnchor, this applies the anchor on a hidden object too.
    a->portraitLift = by;
    a->apply(obj->engine().ui().screen());
    return obj;
}

plat::SceneObject* portrait(plat::SceneObject* obj, plat::Vec3 position, std::optional<plat::Vec2> size) {
    anchorOrFree(obj)->setPortrait(position, size);
    return obj;
}

plat::SceneObject* stretch(plat::SceneObject* obj) {
    return withAnchor(obj, plat::Anchor::Centre, plat::UIAnchor::Mode::Stretch);
}

// Replaces the earlier handler. With a null object or one without a UIButton, the new handler is
// dropped without a message.
void setClick(plat::SceneObject* buttonObj, std::function<void()> onClick) {
    if (!buttonObj) return;
    if (auto* b = buttonObj->get<plat::UIButton>()) b->onClick = std::move(onClick);
}

void setText(plat::SceneObject* obj, const std::string& value) {
    if (!obj) return;
    // A UIText wins over a TextLabel when the object has both; the label then keeps its old text.
    if (auto* t = obj->get<plat::UIText>()) t->text = value;
    else if (auto* l = obj->get<plat::TextLabel>()) l->setText(value);
}

}  // namespace build
