// The menu scene built in a headless engine, with a stand-in match scene that records its loads
// and the network forced on, for the menu, start page and big-size offer tests. The kit is not
// in the scene, so toasts and reports are skipped (the console tests cover those).
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/scenes/MenuScene.h"
#include "match/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/services/Network.h"
#include "platform/store/Prefs.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIInputField.h"
#include "platform/ui/UIText.h"
#include "progression/menuPageHandler.h"
#include "progression/startPage.h"
#include "progression/watchVideoPop2.h"

namespace menutest {

class MenuScene {
public:
    /// Registers the scenes; call prepare() for saved keys, then load().
    MenuScene() {
        match::GameManager::resetStatics();
        plat::Network::setOverride(true);
        engine.registerScene("Menu", 1, scenes::buildMenu);
        engine.registerScene("InGame", 2, [](plat::Engine&) {});
        engine.onSceneLoaded([this](const std::string& s) { loads.push_back(s); });
    }
    ~MenuScene() {
        plat::Network::setOverride(std::nullopt);
        match::GameManager::resetStatics();
    }

    /// Builds the menu scene (its components are created, nothing has started yet).
    void load() {
        engine.loadScene("Menu");
        engine.applyPendingLoad();
        loads.clear();
    }
    /// A returning player: loads the menu with the introduction already seen and opens it.
    void loadPastIntroduction() {
        plat::Prefs::setString("HelpFirstTime", "true");
        load();
        frames(1);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.runFrame();
    }
    void seconds(double s) { frames(static_cast<int>(s * 60 + 0.5)); }

    /// The object of that name; "a/b" is a `b` under the first `a`.
    plat::SceneObject* find(const std::string& name) const {
        const size_t slash = name.find('/');
        if (slash == std::string::npos) return engine.find(name);
        plat::SceneObject* parent = engine.find(name.substr(0, slash));
        for (size_t at = slash; parent && at != std::string::npos;) {
            const size_t next = name.find('/', at + 1);
            parent = parent->findDescendant(name.substr(at + 1, next == std::string::npos ? next : next - at - 1));
            at = next;
        }
        return parent;
    }
    bool shown(const std::string& name) const {
        plat::SceneObject* o = find(name);
        return o && o->activeInHierarchy();
    }
    std::string text(const std::string& name) const {
        plat::SceneObject* o = find(name);
        const plat::UIText* t = o ? o->get<plat::UIText>() : nullptr;
        return t ? t->text : "<no text>";
    }
    /// Clicks a button as a tap would.
    void click(const std::string& name) {
        plat::SceneObject* o = find(name);
        plat::UIButton* b = o ? o->get<plat::UIButton>() : nullptr;
        ASSERT_NE(b, nullptr) << name;
        ASSERT_TRUE(b->onClick) << name;
        b->onClick();
    }
    void typeName(const std::string& value) {
        find("nameEntryObj")->get<plat::UIInputField>()->setTextAsTyped(value);
    }
    bool loadedMatch() const { return !loads.empty() && loads.back() == "InGame"; }

    plat::Engine engine{plat::EngineConfig{.headless = true, .seed = 3}};
    std::vector<std::string> loads;
};

}  // namespace menutest
