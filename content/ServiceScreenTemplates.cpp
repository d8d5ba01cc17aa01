/*
 * Builds the platform's own screens: the ad card, the purchase sheet, the achievements and the
 * leaderboard. Each screen's builder adds its component to the root, lays out panels, labels and
 * buttons in code, and stores in the component's fields the objects it needs later. ScreenRoot
 * supplies the canvas and makes the backdrop before the other children; the two services screens
 * reach it through TitledPanel. Labels created with empty text are left for the components to
 * fill. RegisterServiceScreenTemplates makes the four screens available by path.
 */
#include "content/ServiceScreenTemplates.h"

#include <optional>

#include "content/GamePopupParts.h"
#include "content/PictureCache.h"
#include "content/ShapeFile.h"
#include "content/UiKit.h"
#include "content/Widgets.h"
#include "core/AnimatedButton.h"
#include "core/Theme.h"
#include "engine/Animator.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Texture.h"
#include "engine/UIFactory.h"
#include "engine/UIImage.h"
#include "engine/UIRectTransform.h"
#include "engine/UIText.h"
#include "engine/World.h"
#include "services/AdCard.h"
#include "services/GameServicesScreens.h"
#include "services/PurchaseSheet.h"

namespace Tavrel::Content {

using Engine::Color;
using Engine::GameObject;
using Engine::Image;
using Engine::Text;
using Engine::Vec2;

namespace {

// Every colour of the platform's screens is a theme colour ("ad…", "store…", "services…").
Color C(GameObject* object, const char* name) { return Core::Theme::Of(object->GetWorld()).Colour(name); }

// The root of a platform screen: its own canvas over every scene and a backdrop that keeps
// touches off the game.
GameObject* ScreenRoot(GameObject& root, Color backdrop) {
    auto* canvas = root.AddComponent<Engine::Canvas>();
    canvas->sortingOrder = Services::PlatformScreen::kSortingOrder;
    canvas->fillWindow = true;
    Image* back = Engine::UIFactory::CreateImage(&root, "Backdrop", {1080.0f, 1920.0f}, {}, nullptr, backdrop);
    // The canvas fills the window, whose shape may differ from 1080 by 1920, so the backdrop is
    // stretched and does not keep that fixed size.
    back->GetRect().Stretch();
    return &root;
}

// Text that may vary in length shrinks to stay inside its box, so the box is a hard limit and the
// font size only the largest one used.
Text* Label(GameObject* parent, std::string name, std::string text, float size, Vec2 box, Vec2 at,
            std::optional<Color> colour = std::nullopt) {
    // The default needs the parent's world to find its theme, so it is looked up here and cannot
    // be a default argument.
    if (!colour) colour = C(parent, "servicesText");
    Text* t = Engine::UIFactory::CreateText(parent, std::move(name), std::move(text), size, box, at, *colour);
    t->shrinkToFit = true;
    return t;
}

// The glow and the dial of the ad: shapes of assets/Services/Shapes.json (or picture files of
// their paths), shown at their size.
std::shared_ptr<Engine::Texture> ServicePicture(GameObject* object, const std::string& shape) {
    return ShapePicture(object->GetWorld(), "Services", shape);
}

// The panels of the platform's screens are shapes of assets/Services/Shapes.json, shown sliced.
using Widgets::Panel;
using Widgets::Panels::ServicePanel;

void BuildAdCard(GameObject& root) {
    ScreenRoot(root, C(&root, "adBackdrop"));
    auto* card = root.AddComponent<Services::AdCard>();

    // The "video": a bright scene with a bobbing candy and a headline.
    Image* video = Panel(&root, "Video", ServicePanel("AdVideo"), {980.0f, 1280.0f}, {0.0f, 60.0f});
    Widgets::Picture(video->gameObject, "Glow", {900.0f, 900.0f}, {0.0f, 120.0f}, ServicePicture(&root, "AdGlow"));
    // An element without a picture of its own carries the candy. The card receives this element as
    // its actor, so moving it takes the candy along.
    GameObject* actor = Engine::UIFactory::CreateElement(video->gameObject, "Actor", {420.0f, 420.0f}, {0.0f, 140.0f});
    Image* candy = Widgets::Picture(actor, "Candy", {420.0f, 420.0f}, {},
                                    root.GetWorld().resources.LoadTexture("Game/RedCandy"));
    // Keeps the candy's proportions inside the square box if its picture is not square.
    candy->preserveAspect = true;
    card->actor = actor;
    card->headline = UiKit::TitleLabel(video->gameObject, "Headline", "Berry Blast Island", {860.0f, 130.0f}, {0.0f, -230.0f}, 84.0f);
    UiKit::BodyLabel(video->gameObject, "Pitch", "Build your candy island - play free today!", {820.0f, 140.0f},
                     {0.0f, -360.0f}, 48.0f);

    // "Ad", the countdown and the bar along the bottom of the video.
    Image* badge = Panel(&root, "AdBadge", ServicePanel("AdBadge"), {150.0f, 80.0f}, {-410.0f, 780.0f});
    Label(badge->gameObject, "Text", "Ad", 46.0f, {120.0f, 64.0f}, {}, C(&root, "adBadgeText"));
    Image* dial = Widgets::Picture(&root, "Countdown", {150.0f, 150.0f}, {400.0f, 780.0f}, ServicePicture(&root, "AdDial"));
    // "5" is only the starting text; the card holds the label so that it can change it.
    card->countdownText = Label(dial->gameObject, "Seconds", "5", 70.0f, {120.0f, 110.0f}, {});

    // The trough and the fill share one size and place, so change both together. The fill is
    // created second, to lie over the trough.
    Widgets::Picture(&root, "ProgressTrough", {900.0f, 26.0f}, {0.0f, -620.0f}, nullptr,
                     C(&root, "adProgressTrough"));
    Image* fill = Engine::UIFactory::CreateImage(&root, "ProgressFill", {900.0f, 26.0f}, {0.0f, -620.0f}, nullptr,
                                                 C(&root, "adProgressFill"));
    // The bar grows by fillAmount and not by its width: at 0.25 a quarter of the 900 units shows,
    // 225 of them. It starts empty at 0.
    fill->type = Image::Type::Filled;
    fill->fillMethod = Image::FillMethod::Horizontal;
    fill->fillAmount = 0.0f;
    // The bar is for display only and takes no touches.
    fill->raycastTarget = false;
    card->progressFill = fill;

    card->footerText = UiKit::BodyLabel(&root, "Footer", "", {900.0f, 90.0f}, {0.0f, -700.0f}, 46.0f);

    Core::AnimatedButton* close = UiKit::SecondaryButton(&root, "CloseButton", "Skip", {420.0f, 120.0f}, {0.0f, -840.0f});
    // The card gets both the button's object and its label, so it can show or hide the one and
    // reword the other apart from the click set below.
    card->closeButton = close->gameObject;
    card->closeLabel = UiKit::ButtonLabel(*close);
    Widgets::OnClick(close, card, &Services::AdCard::OnCloseButtonPressed);
}

// Everything on the sheet is placed from the panel's centre, so moving the panel moves its
// contents as one.
void BuildPurchaseSheet(GameObject& root) {
    ScreenRoot(root, C(&root, "storeBackdrop"));
    auto* sheet = root.AddComponent<Services::PurchaseSheet>();
    // A sheet rising from the bottom, as a phone's store shows it.
    Image* panel = Panel(&root, "Sheet", ServicePanel("StoreSheet"), {1040.0f, 860.0f}, {0.0f, -500.0f});
    GameObject* p = panel->gameObject;
    Widgets::Picture(p, "Grip", {140.0f, 14.0f}, {0.0f, 395.0f}, nullptr, C(p, "storeGrip"));
    Label(p, "StoreName", "Local Store", 44.0f, {600.0f, 60.0f}, {0.0f, 330.0f}, C(p, "storeName"));
    UiKit::CoinIcon(p, "Coin", 200.0f, {-330.0f, 150.0f});
    // The product and price boxes are both 560 wide around x 110, so their left edges meet at
    // -170. The 200-wide coin ends at -230, which leaves a gap of 60. Left alignment is what makes
    // the two lines start together beside it.
    sheet->productText = Label(p, "Product", "", 64.0f, {560.0f, 110.0f}, {110.0f, 190.0f}, C(p, "storeProduct"));
    sheet->productText->alignment = Text::HorizontalAlign::Left;
    sheet->priceText = Label(p, "Price", "", 58.0f, {560.0f, 90.0f}, {110.0f, 95.0f}, C(p, "storePrice"));
    sheet->priceText->alignment = Text::HorizontalAlign::Left;
    sheet->noteText = Label(p, "Note", "", 36.0f, {900.0f, 70.0f}, {0.0f, -30.0f}, C(p, "storeNote"));
    // The buttons stack with 25 units between them: Buy reaches down to -240 and Cancel begins at
    // -265. Cancel ends at -385, 45 above the panel's lower edge at -430.
    Core::AnimatedButton* buy = UiKit::PrimaryButton(p, "BuyButton", "Buy", {860.0f, 140.0f}, {0.0f, -170.0f});
    Core::AnimatedButton* cancel = UiKit::SecondaryButton(p, "CancelButton", "Cancel", {860.0f, 120.0f}, {0.0f, -325.0f});
    Widgets::OnClick(buy, sheet, &Services::PurchaseSheet::OnBuyButtonPressed);
    Widgets::OnClick(cancel, sheet, &Services::PurchaseSheet::OnCancelButtonPressed);
}

// A dark platform panel with a title bar and a close button; its shape is "<title>Panel".
GameObject* TitledPanel(GameObject& root, const std::string& title, Services::GameServicesScreen& screen, Vec2 size) {
    ScreenRoot(root, C(&root, "servicesBackdrop"));
    // The title is both the text shown and part of the shape's name: "Leaderboard" asks for
    // "LeaderboardPanel". Rewording a title therefore needs a shape of the new name.
    Image* panel = Panel(&root, "Panel", ServicePanel(title + "Panel"), size, {0.0f, 0.0f});
    GameObject* p = panel->gameObject;
    Label(p, "Title", title, 70.0f, {size.x - 260.0f, 100.0f}, {0.0f, size.y * 0.5f - 90.0f});
    // The summary belongs to the shared base screen, so it is set here once for both screens that
    // use this panel.
    screen.summaryText = Label(p, "Summary", "", 42.0f, {size.x - 120.0f, 60.0f}, {0.0f, size.y * 0.5f - 170.0f},
                               C(p, "servicesCaption"));
    // The offset of 85 less half the button's 110 keeps it 30 units from the panel's top and right
    // edges, whatever the panel's size.
    Image* close = Engine::UIFactory::CreateImage(p, "CloseButton", {110.0f, 110.0f},
                                                  {size.x * 0.5f - 85.0f, size.y * 0.5f - 85.0f},
                                                  UiKit::CrossPicture(root.GetWorld(), 110));
    // The handler is a method of the base screen, so the achievements and the leaderboard close
    // through the same call.
    Widgets::OnClick(Widgets::Pressable(close, Widgets::PressSound::On), &screen,
                     &Services::GameServicesScreen::OnCloseButtonPressed);
    return p;
}

// The trophies are files, "Services/TrophyOn" and "Services/TrophyOff".
std::shared_ptr<Engine::Texture> TrophyPicture(Engine::World& world, int size, bool unlocked) {
    return PictureCache::Of(world).GetFile(unlocked ? "Services/TrophyOn" : "Services/TrophyOff", size, size);
}

// Builds one row of the achievements list. It has no canvas or backdrop, since rows are made to
// stand inside a screen that already has them.
void BuildAchievementRow(GameObject& root) {
    auto* rect = root.AddComponent<Engine::RectTransform>();
    rect->size = {880.0f, 180.0f};
    auto* row = root.AddComponent<Services::AchievementRow>();
    Panel(&root, "Plate", ServicePanel("AchievementRow"), {880.0f, 170.0f}, {});
    const auto on = TrophyPicture(root.GetWorld(), 140, true);
    const auto off = TrophyPicture(root.GetWorld(), 140, false);
    // Both trophies occupy the same spot and are left active here. The row holds each one's
    // object, so it can show the one that fits its state.
    Image* unlocked = Widgets::Picture(&root, "Unlocked", {140.0f, 140.0f}, {-350.0f, 0.0f}, on);
    Image* locked = Widgets::Picture(&root, "Locked", {140.0f, 140.0f}, {-350.0f, 0.0f}, off);
    row->unlockedBadge = unlocked->gameObject;
    row->lockedBadge = locked->gameObject;
    // The three lines share a box 620 wide around x 60, which starts at -250, 30 units to the
    // right of the trophy's edge at -280.
    row->titleText = Label(&root, "Title", "", 50.0f, {620.0f, 64.0f}, {60.0f, 40.0f});
    row->titleText->alignment = Text::HorizontalAlign::Left;
    row->descriptionText = Label(&root, "Description", "", 36.0f, {620.0f, 50.0f}, {60.0f, -16.0f}, C(&root, "servicesDescription"));
    row->descriptionText->alignment = Text::HorizontalAlign::Left;
    row->stateText = Label(&root, "State", "", 34.0f, {620.0f, 44.0f}, {60.0f, -58.0f}, C(&root, "servicesHighlight"));
    row->stateText->alignment = Text::HorizontalAlign::Left;
}

void BuildAchievementsScreen(GameObject& root) {
    // The component has to exist before TitledPanel runs, because that function writes the summary
    // label and the close handler into it.
    auto* screen = root.AddComponent<Services::AchievementsScreen>();
    const Vec2 size{980.0f, 1260.0f};
    GameObject* panel = TitledPanel(root, "Achievements", *screen, size);
    // The rows' parent is a thin strip 225 units below the panel's top edge: 630 - 225 = 405 above
    // the centre. The summary above it ends at 430, so the strip's centre lies 25 lower.
    screen->rowsParent = Engine::UIFactory::CreateElement(panel, "Rows", {880.0f, 10.0f}, {0.0f, size.y * 0.5f - 225.0f});
    // The screen is given the builder itself and no finished rows, so the number of rows is not
    // fixed here.
    screen->rowTemplate = BuildAchievementRow;
    // The distance from one row to the next. With plates 170 high it leaves 20 units between them,
    // so a taller plate needs a larger step.
    screen->rowHeight = 190.0f;
}

void BuildLeaderboardScreen(GameObject& root) {
    auto* screen = root.AddComponent<Services::LeaderboardScreen>();
    GameObject* panel = TitledPanel(root, "Leaderboard", *screen, {980.0f, 860.0f});
    // Names the board being shown, apart from the fixed "Leaderboard" title that TitledPanel has
    // already placed.
    screen->titleText = Label(panel, "Board", "", 54.0f, {800.0f, 70.0f}, {0.0f, 160.0f}, C(panel, "servicesHighlight"));
    // The headers use the same x positions and widths as the values in the row below: -340, -60
    // and 300. They line up because the row is centred on the panel, so a column has to be moved
    // in both places.
    Label(panel, "RankHeader", "Rank", 34.0f, {160.0f, 44.0f}, {-340.0f, 70.0f}, C(panel, "servicesCaption"));
    Label(panel, "PlayerHeader", "Player", 34.0f, {360.0f, 44.0f}, {-60.0f, 70.0f}, C(panel, "servicesCaption"));
    // The score column is headed "Level" because the score on this board is the player's level, as
    // the note at the bottom also says.
    Label(panel, "ScoreHeader", "Level", 34.0f, {200.0f, 44.0f}, {300.0f, 70.0f}, C(panel, "servicesCaption"));
    Image* row = Panel(panel, "PlayerRow", ServicePanel("PlayerRow"), {880.0f, 150.0f}, {0.0f, -40.0f});
    screen->rankText = Label(row->gameObject, "Rank", "", 60.0f, {160.0f, 90.0f}, {-340.0f, 0.0f}, C(panel, "servicesHighlight"));
    screen->playerText = Label(row->gameObject, "Player", "", 54.0f, {360.0f, 80.0f}, {-60.0f, 0.0f});
    screen->scoreText = Label(row->gameObject, "Score", "", 60.0f, {200.0f, 90.0f}, {300.0f, 0.0f});
    Label(panel, "Note", "The platform keeps your best level.", 36.0f, {860.0f, 60.0f}, {0.0f, -220.0f},
          C(panel, "servicesNote"));
}

} // namespace

// The paths come from the screen classes themselves, so a path is changed in one place.
// BuildAchievementRow is not registered, since the achievements screen receives it directly as its
// rowTemplate.
void RegisterServiceScreenTemplates(Engine::Resources& resources) {
    resources.RegisterTemplate(Services::AdCard::kTemplatePath, BuildAdCard);
    resources.RegisterTemplate(Services::PurchaseSheet::kTemplatePath, BuildPurchaseSheet);
    resources.RegisterTemplate(Services::AchievementsScreen::kTemplatePath, BuildAchievementsScreen);
    resources.RegisterTemplate(Services::LeaderboardScreen::kTemplatePath, BuildLeaderboardScreen);
}

} // namespace Tavrel::Content
