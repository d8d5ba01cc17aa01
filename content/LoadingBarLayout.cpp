/*
 * Builds the loading screen's object tree in code and returns the component that runs it. A call
 * first looks for a bar already in the world and builds only when there is none. The pictures and
 * the label hang under one overlay with a single canvas group, while the bar component sits on the
 * canvas root above them and is handed that group and the fill picture.
 */
#include "content/LoadingBarLayout.h"

#include "content/HomeArt.h"
#include "content/UiKit.h"
#include "content/Widgets.h"
#include "core/Theme.h"
#include "engine/AnimationClip.h"
#include "engine/Animator.h"
#include "engine/Canvas.h"
#include "engine/UICanvasGroup.h"
#include "engine/UIFactory.h"
#include "engine/UIImage.h"
#include "engine/UIRectTransform.h"
#include "engine/UIText.h"
#include "engine/World.h"
#include "game/ui/LoadingBar.h"

namespace Tavrel::Content {

using namespace Engine;

namespace {

std::shared_ptr<const AnimationClip> Spin() {
    // Built on the first call and shared by later ones, so it is const: a change would reach every
    // animator using it.
    static const auto clip = [] {
        auto c = std::make_shared<AnimationClip>();
        c->duration = 1.2f;
        c->loop = true;
        // A full turn ends at the angle it began with, so the loop restarts without a jump; 360
        // degrees in 1.2 seconds averages 300 a second.
        c->Add(AnimatedProperty::Rotation, {{0.0f, 0.0f}, {1.2f, -360.0f}});
        return c;
    }();
    return clip;
}

} // namespace

Game::UI::LoadingBar* AddLoadingBar(World& world) {
    if (auto* existing = Game::UI::LoadingBar::Instance(world)) return existing;
    // Lives until the function returns, so it also spans the field assignments after the bar is
    // added.
    World::ConstructionScope scope(world);
    Canvas* canvas = UIFactory::CreateCanvas(world, "LoadingBar", kLoadingBarSortingOrder);
    canvas->fillWindow = true;
    GameObject* root = canvas->gameObject;

    // The overlay first: the bar finds it as its first child.
    GameObject* overlay = UIFactory::CreateElement(root, "Overlay", {1080.0f, 1920.0f});
    overlay->GetComponent<RectTransform>()->Stretch();
    auto* group = overlay->AddComponent<CanvasGroup>();
    // Wider than the canvas so it covers the bars beside a letterboxed screen, and it takes
    // every touch while the switch runs.
    UIFactory::CreateImage(overlay, "Cover", {1080.0f * 4.0f, 1920.0f * 4.0f}, {}, nullptr,
                           Core::Theme::Of(world).Colour("loadingCover"));
    Image* backdrop = Widgets::Picture(overlay, "Backdrop", {1080.0f, 1920.0f}, {}, HomeArt::LoadingBackdrop(world));
    backdrop->GetRect().Cover();

    Image* swirl = Widgets::Picture(overlay, "Spinner", {260.0f, 260.0f}, {0.0f, 160.0f}, HomeArt::Swirl(world, 256));
    auto* spin = swirl->gameObject->AddComponent<Animator>();
    spin->AddState("Spin", Spin());

    Text* label = UiKit::TitleLabel(overlay, "Label", "Loading...", {800.0f, 120.0f}, {0.0f, -80.0f}, 84.0f);
    label->raycastTarget = false;

    const Vec2 barSize{720.0f, 72.0f};
    Widgets::Picture(overlay, "Trough", barSize, {0.0f, -220.0f}, HomeArt::BarTrough(world, 720, 72));
    // The 16 units taken off each dimension leave 704 by 56, the size the art is drawn at, and an
    // 8 unit rim of trough on every side.
    Image* fill = Widgets::Picture(overlay, "Fill", barSize - Vec2{16.0f, 16.0f}, {0.0f, -220.0f},
                                   HomeArt::BarFill(world, 704, 56));
    fill->type = Image::Type::Filled;
    fill->fillMethod = Image::FillMethod::Horizontal;
    fill->fillOrigin = Image::FillOrigin::Left;
    // Starts empty; at 0.5 the left 352 of the 704 units would show.
    fill->fillAmount = 0.0f;

    auto* bar = root->AddComponent<Game::UI::LoadingBar>();
    bar->progressFill = fill;
    bar->overlayGroup = group;
    return bar;
}

} // namespace Tavrel::Content
