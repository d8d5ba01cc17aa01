#include "core/BaseScene.h"

#include <memory>
#include <utility>

#include "core/Popup.h"
#include "engine/Input.h"
#include "engine/UIFactory.h"
#include "engine/UIImage.h"
#include "engine/World.h"

namespace Tavrel::Core {

using Engine::GameObject;
using Engine::Handle;
using Engine::Image;
using Engine::Routine;

namespace {

// The name a popup object gets: the last part of its template path ("AlertPopup").
std::string ObjectNameOf(const std::string& path) { return path.substr(path.find_last_of('/') + 1); }

} // namespace

Engine::Canvas* BaseScene::PopupCanvas() const {
    if (Engine::Canvas* c = canvas.Get()) return c;
    if (auto* own = gameObject->GetComponentInParent<Engine::Canvas>()) return own;
    return GetWorld().FindObjectOfType<Engine::Canvas>();
}

void BaseScene::OpenPopupObject(std::string popupName, std::function<void(GameObject&)> onOpened,
                                bool darkenBackground) {
    StartCoroutine(OpenPopupRoutine(std::move(popupName), std::move(onOpened), darkenBackground));
}

Routine BaseScene::OpenPopupRoutine(std::string popupName, std::function<void(GameObject&)> onOpened,
                                    bool darkenBackground) {
    // The load reports back through shared state: the callback may come after this scene is gone.
    struct Load {
        bool done = false;
        Engine::TemplateBuilder builder;
    };
    auto load = std::make_shared<Load>();
    GetWorld().LoadTemplateAsync(popupName, [load](const Engine::TemplateBuilder* builder) {
        load->done = true;
        if (builder) load->builder = *builder;
    });
    while (!load->done) co_await Engine::NextFrame{};
    if (!load->builder) co_return;  // no such popup: nothing opens, the stacks stay as they are

    Engine::Canvas* target = PopupCanvas();
    if (!target) co_return;
    GameObject* parent = target->gameObject;

    if (darkenBackground) {
        // Black over the whole canvas, which also keeps touches off what is below.
        Image* panel = Engine::UIFactory::CreateImage(parent, "Panel", target->referenceResolution, {}, nullptr,
                                                      Engine::Color::Black().WithAlpha(0.0f));
        panel->GetRect().pivot = {0.5f, 0.5f};
        panel->GetRect().Stretch();
        currentPanels.emplace_back(panel->gameObject);
        panelFades.push_back(StartCoroutine(FadeIn(panel, kPanelFadeSeconds)));
    } else {
        // No darkening, but still one panel entry per popup so closing stays paired.
        currentPanels.emplace_back();
        panelFades.emplace_back();
    }

    GameObject* popup = GetWorld().Instantiate(load->builder, ObjectNameOf(popupName), parent);
    if (auto* behaviour = popup->GetComponent<Popup>()) behaviour->parentScene = this;
    if (onOpened) onOpened(*popup);
    currentPopups.emplace_back(popup);
}

void BaseScene::ClosePopup() {
    if (currentPopups.empty()) return;
    // A popup destroyed without closing still takes its panel with it: a panel left behind
    // would darken the scene and swallow its touches for good.
    currentPopups.pop_back();
    if (currentPanels.empty()) return;
    const Handle<GameObject> panel = currentPanels.back();
    currentPanels.pop_back();
    const Engine::RoutineHandle fade = panelFades.empty() ? Engine::RoutineHandle{} : panelFades.back();
    if (!panelFades.empty()) panelFades.pop_back();
    if (fade) StopCoroutine(fade);
    if (GameObject* p = panel.Get()) {
        Handle<GameObject> doomed = panel;
        StartCoroutine(FadeOut(p->GetComponent<Image>(), kPanelFadeSeconds, [doomed] {
            if (GameObject* o = doomed.Get()) o->GetWorld().Destroy(o);
        }));
    }
}

void BaseScene::CloseCurrentPopup() {
    if (Popup* top = TopPopup()) top->Close();
}

Popup* BaseScene::TopPopup() const {
    if (currentPopups.empty()) return nullptr;
    GameObject* top = currentPopups.back().Get();
    return top ? top->GetComponent<Popup>() : nullptr;
}

Routine BaseScene::FadeIn(Handle<Image> image, float time) { return FadeTo(std::move(image), time, kPanelAlpha, {}); }

Routine BaseScene::FadeOut(Handle<Image> image, float time, std::function<void()> onDone) {
    return FadeTo(std::move(image), time, 0.0f, std::move(onDone));
}

Routine BaseScene::FadeTo(Handle<Image> image, float time, float target, std::function<void()> onDone) {
    if (!image) {
        if (onDone) onDone();
        co_return;
    }
    const float a0 = image->color.a;
    float t = 0.0f;
    // The last value written is the one just short of t = 1: the target is approached.
    while (t < 1.0f) {
        image->color.a = a0 + (target - a0) * t;
        co_await Engine::NextFrame{};
        if (!image) co_return;
        t += time > 0.0f ? GetWorld().clock.deltaTime / time : 1.0f;
    }
    if (onDone) onDone();
}

void BaseScene::Update() {
    if (GetWorld().input.BackKeyPressedThisFrame()) OnBackKey();
}

void BaseScene::OnBackKey() {
    if (HasOpenPopups()) {
        CloseCurrentPopup();
    } else {
        OnBackKeyWithoutPopup();
    }
}

} // namespace Tavrel::Core
