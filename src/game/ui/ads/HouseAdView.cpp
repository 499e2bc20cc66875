#include "game/ui/ads/HouseAdView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ads/Dispatcher.h"
#include "game/services/SwitchLanguage.h"
#include "game/services/TranslateKey.h"
#include "game/services/TranslateText.h"
#include "game/services/Translation.h"
#include "game/ui/controls/ControlPrefabs.h"
#include "game/ui/controls/KButton.h"
#include "game/ui/controls/KSlider.h"

namespace game {
namespace {

using engine::Vec2;

engine::Image* Art(engine::Node& parent, const std::string& name, const PictureLookup& pictures, const std::string& picture,
                   Vec2 size, Vec2 position) {
    return ControlPrefabs::Picture(parent, name, pictures, picture, size, position);
}

}  // namespace

void HouseAdView::Build(engine::Node& layer, const PictureLookup& pictures, Translation* translation) {
    translation_ = translation;

    overlay_ = layer.AddChild("HouseAd");
    overlay_->editRect() = engine::RectTransform::Stretch();
    engine::Node* back = overlay_->AddChild("HouseAdBackdrop");
    back->editRect() = engine::RectTransform::Stretch();
    auto* backdrop = back->AddComponent<engine::Image>();
    backdrop->sprite = ControlPrefabs::Get(pictures, "ad_backdrop");
    backdrop->color = backdrop->sprite ? engine::Color::White() : engine::Color::Rgb(0x2b2250);
    // The whole window is the ad's: nothing under it can be touched.
    backdrop->raycastTarget = true;

    // The promotion, in a column narrow enough for the tallest phones.
    engine::Node* promo = overlay_->AddChild("HouseAdPromo");
    promo->editRect() = engine::RectTransform::At({0.5f, 0.5f}, {420, 760});
    Art(*promo, "HouseAdPlanetLeft", pictures, "planet_1", {120, 120}, {-150, 120});
    Art(*promo, "HouseAdPlanetRight", pictures, "planet_2", {96, 96}, {160, 150});
    Art(*promo, "HouseAdTitan", pictures, "cat_p0_k24", {280, 280}, {0, 40});
    Art(*promo, "HouseAdCatLeft", pictures, "cat_p0_k3", {120, 120}, {-140, -170});
    Art(*promo, "HouseAdCatMiddle", pictures, "cat_p1_k9", {130, 130}, {0, -190});
    Art(*promo, "HouseAdCatRight", pictures, "cat_p2_k16", {120, 120}, {140, -170});
    engine::Text* title = ControlPrefabs::OutlinedLabel(*promo, "HouseAdTitle", {420, 90}, {0, 300}, 64);
    title->text = "Catorium";
    title->wrap = false;
    ControlPrefabs::OutlinedLabel(*promo, "HouseAdTagline", {400, 80}, {0, 230}, 28, TranslateKey::HouseAd_Tagline);

    tag_ = ControlPrefabs::OutlinedLabel(*overlay_, "HouseAdTag", {220, 40}, {130, -40}, 22, TranslateKey::EMPTY, {0, 1});
    tag_->alignment = engine::TextAlign::Left;
    tag_->wrap = false;
    countdown_ = ControlPrefabs::OutlinedLabel(*overlay_, "HouseAdCountdown", {400, 50}, {0, 200}, 30, TranslateKey::EMPTY,
                                               {0.5f, 0});
    progress_ = ControlPrefabs::Slider(*overlay_, "HouseAdProgress", pictures, {380, 34}, {0, 150}, false, "bar_fill_yellow");
    progress_->node()->editRect().anchorMin = progress_->node()->editRect().anchorMax = {0.5f, 0};
    progress_->SetMaxValue(1);

    KButton* close = ControlPrefabs::Button(*overlay_, "HouseAdClose", pictures, "button_close", {76, 76}, {-54, -54}, {},
                                            {1, 1});
    close->AddListener([this] { Close(); });
    close_ = close->node();
    KButton* watch = ControlPrefabs::Button(*overlay_, "HouseAdWatch", pictures, "button_green", {280, 92}, {0, 80}, {},
                                            {0.5f, 0});
    if (auto* label = watch->buttonText()) label->node()->AddComponent<TranslateText>(TranslateKey::HouseAd_Collect);
    watch->AddListener([this] { Close(); });
    watch_ = watch->node();
    overlay_->SetActive(false);

    banner_ = layer.AddChild("HouseBanner");
    banner_->editRect() = engine::RectTransform::Stretch();
    banner_->editRect().anchorMax = {1, 0};
    auto* strip = banner_->AddComponent<engine::Image>();
    strip->sprite = ControlPrefabs::Get(pictures, "ad_banner");
    strip->color = strip->sprite ? engine::Color::White() : engine::Color::Rgb(0x2b2250);
    Art(*banner_, "HouseBannerCat", pictures, "cat_p0_k5", {44, 44}, {-185, 0});
    engine::Text* text = ControlPrefabs::OutlinedLabel(*banner_, "HouseBannerText", {300, 36}, {0, -2}, 18,
                                                       TranslateKey::HouseAd_Banner);
    text->wrap = false;
    bannerTag_ = ControlPrefabs::OutlinedLabel(*banner_, "HouseBannerTag", {60, 34}, {-34, 0}, 12, TranslateKey::EMPTY,
                                               {1, 0.5f});
    bannerTag_->color = engine::Color::Rgb(0xffe58a);
    banner_->SetActive(false);
}

// Without a translation the result is an empty string, so labels built from it lose their words
// but are still set.
std::string HouseAdView::Text(int key) const {
    return translation_ ? translation_->Get(static_cast<TranslateKey>(key)) : std::string();
}

int HouseAdView::Present(FullScreen ad) {
    // The ad already showing is closed first, so its onClosed still runs and the game gets a
    // matching resume before the next pause.
    if (token_) Close();
    current_ = std::move(ad);
    // Tokens start at 1 and go up with each ad, which keeps zero free to mean none.
    token_ = nextToken_++;
    // A negative length counts as zero; such an ad is finished by the first Update.
    total_ = std::max(0.f, current_.seconds);
    state_.fullScreen = true;
    state_.rewarded = current_.rewarded;
    state_.watched = false;
    state_.network = current_.network;
    state_.remaining = total_;
    node()->SetAsLastSibling();
    if (overlay_) {
        // Over the banner too.
        overlay_->SetAsLastSibling();
        overlay_->SetActive(true);
    }
    Refresh();
    // As on a phone, where the ad is an activity of its own over the game's.
    if (scene()) {
        scene()->SendApplicationFocus(false);
        scene()->SendApplicationPause(true);
    }
    return token_;
}

// The close is queued for the main thread, so the ad may have changed or the view may be gone when
// it runs. The lifetime is tested before any member is read, and the token must still match:
// dismissing token 3 while ad 4 is showing does nothing.
void HouseAdView::Dismiss(int token) {
    Dispatcher::RunOnMainThread([this, token, life = lifetime()] {
        if (!life.expired() && token && token == token_) Close();
    });
}

void HouseAdView::Close() {
    if (!token_) return;
    // The callback is moved out before the ad is cleared, because clearing would destroy it. The
    // token is zeroed before the call, so a second Close made from inside the callback returns at
    // once.
    auto onClosed = std::move(current_.onClosed);
    current_ = {};
    token_ = 0;
    state_.fullScreen = false;
    state_.remaining = 0;
    if (overlay_) overlay_->SetActive(false);
    // This runs for an ad given up early as well; only an earlier onWatched tells that it ran to
    // its end.
    if (onClosed) onClosed();
    if (scene()) {
        // Resume and focus mirror Present in reverse order: there focus is lost before the pause,
        // here the pause ends before focus returns.
        scene()->SendApplicationPause(false);
        scene()->SendApplicationFocus(true);
    }
}

void HouseAdView::Update(float dt) {
    // Once the ad is watched the countdown stops, so onWatched is called at most once for each ad,
    // which then stays up until it is closed.
    if (!token_ || state_.watched) return;
    state_.remaining -= dt;
    if (state_.remaining <= 0) {
        state_.remaining = 0;
        state_.watched = true;
        if (current_.onWatched) current_.onWatched();
    }
    Refresh();
}

void HouseAdView::Refresh() {
    if (!overlay_) return;
    const bool watched = state_.watched;
    // Rounding up shows 5 for 4.2 seconds left, and 0 only when the time has really run out.
    const int left = static_cast<int>(std::ceil(state_.remaining));
    tag_->text = Text(static_cast<int>(TranslateKey::HouseAd_Label)) + " \xC2\xB7 " + state_.network;
    if (state_.rewarded) {
        countdown_->text = watched ? Text(static_cast<int>(TranslateKey::HouseAd_Reward_earned))
                                   : Translation::Format(Text(static_cast<int>(TranslateKey::HouseAd_Reward_in)),
                                                         std::to_string(left));
    } else {
        countdown_->text = watched ? std::string()
                                   : Translation::Format(Text(static_cast<int>(TranslateKey::HouseAd_Close_in)),
                                                         std::to_string(left));
    }
    // With 6 of 15 seconds left the bar stands at 1 - 6 / 15 = 0.6. A zero length would divide by
    // zero, so it shows a full bar.
    progress_->SetValue(total_ > 0 ? 1.f - state_.remaining / total_ : 1.f);
    // A video can be given up at any moment (without its reward); an interstitial only after
    // its wait.
    close_->SetActive(state_.rewarded || watched);
    // The collect button needs both a rewarded ad and a finished countdown; a watched interstitial
    // offers just the close button.
    watch_->SetActive(state_.rewarded && watched);
}

void HouseAdView::ShowBanner(const std::string& network, float height) {
    state_.banner = true;
    state_.bannerNetwork = network;
    state_.bannerHeight = height;
    node()->SetAsLastSibling();
    if (!banner_) return;
    banner_->editRect().sizeDelta = {0, height};
    banner_->editRect().anchoredPosition = {0, height / 2};
    banner_->editRect().pivot = {0.5f, 0.5f};
    ShowBannerTag();
    banner_->SetActive(true);
}

void HouseAdView::ShowBannerTag() {
    if (bannerTag_) bannerTag_->text = Text(static_cast<int>(TranslateKey::HouseAd_Label)) + "\n" + state_.bannerNetwork;
}

void HouseAdView::OnEnable() {
    // The tags are written in code, so they follow a language switch here.
    scene()->events().Subscribe<SwitchLanguage>(this, [this](const SwitchLanguage&) {
        if (state_.banner) ShowBannerTag();
        if (token_) Refresh();
    });
}

void HouseAdView::OnDisable() { scene()->events().Unsubscribe<SwitchLanguage>(this); }

void HouseAdView::HideBanner(const std::string& network) {
    // Only the network whose banner is showing can hide it; a late call from the one before it
    // leaves the new banner up.
    if (!state_.banner || state_.bannerNetwork != network) return;
    state_.banner = false;
    if (banner_) banner_->SetActive(false);
}

void HouseAdView::OnDestroy() {
    // A shown ad ends with the scene; its close is no longer anyone's business.
    current_ = {};
    // With no token, a Close that comes later returns at once and sends no focus or pause
    // messages.
    token_ = 0;
}

}  // namespace game
