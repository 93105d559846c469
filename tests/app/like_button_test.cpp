/*
 * Plays the like button's celebration on a simulated clock and checks its state, banner and
 * favourites at chosen moments. The fixture builds a fresh screen for each test; Like() presses
 * the button for a product and StepFor() moves time on. A like takes the state from None through
 * HeartGoingUp, ProductInfoShow and ProductInfoHide back to None. The rise lasts half a second;
 * the banner then opens, stays and closes in about a second apiece, and the step lengths are
 * picked to fit.
 */
#include "app/like_button.h"

#include <string>

#include <gtest/gtest.h>

#include "core/localization/localization_manager.h"
#include "core/root/kivo_root_object.h"
#include "core/settings/resources_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/text/text_layout.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/label.h"
#include "engine/ui/pieces.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/theme.h"
#include "support/engine/engine_test.h"

namespace KIVO::Testing {
namespace {

using App::LikeButton;
using State = LikeButton::LikeAnimState;

/// The like button as the product screen builds it, on a canvas of the test host's phone screen.
class LikeButtonTest : public EngineTest {
protected:
    LikeButtonTest() { Build(); }

    // BuildLikeButton gets no favourites button, so one is made and assigned here, and taps are
    // switched on because a press does nothing without them. The last step runs a frame before a
    // test reads positions.
    void Build() {
        SceneObject& screen = SceneObject::Create("Screen");
        screen.AddComponent<UI::Canvas>();
        SceneObject& bar = screen.CreateChild("Bar");
        UI::RectOf(bar).SetAnchoredPosition({0, -900});
        like = Ref(App::BuildLikeButton(screen, bar));
        favourites = Ref(ui::IconButton(bar, "FavouritesButton", UI::Icon::List).Button());
        like->buttonFavouritesList = favourites;
        like->SetAcceptsTaps(true);
        Step();
    }

    // The press is a toggle: for a product that is already a favourite this would take the like
    // back, so tests that call it twice use a new number or unlike in between.
    void Like(std::string number, std::string name) {
        like->SetProduct({std::move(number), std::move(name)});
        like->OnFavouriteButtonPressed();
    }

    float BannerWidth() const { return UI::RectOf(*like->likedProductInfo).sizeDelta.x; }
    bool BannerShown() const { return like->likedProductInfo->ActiveSelf(); }
    bool HeartShown() const { return like->heartAnimated->ActiveSelf(); }
    const std::string& BannerText() const { return like->likedProductInfoText->Text(); }

    /// The width of `text` on one line in the banner's style.
    static float OneLineWidth(const std::string& text) {
        TextOptions options = UI::Theme::Text("H3_White");
        options.wrap = false;
        return TextLayout(text, options).PreferredSize().x;
    }

    Ref<LikeButton> like;
    Ref<UI::Button> favourites;
};

TEST_F(LikeButtonTest, ALikeSendsTheHeartUpAlongTheCurveThenOpensHoldsAndClosesTheBanner) {
    like->likeAnimationCurve = Curve::Linear(0, 0, 1, 0.25f);
    const Vec3 start = like->heartStartPos->GetTransform().Position();
    const Vec3 finish = like->heartFinishPos->GetTransform().Position();
    Like("1001", "Crane");
    EXPECT_TRUE(App::DataManager::Current().IsFavouriteProduct("1001"));
    EXPECT_EQ(like->GetLikeAnimState(), State::HeartGoingUp);
    EXPECT_TRUE(HeartShown());
    EXPECT_TRUE(like->likeFill->ActiveSelf());

    StepFor(0.25f);
    const Vec3 halfway = like->heartAnimated->GetTransform().Position();
    EXPECT_GT(halfway.y, start.y);
    EXPECT_LT(halfway.y, finish.y - (finish.y - start.y) / 2) << "the rise eases in";
    // Halfway in time the straight curve gives 0.5 * 0.25 = 0.125. For a flight 400 high the heart
    // is then 50 to the left of the finish, and dividing by minus the height gives -50 / -400 =
    // 0.125.
    const float swing = (halfway.x - finish.x) / -(finish.y - start.y);
    EXPECT_NEAR(swing, 0.25f * 0.5f, 0.02f) << "the sideways offset follows the curve, in heights of the flight";
    EXPECT_LT(like->likeFill->GetTransform().LocalScale().x, 1.f);

    StepFor(0.3f);
    EXPECT_EQ(like->GetLikeAnimState(), State::ProductInfoShow);
    EXPECT_FALSE(HeartShown());
    EXPECT_TRUE(BannerShown());
    EXPECT_EQ(BannerText(), EscapeRichText("Crane"));
    EXPECT_FALSE(like->likedProductInfoText->options.wrap);
    EXPECT_NEAR(like->LikedProductInfoWidth(), OneLineWidth("Crane") + LikeButton::PRODUCT_INFO_EXTRA_WIDTH, 0.5f);
    EXPECT_TRUE(favourites->Interactable());

    // 1.6 s after the like the opening is done and the width has reached its target. The check at
    // 2.4 s is still inside the stay, the one at 2.7 s past its end at about 2.5 s.
    StepFor(1.05f);
    EXPECT_FLOAT_EQ(BannerWidth(), like->LikedProductInfoWidth());
    StepFor(0.8f);
    EXPECT_EQ(like->GetLikeAnimState(), State::ProductInfoShow) << "it stays open for a second";
    EXPECT_FLOAT_EQ(BannerWidth(), like->LikedProductInfoWidth());
    StepFor(0.3f);
    EXPECT_EQ(like->GetLikeAnimState(), State::ProductInfoHide);
    StepFor(1);
    EXPECT_EQ(like->GetLikeAnimState(), State::None);
    EXPECT_FALSE(BannerShown());
}

TEST_F(LikeButtonTest, ALongNameWrapsAtThePhonesOrTheTabletsWidth) {
    const std::string longName = "Harbour lighthouse with a crane, a boat and a little ladder";
    const std::string mediumName = "Fire engine with a ladder";
    ASSERT_GT(OneLineWidth(longName), 1400);
    ASSERT_GT(OneLineWidth(mediumName) + LikeButton::PRODUCT_INFO_EXTRA_WIDTH, 800);
    ASSERT_LT(OneLineWidth(mediumName) + LikeButton::PRODUCT_INFO_EXTRA_WIDTH, 1400);
    const struct {
        bool tablet;
        const std::string& name;
        // wraps is whether the label may break the text, severalLines whether it does. The medium
        // name on the phone shows the difference: with the extra width it is too wide, so wrapping
        // goes on, yet the name alone still fits on one line.
        bool wraps, severalLines;
    } cases[] = {{false, mediumName, true, false},
                 {false, longName, true, true},
                 {true, mediumName, false, false},
                 {true, longName, true, true}};
    for (const auto& c : cases) {
        // The screen is not set back, so the phone rows must stand before the tablet ones.
        if (c.tablet) host.SetScreen(1536, 2048, 264);
        Like(c.name, c.name);
        StepFor(0.55f);
        const float wrapWidth = c.tablet ? LikeButton::TABLET_WRAP_WIDTH : LikeButton::PHONE_WRAP_WIDTH;
        const char* where = c.tablet ? "tablet" : "phone";
        EXPECT_EQ(like->likedProductInfoText->options.wrap, c.wraps) << where << ": " << c.name;
        const auto& lines = like->likedProductInfoText->Layout().Lines();
        EXPECT_EQ(lines.size() > 1, c.severalLines) << where << ": " << c.name;
        float widest = 0;
        for (const auto& line : lines) widest = std::max(widest, line.rect.width);
        EXPECT_NEAR(like->LikedProductInfoWidth(), widest + LikeButton::PRODUCT_INFO_EXTRA_WIDTH, 0.5f) << where;
        // A wrapped text may fill the wrap width itself; an unwrapped one must leave room for the
        // extra width, or it would have been wrapped.
        EXPECT_LE(widest, c.wraps ? wrapWidth : wrapWidth - LikeButton::PRODUCT_INFO_EXTRA_WIDTH) << where;
        like->OnFavouriteButtonPressed();  // unliked again, for the next row
        StepFor(1.1f);
    }
}

TEST_F(LikeButtonTest, AnUnlikeStopsARisingHeartAndClosesAnOpenBannerAtOnce) {
    Like("1001", "Crane");
    StepFor(0.2f);
    like->OnFavouriteButtonPressed();
    EXPECT_FALSE(App::DataManager::Current().IsFavouriteProduct("1001"));
    EXPECT_FALSE(HeartShown());
    EXPECT_EQ(like->GetLikeAnimState(), State::None);
    EXPECT_FALSE(favourites->Interactable());
    // Two seconds reach well past the moment, 0.5 s after the like, when a finished rise would
    // have opened the banner.
    StepFor(2);
    EXPECT_FALSE(BannerShown()) << "the stopped rise does not open the banner";

    like->OnFavouriteButtonPressed();
    StepFor(0.8f);
    ASSERT_EQ(like->GetLikeAnimState(), State::ProductInfoShow);
    like->OnFavouriteButtonPressed();
    EXPECT_EQ(like->GetLikeAnimState(), State::ProductInfoHide);
    StepFor(1.05f);
    EXPECT_EQ(like->GetLikeAnimState(), State::None) << "closing takes one second, without the stay";
    EXPECT_FALSE(BannerShown());
    EXPECT_FALSE(favourites->Interactable());
    // The opening's own closing would come about 2.5 s after the like. 1.85 s have gone by, so
    // three more seconds cover it with room to spare.
    StepFor(3);
    EXPECT_FALSE(BannerShown()) << "the delayed closing of the opening does not come back";
}

TEST_F(LikeButtonTest, ASecondLikeStartsAfreshAndHidingTheButtonEndsTheCelebration) {
    Like("1001", "Crane");
    StepFor(0.9f);
    ASSERT_TRUE(BannerShown());
    // Another number, so this press is a new like and does not take back the first. It comes 0.4 s
    // into the first banner's opening.
    Like("1002", "Boat");
    EXPECT_EQ(like->GetLikeAnimState(), State::HeartGoingUp);
    EXPECT_FALSE(BannerShown());
    // Read after the second like. Were the first opening still running, the width would grow
    // during the next 0.3 s, even with the banner hidden.
    const float halfOpen = BannerWidth();
    StepFor(0.3f);
    EXPECT_FLOAT_EQ(BannerWidth(), halfOpen) << "the first banner's opening was stopped";
    StepFor(0.25f);
    EXPECT_EQ(BannerText(), EscapeRichText("Boat"));
    StepFor(3.1f);
    EXPECT_EQ(like->GetLikeAnimState(), State::None);
    EXPECT_EQ(App::DataManager::Current().GetFavouriteProducts(), (std::vector<std::string>{"1001", "1002"}));

    Like("1003", "");
    StepFor(0.2f);
    like->Object().SetActive(false);
    EXPECT_EQ(like->GetLikeAnimState(), State::None);
    EXPECT_FALSE(HeartShown());
    // Showing the button again must not resume the rise, which had 0.3 s left; a second is enough
    // for the banner to appear if it did.
    like->Object().SetActive(true);
    StepFor(1);
    EXPECT_FALSE(BannerShown());
}

TEST_F(LikeButtonTest, TheBannerNamesTheProductWithoutDirectionMarksOrSaysLiked) {
    // The rows are an empty name, embedding and isolate marks that vanish from the banner, and
    // tags that show as plain characters because the expected text is escaped.
    const struct {
        const char* name;
        const char* shown;
    } cases[] = {{"", "Liked!"},
                 {"\u200F\u202BKran\u202C", "Kran"},
                 {"\u2067\u05DE\u05E0\u05D5\u05E3\u2069", "\u05DE\u05E0\u05D5\u05E3"},
                 {"<b>Boat</b>", "<b>Boat</b>"}};
    for (const auto& c : cases) {
        like->SetProduct({"1001", c.name});
        like->UpdateProductInfoText(false, 0);
        EXPECT_EQ(BannerText(), EscapeRichText(c.shown)) << "a name is shown as it stands: " << c.name;
    }
}

TEST_F(LikeButtonTest, InHebrewTheBannerReadsFromTheRightWithTheNameInReadingOrder) {
    Core::BuildKivoRootObject([](Core::ResourcesManager& resources) {
        resources.GetCoreConfiguration()._offlineMode = true;  // the app language is all this test needs
    });
    Step();
    const struct {
        const char* language;
        const char* held;  ///< the Latin run reversed in place for a right-to-left line
        bool rightToLeft;
    } cases[] = {{"he_IL", "enignE eriF", true}, {"en_US", "Fire Engine", false}};
    // Hebrew goes first so that the English row also shows the flag being cleared and the letters
    // left in order.
    for (const auto& c : cases) {
        Core::LocalizationManager::Instance()->ChangeLanguage(Core::Locale(c.language, c.language));
        like->SetProduct({"1001", "Fire Engine"});
        like->UpdateProductInfoText(false, 0);
        EXPECT_EQ(BannerText(), EscapeRichText(c.held)) << c.language;
        EXPECT_EQ(like->likedProductInfoText->options.rightToLeft, c.rightToLeft) << c.language;
    }
}

TEST_F(LikeButtonTest, NoProductOrAButtonThatTakesNoTapLikesNothing) {
    // The two presses meet one obstacle apiece: the first has taps on but no product, the second a
    // product but taps off.
    like->SetProduct({});
    like->OnFavouriteButtonPressed();
    like->SetProduct({"1001", "Crane"});
    like->SetAcceptsTaps(false);
    like->OnFavouriteButtonPressed();
    EXPECT_EQ(App::DataManager::Current().GetFavouriteItemsCount(), 0);
    EXPECT_EQ(like->GetLikeAnimState(), State::None);
    EXPECT_FALSE(HeartShown());
}

TEST_F(LikeButtonTest, TheUnlikeAnimationGrowsTheFillBackAndShowsTheButtonUnliked) {
    like->StartUnlikeAnimation();
    EXPECT_TRUE(like->likeFill->ActiveSelf());
    StepFor(0.25f);
    const float scale = like->likeFill->GetTransform().LocalScale().x;
    EXPECT_GT(scale, 0.f);
    EXPECT_LT(scale, 1.f);
    // After 0.55 s the growth is done: the fill is hidden and the outline icon stands in its
    // place.
    StepFor(0.3f);
    EXPECT_FALSE(like->likeFill->ActiveSelf());
    EXPECT_EQ(like->heart->Text(), UI::IconText(UI::Icon::FavoriteBorder));
}

}  // namespace
}  // namespace KIVO::Testing
