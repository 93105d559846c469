/*
 * Drives favourite bubbles, their confirmation dialog, name formatting and picture requests on
 * simulated time, reading scale, text and state after each stretch. The fixture puts three items
 * on one screen and records their selection events. Tapping one item changes the other two as
 * well, and the moving flag is asked of the class rather than of an item, so what one bubble does
 * can decide what another accepts. The waits are part of the checks: some catch an animation
 * halfway, others let it settle before the next tap.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/screens/favourites/bubble.h"
#include "app/screens/favourites/confirmation_window.h"
#include "app/screens/favourites/content_encapsulator.h"
#include "app/screens/favourites/favourite_item.h"
#include "app_support/device_type_provider.h"
#include "catalog_data/rds/remote_data_service.h"
#include "core/localization/localization_manager.h"
#include "core/root/kivo_root_object.h"
#include "core/settings/resources_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/label.h"
#include "engine/ui/pieces.h"
#include "engine/ui/rect_transform.h"
#include "support/engine/engine_test.h"

namespace KIVO::Testing {
namespace {

using App::FavouriteItem;
using App::ItemState;

/// Bubbles A, B and C on a screen of their own, each with its item; no data service, so each has its picture.
class FavouriteBubbles : public EngineTest {
protected:
    // Each label is attached before SetProductDetails, which writes the name into it. The steps at
    // the end let the bubbles settle, so a test can rely on the normal scale of 0.9 from its first
    // line.
    FavouriteBubbles() {
        screen = ui::Screen("Favourites");
        for (const char* id : {"A", "B", "C"}) {
            SceneObject& object = screen->CreateChild(std::string("Bubble ") + id);
            UI::RectOf(object).sizeDelta = Vec2(100);
            Ref<App::Bubble> bubble = object.AddComponent<App::Bubble>();
            Ref<FavouriteItem> item = object.AddComponent<FavouriteItem>();
            item->productNameLabel = ui::Text(object, "Name", "");
            item->SetProductDetails(id, {}, std::string("Product ") + id);
            // The captured id points to a string literal, so it stays valid for as long as the
            // callback exists.
            item->OnItemSelected.Subscribe(lifetime, [this, id](FavouriteItem&) { selected.push_back(id); });
            item->OnItemDeselected.Subscribe(lifetime, [this, id](FavouriteItem&) { deselected.push_back(id); });
            bubbles.push_back(bubble);
            items.push_back(item);
        }
        Step();
        StepFor(0.5f);
    }

    float Scale(int k) const { return items[k]->Object().GetTransform().LocalScale().x; }
    float LabelAlpha(int k) const { return items[k]->productNameLabel->color.a; }

    Ref<SceneObject> screen;
    std::vector<Ref<App::Bubble>> bubbles;
    std::vector<Ref<FavouriteItem>> items;
    std::vector<std::string> selected, deselected;
    // Declared last and therefore destroyed first, before the vectors that the subscribed
    // callbacks write to.
    Lifetime lifetime;
};

// Three scales tell the states apart: 0.9 normal, 1.2 selected and 0.77 unselected. The second tap
// goes to the item already selected, which is what turns a tap into a deselection and brings B and
// C back to normal too.
TEST_F(FavouriteBubbles, ATapGrowsOneAndShrinksTheOthersAndASecondTapReturnsAllToNormal) {
    EXPECT_NEAR(Scale(0), 0.9f, 0.01f);
    items[0]->OnSelect();
    StepFor(0.6f);
    EXPECT_EQ(items[0]->State(), ItemState::Selected);
    EXPECT_NEAR(Scale(0), 1.2f, 0.01f);
    for (int k : {1, 2}) {
        EXPECT_EQ(items[k]->State(), ItemState::Unselected);
        EXPECT_NEAR(Scale(k), 0.77f, 0.01f);
        EXPECT_NEAR(LabelAlpha(k), 0, 0.01f) << "names show only on the selected bubble";
    }
    EXPECT_NEAR(LabelAlpha(0), 1, 0.01f);
    EXPECT_NE(items[0]->productNameLabel->Text().find("Product A"), std::string::npos);

    items[0]->OnSelect();
    StepFor(0.6f);
    for (int k : {0, 1, 2}) {
        EXPECT_EQ(items[k]->State(), ItemState::Normal);
        EXPECT_NEAR(Scale(k), 0.9f, 0.01f);
    }
    // B and C shrank and grew again without raising either event; the lists hold the tapped item
    // alone.
    EXPECT_EQ(selected, std::vector<std::string>{"A"});
    EXPECT_EQ(deselected, std::vector<std::string>{"A"});
}

TEST_F(FavouriteBubbles, ChoosingAnotherNodsTheSmallOnesAndResetReturnsAll) {
    items[0]->OnSelect();
    StepFor(0.6f);
    items[1]->OnSelect();
    // A quarter of a second stops inside the two-part move. A comes down from 1.2 and C goes up
    // from 0.77, and both are at 0.77 + 0.03 = 0.80 at this moment. A longer wait would miss the
    // nod and find 0.77.
    StepFor(0.25f);
    EXPECT_NEAR(Scale(0), 0.80f, 0.01f) << "the former choice first shrinks to the unselected scale plus 0.03";
    EXPECT_NEAR(Scale(2), 0.80f, 0.01f) << "and so does a bubble that was small already";
    StepFor(0.3f);
    EXPECT_EQ(items[1]->State(), ItemState::Selected);
    for (int k : {0, 2}) {
        EXPECT_EQ(items[k]->State(), ItemState::Unselected);
        EXPECT_NEAR(Scale(k), 0.77f, 0.01f);
    }
    // A was replaced by B without a deselection event: the check for an empty `deselected` below
    // covers this change of choice as well as the reset.
    EXPECT_EQ(selected, (std::vector<std::string>{"A", "B"}));
    FavouriteItem::DeselectItems();
    StepFor(0.3f);
    for (int k : {0, 1, 2}) EXPECT_EQ(items[k]->State(), ItemState::Normal);
    EXPECT_TRUE(deselected.empty()) << "a reset is no deselection";
}

// GoToPosition raises the moving flag at once, before any step, and the tap on A is dropped
// because C is on its way. The tap is not kept for later either: A is still normal 0.2 seconds on.
TEST_F(FavouriteBubbles, ATapWhileABubbleMovesDoesNothingAndTheMoveLeavesNoFlagBehind) {
    bubbles[2]->target = {400, -200};
    bubbles[2]->GoToPosition();
    ASSERT_TRUE(FavouriteItem::IsMoving());
    items[0]->OnSelect();
    StepFor(0.2f);
    EXPECT_EQ(items[0]->State(), ItemState::Normal);
    // The screen is left mid-move: the bubble takes its part of the flag with it.
    screen->SetActive(false);
    Step();
    EXPECT_FALSE(FavouriteItem::IsMoving());
    screen->SetActive(true);
    // A second, complete move shows that the flag still rises and falls properly after the
    // broken-off one. A share left over from C would keep IsMoving true here after B has arrived.
    bubbles[1]->target = {100, -100};
    bubbles[1]->GoToPosition();
    StepFor(0.5f);
    EXPECT_FALSE(FavouriteItem::IsMoving());
    // Compared without a tolerance: a finished move ends on the target itself, not merely near it.
    EXPECT_EQ(UI::RectOf(bubbles[1]->Object()).AnchoredPosition(), Vec2(100, -100));
}

TEST_F(FavouriteBubbles, TheDialogPassesOnOnlyItsFirstAnswerAndOpensLargerOnAPhone) {
    for (const bool tablet : {false, true}) {
        SceneObject& card = screen->CreateChild("Dialog");
        // The card starts inactive, so `tablet` is set before the window is first shown. Setting
        // it by hand lets both layouts be checked on one test screen.
        card.SetActive(false);
        Ref<App::ConfirmationWindow> window = card.AddComponent<App::ConfirmationWindow>();
        window->tablet = tablet;
        std::vector<bool> answers;
        // The callback writes to this round's `answers` while the subscription lasts as long as
        // the fixture, so the card has to be destroyed before the round ends.
        window->OnConfirm.Subscribe(lifetime, [&answers](bool remove, FavouriteItem&) { answers.push_back(remove); });
        window->SetItem(*items[1]);
        window->AnimateInOut(true);
        // The opening is sampled twice: at 0.4 seconds the card is still below half size, and at
        // 0.9 seconds it has reached its full scale, 1 on a tablet and 1.5 on a phone.
        StepFor(0.4f);
        EXPECT_LT(card.GetTransform().LocalScale().x, 0.5f) << "it winds up before it grows";
        StepFor(0.5f);
        EXPECT_NEAR(card.GetTransform().LocalScale().x, tablet ? 1.0f : 1.5f, 0.01f);
        window->OnChoiceHandler(true);
        window->OnChoiceHandler(false);
        EXPECT_EQ(answers, std::vector<bool>{true});
        StepFor(0.9f);
        EXPECT_FALSE(card.ActiveSelf()) << "it hides itself after its answer";
        // Showing the window again makes it ready for a new answer. No step lies between showing
        // and answering, so an answer counts while the window is still opening.
        window->AnimateInOut(true);
        window->OnChoiceHandler(false);
        EXPECT_EQ(answers, (std::vector<bool>{true, false})) << "each showing takes one answer";
        Destroy(card);
        Step();
    }
}

TEST_F(FavouriteBubbles, NamesLoseTheirDirectionMarksAndReadFromTheRightInHebrew) {
    SceneObject& card = screen->CreateChild("Dialog");
    Ref<App::ConfirmationWindow> window = card.AddComponent<App::ConfirmationWindow>();
    window->questionText = ui::Text(card, "Question", "");
    // The localization manager used below is reached through its Instance, so the root object is
    // built and stepped first.
    Core::BuildKivoRootObject([](Core::ResourcesManager& resources) {
        resources.GetCoreConfiguration()._offlineMode = true;  // the app language is all this test needs
    });
    Step();
    const struct {
        const char* language;
        bool rightToLeft;
        // For Hebrew the label holds the name reversed character by character, and its rightToLeft
        // option is set along with it. The two belong together: either one alone would make the
        // name read backwards.
        const char* seen;  ///< the name as the label holds it
    } cases[] = {{"en_US", false, "Fire Engine"}, {"he_IL", true, "enignE eriF"}};
    for (const auto& c : cases) {
        // The language is changed before SetItem because the text is composed for the language in
        // force at that call.
        Core::LocalizationManager::Instance()->ChangeLanguage(Core::Locale(c.language, c.language));
        // U+202B opens a right-to-left embedding and U+202C closes it. Both are invisible, and in
        // reversed text they would end up in the wrong places.
        window->SetItem(*items[1], "\u202BFire Engine\u202C");
        const std::string& text = window->questionText->Text();
        EXPECT_EQ(text.find("\u202B"), std::string::npos) << c.language;
        EXPECT_EQ(text.find("\u202C"), std::string::npos) << c.language;
        EXPECT_NE(text.find(c.seen), std::string::npos) << c.language << ": " << text;
        EXPECT_EQ(window->questionText->options.rightToLeft, c.rightToLeft) << c.language;

        // The bubble's own name the same way, without the Arabic letter mark either; its number stays as it is.
        items[0]->productIdLabel = ui::Text(items[0]->Object(), "Number", "");
        items[0]->SetProductDetails("1001", {}, "\u061CFire Engine");
        const UI::Label& name = *items[0]->productNameLabel;
        EXPECT_EQ(name.Text().find("\u061C"), std::string::npos) << c.language;
        EXPECT_NE(name.Text().find(c.seen), std::string::npos) << c.language << ": " << name.Text();
        EXPECT_EQ(name.options.rightToLeft, c.rightToLeft) << c.language;
        EXPECT_FALSE(items[0]->productIdLabel->options.rightToLeft);
    }
}

TEST_F(FavouriteBubbles, TheContentSpansTheStillBubblesAndIsAsLargeAsItsPaddingWithNone) {
    SceneObject& content = screen->CreateChild("Content");
    auto& provider = content.AddComponent<App::RectProvider>();
    auto& element = content.AddComponent<UI::LayoutElement>();
    auto& encapsulator = content.AddComponent<App::ContentEncapsulator>();
    // The first two values are the horizontal padding, so content without bubbles is 120 + 250 =
    // 370 wide.
    encapsulator.padding = {120, 250, 0, 0};
    encapsulator.UpdateValues();
    EXPECT_FALSE(provider.GetRectContainingAllChildren(true));
    EXPECT_EQ(element.preferredWidth, 370);

    // Each bubble is 100 units square around its position. The first covers x 250 to 350 and y
    // -250 to -150, the second x 850 to 950 and y -450 to -350; together they give the corners
    // expected below. The third would stretch the result to about 2050 if it counted.
    const struct {
        Vec2 at;
        bool active, moving;
    } children[] = {{{300, -200}, true, false}, {{900, -400}, false, false}, {{2000, -200}, true, true}};
    for (const auto& child : children) {
        SceneObject& object = content.CreateChild("Bubble");
        UI::RectOf(object).sizeDelta = Vec2(100);
        UI::RectOf(object).SetAnchoredPosition(child.at);
        auto& bubble = object.AddComponent<App::Bubble>();
        if (child.moving) {
            // The short move is there just to have the bubble in motion while the content is
            // measured; no step follows that could finish it.
            bubble.target = child.at + Vec2(10, 0);
            bubble.GoToPosition();
        }
        object.SetActive(child.active);
    }
    const std::optional<Rect> all = provider.GetRectContainingAllChildren(true);
    ASSERT_TRUE(all);
    EXPECT_EQ(all->Min(), Vec2(250, -450)) << "the inactive one counts, the moving one does not";
    EXPECT_EQ(all->Max(), Vec2(950, -150));
    // With false the inactive bubble drops out as well, leaving the first one's right edge at 300
    // + 50.
    EXPECT_EQ(provider.GetRectContainingAllChildren(false)->Max().x, 350);
    encapsulator.UpdateValues();
    // The width runs from the content's own edge at 0 to the last bubble's right edge at 950, plus
    // 250 of padding. Measuring from the leftmost bubble would give 700 + 370 = 1070 instead.
    EXPECT_EQ(element.preferredWidth, 950 + 250);
    EXPECT_EQ(element.minWidth, 950 + 250);
}

TEST_F(FavouriteBubbles, AMissingPictureIsAskedForFourTimesMoreAndWaitsForTheNetworkWhileOffline) {
    // A data service that knows no picture service: every picture comes back empty.
    Ref<Catalog::RDS::RemoteDataService> service =
        SceneObject::Create("RemoteDataService").AddComponent<Catalog::RDS::RemoteDataService>();
    SceneObject& object = screen->CreateChild("Bubble D");
    Ref<FavouriteItem> item = object.AddComponent<FavouriteItem>();
    item->productNameLabel = ui::Text(object, "Name", "");
    item->networkErrorIcon = object.CreateChild("Offline");
    App::NetworkMonitor::SetHasNetworkConnection(true);
    item->SetProductDetails("1001", service);
    EXPECT_NE(item->productNameLabel->Text().find("N/A"), std::string::npos) << "a header without a name";
    StepFor(2);
    EXPECT_EQ(log.Count("Retrying grown up image for: 1001"), 5) << "the first answer and four re-requests";
    EXPECT_EQ(item->ImageRetryRequestCount(), 5);
    EXPECT_FALSE(item->HasPicture());
    item->OnSelect();
    StepFor(0.6f);
    EXPECT_EQ(item->State(), ItemState::Normal) << "a bubble without a picture cannot be selected";

    // Offline the error mark shows and the item waits; a bubble that goes away meanwhile leaves nothing running.
    SceneObject& other = screen->CreateChild("Bubble E");
    Ref<FavouriteItem> waiting = other.AddComponent<FavouriteItem>();
    waiting->networkErrorIcon = other.CreateChild("Offline");
    // Hidden beforehand, so that finding it active later proves the item switched it on.
    waiting->networkErrorIcon->SetActive(false);
    App::NetworkMonitor::SetHasNetworkConnection(false);
    log.Clear();
    waiting->SetProductDetails("1002", service);
    // Longer than the two seconds in which the online item used up its requests, so a count of 0
    // means waiting and not slowness.
    StepFor(3);
    EXPECT_TRUE(waiting->networkErrorIcon->ActiveSelf());
    EXPECT_EQ(waiting->ImageRetryRequestCount(), 0);
    Destroy(other);
    App::NetworkMonitor::SetHasNetworkConnection(true);
    StepFor(2);
    // The single message belongs to the first empty answer. Had the destroyed item's wait
    // survived, the returning connection would have added more.
    EXPECT_EQ(log.Count("Retrying grown up image for: 1002"), 1);
    log.Clear();
}

}  // namespace
}  // namespace KIVO::Testing
