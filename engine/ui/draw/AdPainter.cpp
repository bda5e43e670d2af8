/*
 * Paints banners into ImGui's background list and, while the mediation reports a full-screen ad, a
 * window over the whole display. Each Paint reads the banners and the shown ad afresh, and clicks
 * go back through ClickShownAd and CloseShownAd. It has to run inside an ImGui frame, between
 * NewFrame and Render.
 */
#include "engine/ui/draw/AdPainter.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/services/AdMediation.h"
#include "engine/ui/draw/UiStyle.h"

namespace engine {

namespace {
constexpr float kBannerWidth = 320, kBannerHeight = 50;   // the usual phone banner, in points
}

void AdPainter::Paint(AdMediation& ads, float uiScale)
{
    const ImGuiIO& io = ImGui::GetIO();
    ImDrawList& dl = *ImGui::GetBackgroundDrawList();
    // A banner grows with the interface up to most of the width and an eighth of the height:
    // at 800 x 600 and three times it would have covered the stick and run off the sides.
    const float bannerScale = std::min({uiScale, io.DisplaySize.x * 0.9f / kBannerWidth, io.DisplaySize.y * 0.125f / kBannerHeight});
    for (const Banner& b : ads.banners()) {
        if (!b.visible) continue;
        // At 800 x 600 and an interface scale of 3 the limits are 3, 2.25 and 1.5, so the banner
        // is 480 x 75.
        const float w = kBannerWidth * bannerScale, h = kBannerHeight * bannerScale;
        const float x = (io.DisplaySize.x - w) * 0.5f;
        const float y = b.position == BannerPosition::TopCenter ? 0 : io.DisplaySize.y - h;
        // An alpha of zero counts as no colour chosen.
        const Vec4 c = b.backgroundColour.a > 0 ? b.backgroundColour : Vec4(0.16f, 0.2f, 0.31f, 0.92f);   // the panels' navy
        UiStyle::KeptPanel(dl, atlas_, ImVec2(x, y), ImVec2(x + w, y + h), ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, c.a)),
                           10 * bannerScale);
        const char* text = "Ad  -  Scrapworks banner";
        const float size = 18 * bannerScale;
        ImVec2 extent = ImGui::GetFont()->CalcTextSizeA(size, 1e9f, 0, text);
        UiStyle::KeptText(dl, atlas_, ImGui::GetFont(), size, ImVec2(x + (w - extent.x) * 0.5f, y + (h - extent.y) * 0.5f), UiStyle::Text, text);
    }
    // Stands before the early return below, so it runs on every Paint, with or without a
    // full-screen ad.
    atlas_.Flush();

    const std::optional<ShownAd> shown = ads.shownAd();
    if (!shown) return;
    ImGui::SetNextWindowPos(ImVec2(0, 0));
    // Set without a condition, so the window follows the display when that is resized.
    ImGui::SetNextWindowSize(io.DisplaySize);
    UiStyle::PushPanel(uiScale);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowRounding, 0);
    ImGui::Begin("##advert", nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoResize);
    ImGui::SetWindowFontScale(1.6f);
    const bool rewarded = shown->format == AdFormat::Rewarded;
    ImGui::TextUnformatted(rewarded ? "Rewarded video" : "Advertisement");
    ImGui::SetWindowFontScale(1.0f);
    // Rounded up, so 4.2 seconds left reads 5 and the finished wording appears only once no time
    // is left.
    const int left = int(std::ceil(std::max(0.0, shown->secondsLeft)));
    const std::string countdown = left > 0 ? (rewarded ? "Reward in " : "Closes in ") + std::to_string(left) + " s"
                                           : (rewarded ? std::string("Reward earned") : std::string("Closing"));
    ImGui::TextUnformatted(countdown.c_str());
    if (rewarded && left > 0) ImGui::TextDisabled("Closing now gives no reward.");
    const ImVec2 avail = ImGui::GetContentRegionAvail();
    // The placeholder's picture: a play sign in a frame, which is also the click-through.
    const ImVec2 at = ImGui::GetCursorScreenPos();
    // Leaves 80 points of height below the picture for the Close button.
    const float side = std::min(avail.x, avail.y - 80.0f);
    // The click area spans the full width, not just the sign, and moves the cursor down so that
    // Close lands beneath it. With a side of 40 or less there is no click area.
    if (side > 40 && ImGui::InvisibleButton("##creative", ImVec2(avail.x, side))) ads.ClickShownAd();
    ImDrawList& wl = *ImGui::GetWindowDrawList();
    const ImVec2 c(at.x + avail.x * 0.5f, at.y + side * 0.5f);
    const float r = side * 0.3f;
    wl.AddCircleFilled(c, r, IM_COL32(60, 140, 220, 255), 48);
    wl.AddTriangleFilled(ImVec2(c.x - r * 0.35f, c.y - r * 0.5f), ImVec2(c.x - r * 0.35f, c.y + r * 0.5f), ImVec2(c.x + r * 0.55f, c.y),
                         IM_COL32(255, 255, 255, 255));
    // Closing does not cut the frame short: End and both pops must still run to match their Begin
    // and pushes.
    if (ImGui::Button("Close", ImVec2(avail.x, 0))) ads.CloseShownAd();
    ImGui::End();
    ImGui::PopStyleVar();
    UiStyle::PopPanel();
}

}  // namespace engine
