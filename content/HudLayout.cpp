/*
 * Builds the in-game HUD as a tree of UI objects and hands the parts that change during play to
 * components: GameUi on the HUD's root, ProgressBar on the score bar and BoosterBar on the booster
 * panel. BuildGameHud drives it: it sees that pictures and templates are registered, then runs the
 * part builders, which fill in GameUi's fields as they go. The score bar comes before the avatar,
 * because the avatar's characters are stored in that bar too. Goal elements and compliment labels
 * are registered as templates instead of being placed here. FrameBoardInHud stands apart and fits
 * the camera to the gap between the panels.
 */
#include "content/HudLayout.h"

#include "content/TypeScale.h"
#include "core/Theme.h"

#include <algorithm>
#include <memory>
#include <string>

#include "content/Animators.h"
#include "content/HudArt.h"
#include "content/Widgets.h"
#include "core/AutoKillPooled.h"
#include "engine/AnimationClip.h"
#include "engine/Animator.h"
#include "engine/Camera.h"
#include "engine/Texture.h"
#include "engine/UIButton.h"
#include "engine/UIFactory.h"
#include "engine/UIImage.h"
#include "engine/UIRectTransform.h"
#include "engine/UIText.h"
#include "engine/World.h"
#include "game/common/GameBoard.h"
#include "game/ui/BoosterBar.h"
#include "game/ui/BuyBoosterButton.h"
#include "game/ui/ComplimentText.h"
#include "game/ui/GameUi.h"
#include "game/ui/Girl.h"
#include "game/ui/GoalUiElement.h"
#include "game/ui/HorizontalLayout.h"
#include "game/ui/ProgressBar.h"
#include "game/ui/ProgressStar.h"

namespace Tavrel::Content {

using namespace Engine;
using Game::Common::BoosterType;
namespace UI = Game::UI;

namespace {

// The HUD's letters are the palette's "hudLetters", outlined in "hudInk" unless a label names
// another outline colour of the palette.
constexpr const char* kInk = "hudInk";
constexpr const char* kDeepInk = "hudDeepInk";
// The canvas's top edge in the reference layout: the top HUD's parts are placed below it.
constexpr float kTop = 960.0f;

// The object's name and the picture's name are separate: the score bar's "Star1" object starts
// with the "StarOff" picture. RegisterHudArt puts the drawn pictures under these paths, so it has
// to run before the builders.
Image* Picture(GameObject* parent, const std::string& name, const std::string& picture, Vec2 size, Vec2 position) {
    auto texture = parent->GetWorld().resources.LoadTexture(HudPicturePath(picture));
    return Widgets::Picture(parent, name, size, position, std::move(texture));
}

// The outline is given as a palette name and looked up in the theme here, while the letter and
// shadow colours are the same for the whole HUD.
Text* Label(GameObject* parent, const std::string& name, const std::string& text, float fontSize, Vec2 size,
            Vec2 position, const char* outline = kInk, float outlineWidth = 6.0f) {
    Core::Theme& theme = Core::Theme::Of(parent->GetWorld());
    return Widgets::Label(parent, name, text, fontSize, size, position, theme.Colour("hudLetters"),
                          {theme.Colour(outline), outlineWidth, theme.Colour("hudLetterShadow"), {0.0f, -4.0f}});
}

// Numbers in the HUD are in the display face, like the popups' numbers.
Text* Number(Text* label) {
    // Changes the label in place and returns it, so the call can wrap Label and still be assigned
    // to a field.
    label->font = TypeScale::DisplayFont();
    return label;
}

// Pops in, rises a little and fades away; the pool takes the label back after it.
std::shared_ptr<const AnimationClip> ComplimentClip() {
    auto clip = std::make_shared<AnimationClip>();
    // The last keys below end at 1.5 as well, and BuildComplimentText gives the label 1.6 seconds
    // before the pool takes it. Keep that order when changing the timing, or the fade is cut off.
    clip->duration = 1.5f;
    clip->Add(AnimatedProperty::Scale, {{0.0f, 0.3f}, {0.22f, 1.12f, Ease::OutBack}, {0.36f, 1.0f, Ease::InOutSine}});
    clip->Add(AnimatedProperty::Rotation, {{0.0f, -8.0f}, {0.26f, 3.0f, Ease::OutBack}, {0.4f, 0.0f}});
    // The two equal keys hold the word still for the first half second. It then climbs 80 units
    // until the end, and the fade below covers the last 0.4 seconds of that climb.
    clip->Add(AnimatedProperty::OffsetY, {{0.0f, 0.0f}, {0.5f, 0.0f}, {1.5f, 80.0f, Ease::InSine}});
    clip->Add(AnimatedProperty::Alpha, {{0.0f, 0.0f}, {0.08f, 1.0f}, {1.1f, 1.0f}, {1.5f, 0.0f, Ease::InQuad}});
    return clip;
}

void BuildLimitBadge(GameObject* hud, UI::GameUi& ui) {
    // Heights are written as canvas heights minus kTop, because TopHud's origin lies on the
    // canvas's top edge: 815 becomes -145, that is 145 units below the edge.
    Image* badge = Picture(hud, "LimitBadge", "LimitBadge", {250, 250}, {-385, 815 - kTop});
    ui.limitTitleText = Label(badge->gameObject, "LimitTitle", "Moves", TypeScale::kHudLabel.size, {200, 52}, {0, 66}, kDeepInk, 5);
    Text* limit = Number(Label(badge->gameObject, "Limit", "0", TypeScale::kHudLimit.size, {196, 136}, {0, -18}, kDeepInk, 8));
    ui.limitText = limit;
    Animators::Pop(limit->gameObject);
}

// Returns the bar as well as storing it in GameUi, because BuildAvatar still has to add its two
// characters to it.
UI::ProgressBar* BuildScoreBar(GameObject* hud, UI::GameUi& ui) {
    ui.scoreText = Number(Label(hud, "Score", "0", TypeScale::kHudScore.size, {440, 86}, {0, 878 - kTop}));
    GameObject* barObject = UIFactory::CreateElement(hud, "ScoreBar", {480, 70}, {0, 792 - kTop});
    auto* bar = barObject->AddComponent<UI::ProgressBar>();
    Picture(barObject, "Trough", "BarTrough", {480, 48}, {0, 0});
    // The fill is 472 wide and starts at -236, so it ends at 236 and leaves 4 units of the 480
    // wide trough showing at either end. The x is the left edge only because of the pivot set
    // next.
    Image* fill = Picture(barObject, "Fill", "BarFill", {472, 40}, {-236, 0});
    fill->GetRect().pivot = {0.0f, 0.5f};  // stars are placed from the bar's left end
    fill->type = Image::Type::Filled;
    fill->fillMethod = Image::FillMethod::Horizontal;
    fill->fillOrigin = Image::FillOrigin::Left;
    fill->fillSliced = true;
    // Starts empty; progressBarImage is the bar's way to this image.
    fill->fillAmount = 0.0f;
    bar->progressBarImage = fill;
    Resources& resources = hud->GetWorld().resources;
    UI::ProgressStar* stars[3] = {};
    for (int i = 0; i < 3; ++i) {
        // The three stars are created on top of each other at the bar's middle. Their places along
        // the bar are not set here, since they depend on the level's star scores.
        Image* image = Picture(barObject, "Star" + std::to_string(i + 1), "StarOff", {78, 78}, {0, 0});
        Animators::Pop(image->gameObject);
        auto* star = image->gameObject->AddComponent<UI::ProgressStar>();
        star->image = image;
        star->onSprite = resources.LoadTexture(HudPicturePath("StarOn"));
        star->offSprite = resources.LoadTexture(HudPicturePath("StarOff"));
        stars[i] = star;
    }
    bar->star1Image = stars[0];
    bar->star2Image = stars[1];
    bar->star3Image = stars[2];
    ui.progressBar = bar;
    return bar;
}

void BuildAvatar(GameObject* hud, UI::GameUi& ui, UI::ProgressBar& bar) {
    Image* frame = Picture(hud, "AvatarFrame", "AvatarFrame", {230, 230}, {385, 815 - kTop});
    // Both characters are built at the same spot inside the frame, so they cover each other while
    // both are shown.
    auto character = [&](const char* name) {
        Image* face = Picture(frame->gameObject, name, name, {196, 196}, {0, 4});
        Animators::Character(face->gameObject);
        face->gameObject->AddComponent<UI::Girl>();
        return face->gameObject;
    };
    GameObject* girl = character("Girl");
    GameObject* boy = character("Boy");
    bar.girl = girl;
    bar.boy = boy;
    // The same two objects are now known to the bar and to GameUi; replacing one means updating
    // both places.
    ui.avatar = {girl, boy};
}

void BuildGoalRow(GameObject* hud, UI::GameUi& ui) {
    Image* strip = Picture(hud, "GoalStrip", "GoalStrip", {1000, 150}, {0, 612 - kTop});
    GameObject* group = UIFactory::CreateElement(strip->gameObject, "Goals", {960, 140}, {0, 0});
    // The layout spaces the group's children, so the zero positions given to the items below are
    // only starting values.
    group->AddComponent<UI::HorizontalLayout>()->spacing = 34.0f;
    ui.goalGroup = group;
    // This is the builder function itself, not the template's path, so goal elements can be made
    // without a template lookup.
    ui.goalPrefab = BuildGoalElement;

    // Beside other goals: a star and the score to reach.
    GameObject* scoreItem = UIFactory::CreateElement(group, "ScoreGoal", {180, 140}, {0, 0});
    Picture(scoreItem, "Star", "ScoreStar", {76, 76}, {0, 26});
    ui.scoreGoalItem = scoreItem;
    ui.scoreGoalItemText = Number(Label(scoreItem, "Amount", "0", TypeScale::kHudNumber.size, {180, 54}, {0, -38}));

    // The only goal: a wider box with its caption.
    GameObject* onlyItem = UIFactory::CreateElement(group, "ScoreGoalOnly", {560, 140}, {0, 0});
    Picture(onlyItem, "Star", "ScoreStar", {104, 104}, {-210, 0});
    Label(onlyItem, "Caption", "Reach the score", TypeScale::kHudLabel.size, {400, 50}, {50, 30}, kInk, 5);
    ui.scoreGoalOnlyItem = onlyItem;
    ui.scoreGoalOnlyItemText = Number(Label(onlyItem, "Amount", "0", TypeScale::kNumber.size, {400, 70}, {50, -28}));
}

// The name serves twice, as the object's name and as the icon's picture name, so it has to match
// one of the HUD's icon files.
UI::BuyBoosterButton* BuildBoosterButton(GameObject* bar, const char* name, BoosterType type, float x) {
    GameObject* object = UIFactory::CreateElement(bar, name, {190, 190}, {x, 12});
    object->AddComponent<Image>(bar->GetWorld().resources.LoadTexture(HudPicturePath("BoosterButton")));
    object->AddComponent<Button>();
    Picture(object, "Icon", name, {128, 128}, {0, 0});
    auto* button = object->AddComponent<UI::BuyBoosterButton>();
    button->boosterType = type;

    Image* stock = Picture(object, "Amount", "StockBadge", {76, 76}, {64, 62});
    Animators::Pop(stock->gameObject);  // pops when the shop fills it
    button->amountGroup = stock->gameObject;
    button->amountText = Number(Label(stock->gameObject, "Text", "0", TypeScale::kHudLabel.size, {60, 50}, {0, 1}, "hudStockInk", 4));
    // The plus badge takes the same corner as the stock badge, so one has to be hidden while the
    // other shows. The button starts with the stock badge visible and the plus hidden.
    Image* more = Picture(object, "More", "MoreBadge", {76, 76}, {64, 62});
    Label(more->gameObject, "Plus", "+", 56, {60, 60}, {0, 3}, "hudMoreInk", 4);
    button->moreGroup = more->gameObject;
    more->gameObject->SetActive(false);
    return button;
}

void BuildBoosterBar(GameObject* root) {
    Image* panel = Picture(root, "BoosterBar", "BoosterPanel", {1080, 300}, {0, -850});
    // Touches between the buttons stop at the panel instead of going through to the board.
    panel->raycastTarget = true;
    auto* bar = panel->gameObject->AddComponent<UI::BoosterBar>();
    // The boosters a level leaves out close up, so the rest stay centred.
    panel->gameObject->AddComponent<UI::HorizontalLayout>()->spacing = 50.0f;
    // The buttons start 240 apart, which is their width of 190 plus the layout's spacing of 50, so
    // a full row of four already stands where the layout would put it.
    bar->button1 = BuildBoosterButton(panel->gameObject, "Lollipop", BoosterType::Lollipop, -360);
    bar->button2 = BuildBoosterButton(panel->gameObject, "Bomb", BoosterType::Bomb, -120);
    bar->button3 = BuildBoosterButton(panel->gameObject, "Switch", BoosterType::Switch, 120);
    bar->button4 = BuildBoosterButton(panel->gameObject, "ColorBomb", BoosterType::ColorBomb, 360);
}

// One template stands for the whole set, because RegisterHudContent registers the pictures and
// both templates together.
bool HudContentRegistered(const Resources& resources) { return resources.HasTemplate(kGoalElementTemplate); }

} // namespace

void RegisterHudContent(World& world) {
    RegisterHudArt(world);
    world.resources.RegisterTemplate(kGoalElementTemplate, BuildGoalElement);
    world.resources.RegisterTemplate(kComplimentTextTemplate, BuildComplimentText);
}

void BuildGoalElement(GameObject& root) {
    root.AddComponent<RectTransform>()->size = {150, 140};
    Image* icon = Picture(&root, "Icon", "GoalUnknown", {124, 124}, {-6, 6});
    icon->preserveAspect = true;
    Animators::Pop(icon->gameObject);
    Text* amount = Number(Label(&root, "Amount", "0", TypeScale::kHudNumber.size, {110, 62}, {38, -42}));
    amount->alignment = Text::HorizontalAlign::Right;
    Animators::Pop(amount->gameObject);
    // Tick and cross share one spot, over the amount's corner. Both are left active here and are
    // passed to GoalUiElement with the amount.
    Image* tick = Picture(&root, "Tick", "Tick", {64, 64}, {48, -40});
    Animators::Pop(tick->gameObject);
    Image* cross = Picture(&root, "Cross", "Cross", {64, 64}, {48, -40});
    auto* element = root.AddComponent<UI::GoalUiElement>();
    element->image = icon;
    element->amountText = amount;
    element->tickImage = tick->gameObject;
    element->crossImage = cross->gameObject;
}

void BuildComplimentText(GameObject& root) {
    // The scene places and sizes it over the board each time it shows.
    root.AddComponent<RectTransform>()->size = {820, 260};
    auto* image = root.AddComponent<Image>();
    image->preserveAspect = true;
    image->raycastTarget = false;
    auto* compliment = root.AddComponent<UI::ComplimentText>();
    compliment->complimentImage = image;
    compliment->sprites = ComplimentPictures(root.GetWorld().resources);
    // The indices follow the order of ComplimentPictures: 0 and 1 are "Good", 2 to 4 "Super", 5
    // and 6 "Yummy". Adding or moving a word there means changing these numbers.
    compliment->goodSprite = compliment->sprites[0];
    compliment->superSprite = compliment->sprites[2];
    compliment->yummySprite = compliment->sprites[5];
    auto* animator = root.AddComponent<Animator>();
    animator->AddState("Show", ComplimentClip());
    root.AddComponent<Core::AutoKillPooled>()->time = 1.6f;
}

GameObject* BuildGameHud(World& world, GameObject* canvas) {
    // Has to come first, since the builders below load pictures that the registration draws.
    if (!HudContentRegistered(world.resources)) RegisterHudContent(world);
    GameObject* root = UIFactory::CreateElement(canvas, "GameHud", {1080, 1920}, {0, 0});
    auto* ui = root->AddComponent<UI::GameUi>();

    // The top part hangs from the window's top edge: its origin is its top centre, so the
    // scene can move and scale it as a whole.
    GameObject* topHud = UIFactory::CreateElement(root, "TopHud", {1080, 440}, {0, kTop});
    // The children's positions count from this pivot, so it must stay at the top centre for the
    // "minus kTop" heights to hold.
    topHud->GetComponent<RectTransform>()->pivot = {0.5f, 1.0f};
    // The top panel runs off the top of the screen, so only its lower corners show.
    Image* top = Picture(topHud, "TopPanel", "TopPanel", {1080, 520}, {0, 780 - kTop});
    // The panel is 520 tall around height 780, so it reaches from 520 to 1040. Its lower edge is
    // kHudTopPanelBottom, which FrameBoardInHud relies on; resize them together.
    top->raycastTarget = true;  // touches on the panel never reach the board
    BuildLimitBadge(topHud, *ui);
    UI::ProgressBar* bar = BuildScoreBar(topHud, *ui);
    BuildAvatar(topHud, *ui, *bar);
    BuildGoalRow(topHud, *ui);
    BuildBoosterBar(root);
    return root;
}

} // namespace Tavrel::Content

namespace Tavrel::Content {

// Leaves the camera as it is when there is no main camera or the board has no cell bounds.
void FrameBoardInHud(World& world, const Game::Common::GameBoard& board) {
    Camera* camera = Camera::Main(world);
    const auto bounds = board.CellBounds();
    if (!camera || !bounds) return;
    constexpr float kMargin = 0.35f;  // cells
    // The margin is counted on both sides: 0.35 of a cell each, so 0.7 of a cell is added to the
    // width and to the height.
    const Vec2 margin = board.CellSize() * (2.0f * kMargin);
    const float boardW = bounds->Size().x + margin.x;
    const float boardH = bounds->Size().y + margin.y;
    // Canvas units per world unit, so the board fills the band (or the width, if narrower).
    const float band = kHudTopPanelBottom - kHudBoosterBarTop;
    // The tighter direction decides. The band is 1220 high, so a board of 9 by 9 cells of size 1
    // measures 9.7 with margins and gives 125.8 by height but 111.3 by width; 111.3 is taken.
    const float unitsPerWorld = std::min(band / boardH, 1080.0f / boardW);
    // The orthographic size is half the view's height in world units: 960 / 111.3 is about 8.62
    // for that board.
    camera->orthographicSize = 1920.0f * 0.5f / unitsPerWorld;
    // The band's middle is at canvas height -90, below the screen's middle. Moving the camera up
    // by the same distance, about 0.81 world units in the example, makes the board appear that
    // much lower.
    const float bandCentre = (kHudTopPanelBottom + kHudBoosterBarTop) * 0.5f / unitsPerWorld;
    const Vec2 centre = bounds->Center();
    camera->gameObject->transform.SetPosition({centre.x, centre.y - bandCentre});
}

} // namespace Tavrel::Content
