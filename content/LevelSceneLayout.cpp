/*
 * Builds the level map scene and the popup that starts a level. BuildLevelScene is the entry: it
 * creates the loader, sounds, camera and canvas, adds the LevelScene component, and then lets
 * BuildMap fill that component's scroll fields and lay out the segments with their level buttons.
 * The segments start hidden and are chained in both directions, and a sensor fixed to the view
 * meets their trigger boxes as the map scrolls. The lives and coins bars and the two side buttons
 * go over the map in a layer of their own. RegisterLevelScene makes the scene, the popup and the
 * avatar available by name.
 */
#include "content/LevelSceneLayout.h"

#include <cmath>
#include <string>

#include "content/GamePopupParts.h"
#include "content/GamePopupTemplates.h"
#include "content/HomeArt.h"
#include "content/HudArt.h"
#include "content/LoadingBarLayout.h"
#include "content/MapArt.h"
#include "content/PopupTemplates.h"
#include "content/TypeScale.h"
#include "content/UiKit.h"
#include "content/Widgets.h"
#include "core/Theme.h"
#include "core/AnimatedButton.h"
#include "core/SceneTransition.h"
#include "core/SoundSetup.h"
#include "engine/Animator.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/Collider2D.h"
#include "engine/UIFactory.h"
#include "engine/UIImage.h"
#include "engine/UIRectTransform.h"
#include "engine/UIScrollRect.h"
#include "engine/UIText.h"
#include "engine/World.h"
#include "game/common/Loader.h"
#include "game/common/SceneNames.h"
#include "game/popups/AlertPopup.h"
#include "game/popups/PopupPaths.h"
#include "game/popups/SpinWheelButton.h"
#include "game/popups/StartGamePopup.h"
#include "game/scenes/AdNetworkSetup.h"
#include "game/scenes/LevelScene.h"
#include "game/scenes/RewardedAdButton.h"
#include "game/ui/BuyCoinsBar.h"
#include "game/ui/BuyLivesBar.h"
#include "game/ui/LevelAvatar.h"
#include "game/ui/LevelButton.h"
#include "game/ui/MapCamera.h"
#include "game/ui/NextMapEcript.h"

namespace Tavrel::Content {

using namespace Engine;
using Game::Scenes::LevelScene;

namespace {

// The name the avatar builder is registered under; the level scene itself is handed the builder
// function directly.
constexpr const char* kAvatarTemplate = "Map/LevelAvatar";
constexpr float kCanvasAspect = 1080.0f / 1920.0f;
// The shine behind the current level turns this many degrees a second.
constexpr float kShineDegreesPerSecond = 24.0f;

std::shared_ptr<Texture> MapPicture(World& world, const std::string& name) {
    return world.resources.LoadTexture(MapArt::PicturePath(name));
}

using Widgets::OnClick;
using Widgets::Picture;
using Widgets::Pressable;
using Widgets::PressSound;

// The level scene's colours are the theme's "levelScene..." names.
Color Palette(World& world, const char* name) { return Core::Theme::Of(world).Colour(name); }

Text* Label(GameObject* parent, std::string name, std::string text, float fontSize, Vec2 size, Vec2 position, Color colour,
            Color outline, float outlineWidth) {
    const Color shadow = Core::Theme::Of(parent->GetWorld()).Colour("levelSceneLetterShadow");
    // The shadow's drop grows with the outline, so a thick edge does not hide it: an outline of 6
    // gives a shadow 4.8 units down.
    Text* label = Widgets::Label(parent, std::move(name), std::move(text), fontSize, size, position, colour,
                                 {outline, outlineWidth, shadow, {0.0f, -outlineWidth * 0.8f}});
    // The letters let touches through, so a press on a number reaches the button under it.
    label->raycastTarget = false;
    return label;
}

// Numbers on the map (levels, lives, coins, the next life's time) are in the display face.
Text* Numeral(Text* label) {
    label->font = TypeScale::DisplayFont();
    return label;
}

// Turns its object slowly, for as long as it is shown. A soft glow turning a degree at a
// time looks the same twenty times a second as sixty: the window sleeps in between.
class Spin : public Behaviour {
public:
    static constexpr double kBeatsPerSecond = 20.0;
    float degreesPerSecond = kShineDegreesPerSecond;
    void Update() override {
        World& world = GetWorld();
        // The step follows the time passed, not the number of frames, so the speed stays the same
        // at any frame rate: 24 degrees a second makes 1.2 degrees in a twentieth of a second.
        GetTransform().localRotation -= degreesPerSecond * world.clock.deltaTime;
        // Asks for a frame at the next twentieth of a second on the world's clock: at time 1.23
        // the floor gives 1.20 and the request is for 1.25. The tiny addition matters when the
        // clock is on a beat but the product comes out just under a whole number; without it the
        // request would be for the present moment again. Since the beats are counted on the shared
        // clock, several spinning objects ask for the same frames.
        world.RequestAnimationFrameAt(std::floor(world.clock.time * kBeatsPerSecond + 1e-6) / kBeatsPerSecond +
                                      1.0 / kBeatsPerSecond);
    }
};

// A segment draws its picture the first time it is shown, so a long map only pays for the
// part the player has scrolled near.
class SegmentArt : public Behaviour {
public:
    int index = 0;
    int levels = 0;
    void OnEnable() override {
        auto* image = GetComponent<Image>();
        // BuildMap creates the segment's image without a texture, and that empty texture is the
        // sign that nothing has been drawn yet. When a segment is hidden and shown again, it keeps
        // its first picture.
        if (image && !image->texture) image->texture = MapArt::SegmentPicture(GetWorld(), index, levels);
    }
};

// The position is relative to the segment's bottom centre, not to the whole map. The look is not
// decided here: LevelButton gets the sprites, both number labels, the stars and the shine, and the
// button starts with the locked face.
void BuildLevelButton(GameObject* segment, int level, Vec2 position) {
    World& world = segment->GetWorld();
    GameObject* root = UIFactory::CreateElement(segment, "Level" + std::to_string(level), {MapArt::kButtonSize, MapArt::kButtonSize}, position);
    auto* button = root->AddComponent<Game::UI::LevelButton>();
    button->numLevel = level;
    button->currentButtonSprite = MapPicture(world, "ButtonCurrent");
    button->playedButtonSprite = MapPicture(world, "ButtonPlayed");
    button->lockedButtonSprite = MapPicture(world, "ButtonLocked");
    button->yellowStarSprite = UiKit::StarPicture(world, 64, true);

    // Created before the face, so it lies behind it.
    Image* shine = Picture(root, "Shine", {270.0f, 270.0f}, {}, MapPicture(world, "Shine"));
    shine->gameObject->AddComponent<Spin>();
    button->shineAnimation = shine->gameObject;

    Image* face = UIFactory::CreateImage(root, "Button", {MapArt::kButtonSize, MapArt::kButtonSize}, {}, button->lockedButtonSprite);
    // The press is wired to the face, while LevelButton sits on the parent object together with
    // the shine and the stars.
    OnClick(Pressable(face, PressSound::Off), button, &Game::UI::LevelButton::OnLevelButtonPressed);
    button->buttonImage = face;
    const std::string number = std::to_string(level);
    // The blue and the pink number have the same text at the same place, so they cover each other
    // while both are shown.
    button->numLevelTextBlue = Numeral(Label(face->gameObject, "NumberBlue", number, 62.0f, {110.0f, 80.0f}, {0.0f, 2.0f},
                                     Palette(world, "levelSceneNumberBlue"), Palette(world, "levelSceneNumberEdge"), 6.0f));
    button->numLevelTextPink = Numeral(Label(face->gameObject, "NumberPink", number, 62.0f, {110.0f, 80.0f}, {0.0f, 2.0f},
                                     Palette(world, "levelSceneNumberPink"), Palette(world, "levelSceneNumberEdge"), 6.0f));

    const auto off = UiKit::StarPicture(world, 64, false);
    // The stars hang in a shallow arc under the button: the middle one is 14 units lower and the
    // outer two are tilted 18 degrees in opposite directions.
    const Vec2 places[] = {{-52.0f, -66.0f}, {0.0f, -80.0f}, {52.0f, -66.0f}};
    const float turns[] = {18.0f, 0.0f, -18.0f};
    // Pointers to the three fields, so that one loop can fill star1 to star3.
    Handle<GameObject>* stars[] = {&button->star1, &button->star2, &button->star3};
    for (int i = 0; i < 3; ++i) {
        Image* star = Picture(root, "Star" + std::to_string(i + 1), {54.0f, 54.0f}, places[i], off);
        star->gameObject->transform.localRotation = turns[i];
        *stars[i] = star->gameObject;
    }
}

// Lays out the map from bottom to top: start cap, segments, end cap. The scene has to exist
// already, because its scrollRect, scrollView and scrollSensor are set here.
GameObject* BuildMap(GameObject* canvas, LevelScene& scene, int levels) {
    World& world = canvas->GetWorld();
    // Beside the map's column in a wide window: the candy world, dimmed, rather than bare bands.
    Image* sides = Widgets::Picture(canvas, "MapSides", {1080.0f, 1920.0f}, {}, HomeArt::LoadingBackdrop(world),
                                    Palette(world, "levelSceneSidesTint"));
    sides->GetRect().Cover();
    // The view is the whole window (a drag anywhere scrolls); the map keeps its width.
    GameObject* viewport = UIFactory::CreateElement(canvas, "Map", {1080.0f, 1920.0f});
    // Stretched before the content is placed, because the content's position below is read from
    // this rectangle.
    viewport->GetComponent<RectTransform>()->Stretch();
    auto* scroll = viewport->AddComponent<ScrollRect>();
    // The view catches drags anywhere on the map, also between the buttons.
    Image* catcher = UIFactory::CreateImage(viewport, "DragArea", {1080.0f, 1920.0f}, {}, nullptr, Color::Clear());
    catcher->GetRect().Stretch();

    const float height = MapArt::ContentHeight(levels);
    GameObject* content = UIFactory::CreateElement(viewport, "Content", {1080.0f, height});
    auto* rect = content->GetComponent<RectTransform>();
    // With the pivot at the bottom centre, heights inside the content count up from the map's
    // lower end.
    rect->pivot = {0.5f, 0.0f};
    // Level 1 at the bottom of the window.
    content->transform.localPosition = {0.0f, viewport->GetComponent<RectTransform>()->LocalRect().min.y};
    // Through scrollRect the scene reaches the scrolling, through scrollView the object that
    // moves.
    scroll->content = rect;
    scene.scrollRect = scroll;
    scene.scrollView = content;

    // MapArt gives the lower edge of each piece, so the pivot is moved to the bottom centre and
    // the height can be used as it is.
    auto placeBottom = [](Image* image, float y) {
        image->GetRect().pivot = {0.5f, 0.0f};
        image->gameObject->transform.localPosition = {0.0f, y};
    };
    placeBottom(Picture(content, "Start", {1080.0f, MapArt::kBottomCap}, {}, MapArt::BottomCapPicture(world)), 0.0f);

    const int segments = MapArt::SegmentCount(levels);
    GameObject* previous = nullptr;
    for (int k = 0; k < segments; ++k) {
        // The picture is left empty on purpose; SegmentArt draws it when the segment is shown.
        Image* picture = Picture(content, "MapSegment" + std::to_string(k + 1), {MapArt::kSegmentWidth, MapArt::kSegmentHeight}, {}, nullptr);
        placeBottom(picture, MapArt::SegmentBottom(k));
        GameObject* segment = picture->gameObject;
        auto* art = segment->AddComponent<SegmentArt>();
        art->index = k;
        art->levels = levels;
        auto* area = segment->AddComponent<BoxCollider2D>();
        // The boxes are triggers: they report the sensor and push nothing.
        area->isTrigger = true;
        area->size = {MapArt::kSegmentWidth, MapArt::kSegmentHeight};
        // The segment's origin is at its bottom, so the box is raised by half its height to cover
        // the segment exactly.
        area->offset = {0.0f, MapArt::kSegmentHeight * 0.5f};
        auto* link = segment->AddComponent<Game::UI::NextMapEcript>();
        // Links neighbours both ways. The first segment keeps an empty prev and the last one an
        // empty next.
        if (previous) {
            link->prev = previous;
            previous->GetComponent<Game::UI::NextMapEcript>()->next = segment;
        }
        // Level numbers start at 1, segment indices at 0. If a segment held 10 levels, the one
        // with index 2 would take 21 to 30, and on a map of 25 levels the minimum would stop it at
        // 25.
        for (int level = k * MapArt::kSegmentLevels + 1; level <= std::min(levels, (k + 1) * MapArt::kSegmentLevels); ++level) {
            // LevelPosition counts from the bottom of the map, so the segment's own bottom is
            // taken off: height 2500 in a segment that starts at 2000 becomes 500.
            BuildLevelButton(segment, level, MapArt::LevelPosition(level) - Vec2{0.0f, MapArt::SegmentBottom(k)});
        }
        segment->SetActive(false);  // the scene shows the ones near the view
        previous = segment;
    }

    // The index just past the last segment gives the height where another one would begin, and the
    // end cap starts there.
    const float capBottom = MapArt::SegmentBottom(segments);
    Image* cap = Picture(content, "End", {1080.0f, MapArt::kTopCap}, {}, MapArt::TopCapPicture(world, levels));
    placeBottom(cap, capBottom);
    Label(cap->gameObject, "ComingSoon", "More levels coming soon!", 60.0f, {900.0f, 100.0f}, {0.0f, MapArt::kTopCap * 0.55f},
          Palette(world, "levelSceneLetters"), UiKit::TextOutline(world), 7.0f);

    // One screen above the view: segments wake before they scroll into sight.
    GameObject* sensor = UIFactory::CreateElement(viewport, "ScrollSensor", {200.0f, 10.0f}, {0.0f, 1920.0f});
    // The sensor is a child of the view, not of the content, so it stays in place while the
    // segments move past it. The tag comes from NextMapEcript, the component on the segments.
    sensor->tag = Game::UI::NextMapEcript::kScrollTag;
    sensor->AddComponent<BoxCollider2D>()->size = {200.0f, 10.0f};
    scene.scrollSensor = sensor;
    return content;
}

} // namespace

// Takes the base scene type, so the bar is not tied to the level map. The texts are starting
// values, and the enabled and disabled sprites are handed over for the component to switch
// between.
void BuildLivesBar(GameObject* parent, Core::BaseScene& scene, Vec2 position) {
    World& world = parent->GetWorld();
    Image* plate = Picture(parent, "LivesBar", {340.0f, 100.0f}, position, MapPicture(world, "BarPlate"));
    auto* bar = plate->gameObject->AddComponent<Game::UI::BuyLivesBar>();
    bar->levelScene = &scene;
    bar->enabledLifeSprite = MapPicture(world, "Heart");
    bar->disabledLifeSprite = MapPicture(world, "HeartEmpty");
    bar->enabledButtonSprite = MapPicture(world, "Plus");
    bar->disabledButtonSprite = MapPicture(world, "PlusDisabled");
    // The plate is 340 wide, so its left edge is at -170. The heart is 124 wide around -160 and
    // sticks out 52 units past it; leave room for that when placing the bar.
    Image* heart = Picture(plate->gameObject, "Life", {124.0f, 124.0f}, {-160.0f, 2.0f}, bar->enabledLifeSprite);
    bar->lifeImage = heart;
    bar->numLivesText = Numeral(Label(heart->gameObject, "NumLives", "0", 52.0f, {80.0f, 64.0f}, {0.0f, 6.0f},
                              Palette(world, "levelSceneLetters"), Palette(world, "levelSceneLivesInk"), 5.0f));
    bar->timeToNextLifeText = Numeral(Label(plate->gameObject, "TimeToNextLife", "Full", 48.0f, {170.0f, 70.0f}, {8.0f, 2.0f},
                                    Palette(world, "levelSceneLetters"), UiKit::TextOutline(world), 4.0f));
    Image* plus = UIFactory::CreateImage(plate->gameObject, "BuyButton", {84.0f, 84.0f}, {150.0f, 2.0f}, bar->enabledButtonSprite);
    bar->buttonImage = plus;
    OnClick(Pressable(plus, PressSound::On), bar, &Game::UI::BuyLivesBar::OnBuyButtonPressed);
}

// Built like the lives bar, but with a single look for its button and no countdown.
void BuildCoinsBar(GameObject* parent, Core::BaseScene& scene, Vec2 position) {
    World& world = parent->GetWorld();
    Image* plate = Picture(parent, "CoinsBar", {340.0f, 100.0f}, position, MapPicture(world, "BarPlate"));
    auto* bar = plate->gameObject->AddComponent<Game::UI::BuyCoinsBar>();
    bar->levelScene = &scene;
    UiKit::CoinIcon(plate->gameObject, "Coin", 112.0f, {-160.0f, 2.0f});
    // The text runs from -87 to 103, between the coin, which ends at -104, and the plus button,
    // which starts at 108. A wider number box would run under one of them.
    bar->numCoinsText = Numeral(Label(plate->gameObject, "NumCoins", "0", 50.0f, {190.0f, 70.0f}, {8.0f, 2.0f},
                              Palette(world, "levelSceneLetters"), UiKit::TextOutline(world), 4.0f));
    Image* plus = UIFactory::CreateImage(plate->gameObject, "BuyButton", {84.0f, 84.0f}, {150.0f, 2.0f}, MapPicture(world, "Plus"));
    OnClick(Pressable(plus, PressSound::On), bar, &Game::UI::BuyCoinsBar::OnBuyButtonPressed);
}

namespace {

// A round button with a caption, hidden until someone wires it.
GameObject* BuildSideButton(GameObject* parent, const char* name, const char* picture, const char* caption, Vec2 position) {
    World& world = parent->GetWorld();
    Image* image = UIFactory::CreateImage(parent, name, {170.0f, 170.0f}, position, MapPicture(world, picture));
    // Gives the image the AnimatedButton that BuildLevelScene later fetches to connect the press.
    Pressable(image, PressSound::On);
    Label(image->gameObject, "Caption", caption, 40.0f, {220.0f, 56.0f}, {0.0f, -92.0f},
          Palette(world, "levelSceneLetters"), UiKit::TextOutline(world), 4.0f);
    image->gameObject->SetActive(false);
    return image->gameObject;
}

} // namespace

void BuildLevelAvatar(GameObject& root) {
    World& world = root.GetWorld();
    // The root may come with a RectTransform or without one, so an existing one is reused instead
    // of adding a second.
    auto* rect = root.GetComponent<RectTransform>();
    if (!rect) rect = root.AddComponent<RectTransform>();
    rect->size = {170.0f, 204.0f};
    auto* avatar = root.AddComponent<Game::UI::LevelAvatar>();
    avatar->girlFrame = MapPicture(world, "AvatarFrameGirl");
    avatar->boyFrame = MapPicture(world, "AvatarFrameBoy");
    // The faces are the HUD's pictures, so the player's character looks the same on the map and in
    // a level.
    avatar->girlAvatarSprite = world.resources.LoadTexture(HudPicturePath("Girl"));
    avatar->boyAvatarSprite = world.resources.LoadTexture(HudPicturePath("Boy"));
    // Frame and face start as the girl's; LevelAvatar holds both pairs.
    Image* frame = Picture(&root, "Frame", {170.0f, 204.0f}, {}, avatar->girlFrame);
    avatar->frame = frame;
    avatar->avatarImage = Picture(frame->gameObject, "Face", {118.0f, 118.0f}, {0.0f, 20.0f}, avatar->girlAvatarSprite);
}

void BuildStartGamePopup(GameObject& root) {
    World& world = root.GetWorld();
    // Tall enough for the score row under the goals; a level without that row shows the short
    // background (same top edge), so no empty strip is left under Play.
    const Vec2 size{860.0f, 1000.0f};
    const float shortHeight = 870.0f;
    UiKit::PopupFrame frame = UiKit::BuildPopupFrame(root, "Level", size, {0.0f, 40.0f});
    auto* popup = root.AddComponent<Game::Popups::StartGamePopup>();
    // The short panel is 870 high against 1000, so raising its middle by 65 brings its top edge to
    // 500, level with the tall one.
    Image* shortBackground = Widgets::Panel(frame.frame, "ShortBackground", Widgets::Panels::PopupFrame(), {size.x, shortHeight},
                                            {0.0f, (size.y - shortHeight) * 0.5f});
    // New panels go on top of their siblings, which would cover the title and the close button.
    // This puts the short one directly above the tall background and under the rest.
    shortBackground->gameObject->transform.SetSiblingIndex(frame.background->gameObject->transform.GetSiblingIndex() + 1);
    shortBackground->gameObject->SetActive(false);
    popup->frame = frame.frame;
    popup->tallBackground = frame.background->gameObject;
    popup->shortBackground = shortBackground->gameObject;
    // Kept so the popup can return to this place after the frame has been moved for the short
    // look.
    popup->tallFramePosition = frame.frame->transform.localPosition;
    // Lowering the frame by these 65 units puts the short panel's middle where the tall panel's
    // middle was.
    popup->shortFrameDrop = (size.y - shortHeight) * 0.5f;
    auto* transition = root.AddComponent<Core::SceneTransition>();
    transition->scene = Game::Common::kGameScene;
    transition->duration = 1.0f;
    // The frame's title doubles as the level text, so "Level" is only what it says at first.
    popup->levelText = frame.title;
    GameObject* f = frame.frame;
    OnClick(frame.closeButton, popup, &Game::Popups::StartGamePopup::OnCloseButtonPressed);

    // The stars earned so far, the middle one raised.
    popup->enabledStarSprite = UiKit::StarPicture(world, 160, true);
    const auto off = UiKit::StarPicture(world, 160, false);
    popup->star1Image = Picture(f, "Star1", {130.0f, 130.0f}, {-170.0f, 270.0f}, off);
    popup->star2Image = Picture(f, "Star2", {160.0f, 160.0f}, {0.0f, 300.0f}, off);
    popup->star3Image = Picture(f, "Star3", {130.0f, 130.0f}, {170.0f, 270.0f}, off);
    popup->star1Image->gameObject->transform.localRotation = 12.0f;
    popup->star3Image->gameObject->transform.localRotation = -12.0f;

    UiKit::BodyLabel(f, "GoalsCaption", "Goals", {600.0f, 70.0f}, {0.0f, 165.0f}, TypeScale::kCaption.size);
    Widgets::Panel(f, "GoalPlate", Widgets::Panels::PopupPlate(), {720.0f, 240.0f}, {0.0f, 0.0f});
    popup->goalGroup = GamePopupParts::GoalRow(f, {0.0f, 0.0f});
    popup->goalPrefab = BuildPopupGoalElement;

    // The score target as the only goal: big, in the middle of the plate.
    GameObject* scoreOnly = UIFactory::CreateElement(f, "ScoreGoalOnlyItem", {700.0f, 240.0f}, {0.0f, 0.0f});
    UiKit::StarIcon(scoreOnly, "Star", 150.0f, {-210.0f, 0.0f});
    UiKit::BodyLabel(scoreOnly, "Caption", "Reach a score of", {420.0f, 70.0f}, {90.0f, 50.0f}, TypeScale::kCaption.size);
    popup->scoreGoalOnlyItemText = UiKit::NumberLabel(scoreOnly, "Amount", "0", {420.0f, 110.0f}, {90.0f, -40.0f}, TypeScale::kHero.size);
    popup->scoreGoalOnlyItem = scoreOnly;

    // The score target beside other goals: a row under the plate.
    GameObject* scoreGroup = UIFactory::CreateElement(f, "ScoreGoalGroup", {640.0f, 110.0f}, {0.0f, -195.0f});
    Widgets::Panel(scoreGroup, "Plate", Widgets::Panels::PopupPlate(), {640.0f, 110.0f}, {});
    UiKit::StarIcon(scoreGroup, "Star", 84.0f, {-240.0f, 0.0f});
    UiKit::BodyLabel(scoreGroup, "Caption", "Score", {220.0f, 70.0f}, {-80.0f, 0.0f}, TypeScale::kCaption.size);
    popup->scoreGoalAmountText = UiKit::NumberLabel(scoreGroup, "Amount", "0", {280.0f, 90.0f}, {150.0f, 0.0f}, TypeScale::kNumber.size);
    popup->scoreGoalGroup = scoreGroup;
    // Both score displays start hidden, since which one fits depends on the level's goals.
    scoreGroup->SetActive(false);
    scoreOnly->SetActive(false);

    // The message lies over the goal plate, 680 by 220 inside 720 by 240, and wraps because its
    // length is not known here.
    Text* error = UiKit::BodyLabel(f, "Error", "", {680.0f, 220.0f}, {0.0f, 0.0f}, TypeScale::kSmall.size);
    error->wrap = true;
    error->gameObject->SetActive(false);
    popup->errorText = error;

    // Play sits in the strip under the well, 95 above the frame's bottom edge in both heights.
    popup->playButtonPositionNoScore = UIFactory::CreateElement(f, "PlayPositionNoScore", {10.0f, 10.0f},
                                                                {0.0f, size.y * 0.5f - shortHeight + 95.0f});
    // Two markers are needed because the score row takes room. In the short frame Play is centred
    // at -275 and reaches up to -200, which would cover the row's lower part; with the row it is
    // centred at -405 and ends at -330.
    popup->playButtonPositionScore = UIFactory::CreateElement(f, "PlayPositionScore", {10.0f, 10.0f}, {0.0f, -size.y * 0.5f + 95.0f});
    // Starts at the place without a score row; the two markers give the popup the points to move
    // it to.
    Core::AnimatedButton* play = UiKit::PrimaryButton(f, "PlayButton", "Play", {440.0f, 150.0f}, {0.0f, size.y * 0.5f - shortHeight + 95.0f});
    popup->playButton = play->gameObject;
    OnClick(play, popup, &Game::Popups::StartGamePopup::OnPlayButtonPressed);
}

void BuildLevelScene(World& world) {
    GameObject* loader = world.CreateObject("Loader");
    loader->AddComponent<Game::Common::Loader>();
    Core::CreateSoundObjects(world, Core::Sounds::MusicMap);
    AddLoadingBar(world);
    // One path stands for each set of templates. The checks allow this scene to be built directly,
    // without the registration having run, and keep an existing set from being registered twice.
    if (!world.resources.HasTemplate(Game::Popups::kAlertPopupPath)) RegisterPopupTemplates(world.resources);
    if (!world.resources.HasTemplate(Game::Popups::kStartGamePopupPath)) RegisterLevelScene(world);

    const int levels = LevelScene::ShippedLevelCount(world.resources);
    GameObject* cameraObject = world.CreateObject("Main Camera");
    cameraObject->tag = "MainCamera";
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->viewportAspect = 0.0f;  // the canvas fills the window
    // The first colour is that of level 1, since the map is laid out with its lower end in view.
    camera->backgroundColor = MapArt::MoodBackground(world, MapArt::MoodForLevel(1));
    camera->letterboxColor = Palette(world, "sceneLetterbox");
    cameraObject->AddComponent<Game::UI::MapCamera>();

    Canvas* canvas = UIFactory::CreateCanvas(world, "Canvas", 0);
    canvas->fillWindow = true;
    GameObject* sceneObject = world.CreateObject(Game::Common::kLevelScene);
    // The component is added before the map is built, because BuildMap writes into it.
    auto* scene = sceneObject->AddComponent<LevelScene>();
    scene->canvas = canvas;
    scene->avatarPrefab = BuildLevelAvatar;
    BuildMap(canvas->gameObject, *scene, levels);

    // The lives and coins along the window's top edge, the two side buttons along its bottom,
    // both over the map's column.
    GameObject* hud = UIFactory::CreateElement(canvas->gameObject, "Hud", {1080.0f, 1920.0f});
    // Follows the window's size, so the two strips below can be tied to its real top and bottom
    // edges.
    hud->GetComponent<RectTransform>()->Stretch();
    GameObject* top = UIFactory::CreateElement(hud, "HudTop", {1080.0f, 140.0f});
    // Centred 90 below the top edge with a height of 140, the strip keeps 20 units free above it.
    top->GetComponent<RectTransform>()->AnchorTo({0.5f, 1.0f}, {0.0f, -90.0f});
    GameObject* bottom = UIFactory::CreateElement(hud, "HudBottom", {1080.0f, 240.0f});
    bottom->GetComponent<RectTransform>()->AnchorTo({0.5f, 0.0f}, {0.0f, 160.0f});
    BuildLivesBar(top, *scene, {-300.0f, 0.0f});
    BuildCoinsBar(top, *scene, {300.0f, 0.0f});
    // The scene keeps the returned objects, which are still hidden at this point.
    scene->rewardedAdButton = BuildSideButton(bottom, "RewardedAdButton", "VideoButton", "Free coins", {-420.0f, 0.0f});
    scene->spinWheelButton = BuildSideButton(bottom, "SpinWheelButton", "WheelButton", "Spin", {420.0f, 0.0f});
    // The two side buttons' behaviours sit on the scene's object, which stays shown while
    // they show and hide their buttons.
    auto* video = sceneObject->AddComponent<Game::Scenes::RewardedAdButton>();
    video->button = scene->rewardedAdButton;
    // The component can be fetched although the button's object is inactive, and it is there
    // because BuildSideButton made the image pressable.
    OnClick(scene->rewardedAdButton->GetComponent<Core::AnimatedButton>(), video,
            &Game::Scenes::RewardedAdButton::ShowRewardedAd);
    auto* wheel = sceneObject->AddComponent<Game::Popups::SpinWheelButton>();
    wheel->button = scene->spinWheelButton;
    wheel->price = {0, 100, 200};  // three spins a day: one free, then the wheel's prices
    OnClick(scene->spinWheelButton->GetComponent<Core::AnimatedButton>(), wheel,
            &Game::Popups::SpinWheelButton::OnClick);
    sceneObject->AddComponent<Game::Scenes::AdNetworkSetup>();
}

// Stores builders only; nothing is created until a popup, an avatar or the scene is asked for.
// BuildLevelScene calls this too when the start popup's template is missing.
void RegisterLevelScene(World& world) {
    world.resources.RegisterTemplate(Game::Popups::kStartGamePopupPath, BuildStartGamePopup);
    world.resources.RegisterTemplate(kAvatarTemplate, BuildLevelAvatar);
    world.RegisterScene(Game::Common::kLevelScene, BuildLevelScene);
}

} // namespace Tavrel::Content
