/*
 * Turns frame times into an averaged readout. update adds up one rate per frame and, once the
 * interval has run out, hands the mean to show and starts afresh. The mean is taken over frames,
 * so one frame at 60 and one at 30 read 45.
 */
#include "util/FPSHUD.h"

#include <fmt/format.h>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/render/TextLabel.h"
#include "platform/render/Tintable.h"
#include "platform/core/Time.h"
#include "platform/ui/UIText.h"

namespace util {

namespace {
bool hasText(const plat::SceneObject& o) { return o.get<plat::UIText>() || o.get<plat::TextLabel>(); }
}  // namespace

void FPSHUD::start() {
    if (!hasText(object())) {
        plat::log::info("UtilityFramesPerSecond needs a GUIText component!");
        setEnabled(false);
        return;
    }
    timeleft = updateInterval;
}

void FPSHUD::update() {
    const float dt = plat::Time::deltaTime();
    if (dt <= 0) return;  // a paused frame has no rate
    timeleft -= dt;
    // deltaTime is scaled by timeScale, so the division gives the real rate: at half speed a 1/60
    // s frame has dt 1/120, and 0.5 / (1/120) = 60.
    accum += plat::Time::timeScale() / dt;
    ++frames;
    if (timeleft > 0) return;
    show(accum / static_cast<float>(frames));
    accum = 0;
    frames = 0;
    timeleft = updateInterval;
}

void FPSHUD::show(float fps) {
    const std::string text = fmt::format("{:.2f} FPS", fps);
    const plat::Color color = fps < 30 ? plat::Color::red() : plat::Color::black();
    if (auto* t = object().get<plat::UIText>()) {
        t->text = text;
        t->setTint(color);
    } else if (auto* l = object().get<plat::TextLabel>()) {
        l->setText(text);
        l->setTint(color);
    }
}

}  // namespace util
