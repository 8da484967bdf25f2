#include "platform/ui/UIAnchor.h"

#include "platform/core/Engine.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UiSystem.h"

namespace plat {

void UIAnchor::onEnable() { apply(engine().ui().screen()); }

Vec2 UIAnchor::anchored(Vec2 reference, Vec2 anchorPoint, const CanvasFit& fit, float pageScale) {
    const Vec2 from = CanvasFit::kReferenceBox.at(anchorPoint);
    return fit.safe.at(anchorPoint) + (reference - from) * pageScale;
}

float UIAnchor::pageScaleAround(const SceneObject& object, const CanvasFit& fit) {
    float s = 1;
    for (const SceneObject* p = object.parent(); p; p = p->parent())
        if (const auto* a = p->get<UIAnchor>(); a && a->mode == Mode::FitWhole) s *= fit.pageScale();
    return s;
}

void UIAnchor::apply(const CanvasFit& fit) {
    SceneObject& o = object();
    const float around = pageScaleAround(o, fit);
    Vec2 shift{};
    float scale = 1;
    switch (mode) {
        case Mode::Point: {
            // In a shrunk page the reference position is already scaled towards the centre:
            // the shift takes the anchor point out and puts the one of this window in.
            const Vec2 from = CanvasFit::kReferenceBox.at(anchor);
            shift = (fit.safe.at(anchor) - from * around) / around;
            break;
        }
        case Mode::FitWhole: scale = fit.pageScale(); break;
        case Mode::Stretch:
            if (auto* rect = o.get<UIRect>()) rect->size = fit.screen.size() / around;
            shift = fit.screen.centre() / around;
            break;
    }
    const Vec3 p = o.localPosition();
    o.setLocalPosition({p.x + shift.x - shift_.x, p.y + shift.y - shift_.y, p.z});
    if (scale != scale_) o.setLocalScale(o.localScale() * (scale / scale_));
    shift_ = shift;
    scale_ = scale;
}

void UIAnchor::place(SceneObject& object, Vec3 reference) {
    object.setLocalPosition(reference);
    auto* a = object.get<UIAnchor>();
    if (!a || a->mode != Mode::Point) return;
    a->anchor.x = reference.x < 0 ? 0.0f : reference.x > 0 ? 1.0f : 0.5f;
    a->shift_ = {};
    a->apply(object.engine().ui().screen());
}

void UIAnchor::applyAll(Engine& engine, const CanvasFit& fit) {
    for (SceneObject* o : engine.allObjects())
        for (const auto& c : o->components())
            if (auto* a = dynamic_cast<UIAnchor*>(c.get()); a && !a->isDestroyed()) a->apply(fit);
}

}  // namespace plat
