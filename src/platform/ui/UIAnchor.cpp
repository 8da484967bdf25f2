/*
 * Shifts, scales and sizes interface objects to suit the window's current shape. apply() works out
 * the full shift and scale a window calls for, then changes the object only by the difference from
 * shift_ and scale_, which record what it added last time. Other code can therefore move the
 * object in between, but code that overwrites the position outright has to reset or re-add the
 * shift, as place() and restingPlace() do.
 */
#include "platform/ui/UIAnchor.h"

#include "platform/core/Engine.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UiSystem.h"

namespace plat {

void UIAnchor::onEnable() { apply(engine().ui().screen()); }

// With a top right anchor, reference {590, 310} lies {-50, -50} from the corner {640, 360}; at
// page scale 0.5 it lands {-25, -25} from the safe area's corner.
Vec2 UIAnchor::anchored(Vec2 reference, Vec2 anchorPoint, const CanvasFit& fit, float pageScale) {
    const Vec2 from = CanvasFit::kReferenceBox.at(anchorPoint);
    return fit.safe.at(anchorPoint) + (reference - from) * pageScale;
}

float UIAnchor::pageScale(const CanvasFit& fit) const {
    if (mode != Mode::FitWhole) return 1;
    const bool arranged = shapes == PageShapes::LandscapeAndPortrait && fit.portrait();
    return fit.pageScale(arranged ? CanvasFit::kPortraitReference : CanvasFit::kReference);
}

// Starts at the parent, since an object's own page scale does not affect the space its local
// position is in.
float UIAnchor::pageScaleAround(const SceneObject& object, const CanvasFit& fit) {
    float s = 1;
    for (const SceneObject* p = object.parent(); p; p = p->parent())
        if (const auto* a = p->get<UIAnchor>()) s *= a->pageScale(fit);
    return s;
}

void UIAnchor::setPortrait(Vec3 position, std::optional<Vec2> size) {
    const Vec3 p = object().localPosition();
    // The present shift is taken out first, so the offset runs from the landscape place even on a
    // portrait window.
    Portrait portrait{Vec2{position.x - (p.x - shift_.x), position.y - (p.y - shift_.y)}, size, {}};
    // A repeated call keeps the first landscape size, as the rectangle may hold its portrait size
    // by now.
    if (portrait_) portrait.landscapeSize = portrait_->landscapeSize;
    else if (const auto* rect = object().get<UIRect>()) portrait.landscapeSize = rect->size;
    portrait_ = portrait;
    apply(engine().ui().screen());
}

void UIAnchor::apply(const CanvasFit& fit) {
    SceneObject& o = object();
    const float around = pageScaleAround(o, fit);
    const bool tall = tallIn(fit);
    // On a portrait window an object with a portrait place moves there first.
    Vec2 shift = tall ? portrait_->offset : Vec2{};
    float scale = 1;
    switch (mode) {
        case Mode::Point: {
            // The anchor point of the reference the place was written on is taken out and the
            // one of this window put in; in a shrunk page the place is already scaled towards
            // the centre.
            const CanvasBox& box = tall ? CanvasFit::kPortraitReferenceBox : CanvasFit::kReferenceBox;
            // Dividing by `around` turns canvas units into the page's local ones. With `around`
            // 0.5 and both right edges at 640, the shift is (640 - 320) / 0.5 = 640: local x 590
            // becomes 1230, which a page centred on 0 draws at 615.
            shift = shift + (fit.safe.at(anchor) - box.at(anchor) * around) / around;
            break;
        }
        case Mode::FitWhole:
            scale = pageScale(fit);
            if (auto* rect = o.get<UIRect>(); rect && shapes == PageShapes::LandscapeAndPortrait)
                rect->size = fit.portrait() ? CanvasFit::kPortraitReference : CanvasFit::kReference;
            break;
        case Mode::Stretch:
            if (auto* rect = o.get<UIRect>()) rect->size = fit.screen.size() / around;
            shift = fit.screen.centre() / around;
            break;
        case Mode::Free: break;
    }
    if (fit.portrait() && (mode == Mode::Point || mode == Mode::Free)) shift = shift + portraitLift;
    if (portrait_ && portrait_->size && mode != Mode::Stretch)
        if (auto* rect = o.get<UIRect>()) rect->size = tall ? *portrait_->size : portrait_->landscapeSize;
    const Vec3 p = o.localPosition();
    // Applying the same window again adds nothing.
    o.setLocalPosition({p.x + shift.x - shift_.x, p.y + shift.y - shift_.y, p.z});
    if (scale != scale_) o.setLocalScale(o.localScale() * (scale / scale_));
    shift_ = shift;
    scale_ = scale;
}

Vec3 UIAnchor::layoutPosition(const SceneObject& object) {
    const Vec3 p = object.localPosition();
    const auto* a = object.get<UIAnchor>();
    return a ? Vec3{p.x - a->shift_.x, p.y - a->shift_.y, p.z} : p;
}

Vec3 UIAnchor::restingPlace(const SceneObject& object, Vec3 layoutPlace) {
    const auto* a = object.get<UIAnchor>();
    return a ? Vec3{layoutPlace.x + a->shift_.x, layoutPlace.y + a->shift_.y, layoutPlace.z} : layoutPlace;
}

void UIAnchor::place(SceneObject& object, Vec3 reference) {
    object.setLocalPosition(reference);
    auto* a = object.get<UIAnchor>();
    if (!a || a->mode != Mode::Point) return;
    a->anchor.x = reference.x < 0 ? 0.0f : reference.x > 0 ? 1.0f : 0.5f;
    // The position just written holds no shift, so the old one is forgotten before apply() would
    // subtract it.
    a->shift_ = {};
    a->apply(object.engine().ui().screen());
}

void UIAnchor::applyAll(Engine& engine, const CanvasFit& fit) {
    for (SceneObject* o : engine.allObjects())
        for (const auto& c : o->components())
            if (auto* a = dynamic_cast<UIAnchor*>(c.get()); a && !a->isDestroyed()) a->apply(fit);
}

}  // namespace plat
