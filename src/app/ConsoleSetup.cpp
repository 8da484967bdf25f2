/*
 * Registers, for each type of control, small functions that the automation console can call to
 * read its text, flag or fill, to find where to press it, or to type into it. A type takes part
 * only in what is registered for it: a UIText can be read but has no press point. The press points
 * come from centreOf.
 */
#include "app/ConsoleSetup.h"

#include "platform/core/SceneObject.h"
#include "platform/render/TextLabel.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIInputField.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UIScrollBar.h"
#include "platform/ui/UIText.h"

using console::ConsoleControls;

namespace app {

namespace {
plat::Vec2 centreOf(const plat::Component& c) {
    // A control whose object has a UIRect is pressed at the rectangle's centre on the canvas;
    // without one, the object's own position serves.
    if (auto* r = c.object().get<plat::UIRect>()) return r->canvasCentre();
    return c.object().position().xy();
}
}  // namespace

void teachConsoleControls(ConsoleControls& c) {
    c.readText<plat::UIText>([](const plat::UIText& t) { return t.text; });
    c.readText<plat::TextLabel>([](const plat::TextLabel& t) { return t.text(); });
    c.readText<plat::UIInputField>([](const plat::UIInputField& f) { return f.text(); });
    c.readInteractable<plat::UIButton>([](const plat::UIButton& b) { return b.interactable; });
    c.readInteractable<plat::UIInputField>([](const plat::UIInputField& f) { return f.interactable; });
    c.readFill<plat::UIImage>([](const plat::UIImage& i) { return i.fillAmount; });
    c.pressAt<plat::UIButton>([](const plat::UIButton& b) { return centreOf(b); });
    c.pressAt<plat::UIInputField>([](const plat::UIInputField& f) { return centreOf(f); });
    c.pressAt<plat::UIScrollBar>([](const plat::UIScrollBar& s) { return centreOf(s); });
    c.typeInto<plat::UIInputField>([](plat::UIInputField& f, const std::string& s) { f.setTextAsTyped(s); });
}

}  // namespace app
