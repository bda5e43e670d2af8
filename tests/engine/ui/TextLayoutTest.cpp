// Text as the interface lays it out: lines broken between words inside a width, boxes
// that hug their text, a scale that stops where the layout would no longer fit, and
// world captions that fade where they would show over a screen widget.
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/ui/CanvasLayout.h"
#include "engine/ui/FitToText.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiScene.h"

using namespace engine;

namespace {

// Puts wrapped lines back together with one space between them. The result equals the original
// sentence only if wrapping dropped just the space at each break.
std::string Joined(const std::vector<std::string>& lines)
{
    std::string all;
    for (const auto& line : lines) all += (all.empty() ? "" : " ") + line;
    return all;
}

class TextLayout : public ui_test::UiScene {};

TEST_F(TextLayout, LinesBreakBetweenWordsWithinTheWidthAndKeepEveryWordInOrder)
{
    const Font& font = Font::Interface();
    const std::string sentence = "Stand on the pay spot to buy a sales desk: cars then sell themselves";
    struct Case {
        float width;
        size_t atLeast, atMost;
    };
    // Line counts are given as ranges because they depend on the letter widths of the font; the
    // huge width stands for no limit at all.
    for (Case c : {Case{1e9f, 1, 1}, Case{500, 2, 3}, Case{200, 5, 12}}) {
        SCOPED_TRACE(c.width);
        const auto lines = font.Wrap(sentence, 28, c.width);
        EXPECT_GE(lines.size(), c.atLeast);
        EXPECT_LE(lines.size(), c.atMost);
        EXPECT_EQ(Joined(lines), sentence);
        for (const auto& line : lines) EXPECT_LE(font.LineWidth(line, 28), c.width) << line;
        // Takes the first word of the following line and checks that it would have overflowed this
        // one. If that line is a single word, find returns npos and substr yields the whole line.
        // The last line has no successor and is left out.
        for (size_t i = 0; i + 1 < lines.size(); ++i)   // greedy: the next word would not have fitted
            EXPECT_GT(font.LineWidth(lines[i] + " " + lines[i + 1].substr(0, lines[i + 1].find(' ')), 28), c.width);
    }
    EXPECT_EQ(font.Wrap("MAGNIFICENT", 28, 20), std::vector<std::string>{"MAGNIFICENT"}) << "a long word keeps its own line";
    // A newline at the very end adds no empty line, whereas the blank line between two others in
    // the next check is kept.
    EXPECT_EQ(font.Wrap("Money made: 5\nLine 1: 2 cars\n", 28, 1e9f), (std::vector<std::string>{"Money made: 5", "Line 1: 2 cars"}));
    EXPECT_EQ(font.Wrap("a\n\nb", 28, 1e9f), (std::vector<std::string>{"a", "", "b"}));
    EXPECT_NEAR(font.LineWidth("LVL 2", 40), 2 * font.LineWidth("LVL 2", 20), 1e-3f);
    EXPECT_GT(font.LineWidth("MMMM", 20), font.LineWidth("iiii", 20)) << "measured by the letters, not counted";
    // Height is the number of lines times the font size: 3 · 30 = 90, with no extra spacing.
    EXPECT_EQ(font.Measure({"a", "bb", "c"}, 30).y, 90);
}

TEST_F(TextLayout, ABubbleHugsItsTextWrapsPastItsWidestAndRefitsWhenTheTextChanges)
{
    RectTransform& bubble = MakeRect("Bubble", {0, 0}, {10, 10});
    auto& label = scene().CreateObject("Text", &bubble.gameObject()).AddComponent<Text>();
    label.gameObject().AddComponent<RectTransform>();
    label.fontSize = 28;
    label.wrap = true;
    label.text = "Pick up the boxes";
    auto& fit = bubble.gameObject().AddComponent<FitToText>();
    fit.text = &label;
    fit.padding = {20, 10};
    fit.maxWidth = 400;
    StepFrames(1);
    const float one = Font::Interface().LineWidth("Pick up the boxes", 28);
    // The padding counts on both sides: 2 · 20 = 40 in width, and 2 · 10 = 20 on top of the one 28
    // px line in height.
    EXPECT_NEAR(bubble.sizeDelta.x, one + 40, 2);
    EXPECT_NEAR(bubble.sizeDelta.y, 28 + 20, 1e-3f);

    label.text = "Fill the car with boxes, then stand here to sell it";
    StepFrames(1);
    EXPECT_LE(bubble.sizeDelta.x, 400);
    // Wraps at the width the label actually received, so the expected height comes from the same
    // line breaks that are shown. Two lines, for example, need 2 · 28 + 20 = 76.
    const auto lines = label.Lines(label.GetComponent<RectTransform>()->rect().size().x);
    EXPECT_GE(lines.size(), 2u);
    EXPECT_NEAR(bubble.sizeDelta.y, 28.0f * float(lines.size()) + 20, 1e-3f) << "as tall as its lines";
}

TEST_F(TextLayout, TheInterfaceScaleStopsGrowingACanvasWhereItsLayoutWouldNoLongerFit)
{
    canvas->minimumSize = {800, 400};   // the screen is 1000 x 500
    struct Case {
        float uiScale, expected;
    };
    // The limit is the smaller of 1000 / 800 and 500 / 400, both 1.25. A scale of 3 stops there,
    // while 1.2 still fits and is used unchanged.
    for (Case c : {Case{0.5f, 0.5f}, Case{1, 1}, Case{1.2f, 1.2f}, Case{3, 1.25f}}) {
        Canvas::SetUiScale(c.uiScale);
        EXPECT_NEAR(canvas->scale(), c.expected, 1e-5f) << c.uiScale;
    }
    // The interface scale is static, so leaving it at 3 would affect later tests.
    Canvas::SetUiScale(1);
}

TEST_F(TextLayout, AWorldCaptionFadesWhereItWouldShowOverAScreenWidgetAndNowhereElse)
{
    auto& eye = scene().CreateObject("Main Camera");
    eye.tag = "MainCamera";
    auto& camera = eye.AddComponent<Camera>();
    camera.pixelWidth = 1000;
    camera.pixelHeight = 500;
    eye.transform().SetPosition({0, 0, -10});
    // Canvas and text share one object, and sizes are in world units: a panel 3 wide and 0.6 high
    // with letters of 0.4.
    const auto caption = [&](const std::string& name, Vec3 at) -> Text& {
        auto& o = scene().CreateObject(name);
        o.transform().SetPosition(at);
        auto& c = o.AddComponent<Canvas>();
        c.renderMode = Canvas::RenderMode::WorldSpace;
        c.sizeDelta = {3, 0.6f};
        auto& text = o.AddComponent<Text>();
        text.text = name;
        text.fontSize = 0.4f;
        return text;
    };
    Text& under = caption("UNDER", {0, 4, 0});    // near the top middle, where the counter is
    Text& clear = caption("CLEAR", {0, -2, 0});
    // Hung from the middle of the top edge: its centre is at y 500 - 40 = 460, so it covers x
    // 350..650 and y 430..490.
    auto& counter = MakeRect("Counter", {0, -40}, {300, 60}, nullptr, {0.5f, 1});
    counter.gameObject().AddComponent<Image>().color = {0, 0, 0, 0.8f};
    StepFrames(1);

    const auto opacityOf = [&](const Text& text) {
        // Lays the scene out anew on each call, which is why hiding the counter shows up below
        // without stepping a frame. A result of -1 means the caption was not laid out at all.
        for (const auto& item : CanvasLayout::Lay(scene(), &camera))
            if (item.text == &text) return item.opacity;
        return -1.0f;
    };
    EXPECT_EQ(opacityOf(under), CanvasLayout::kFaded);
    EXPECT_EQ(opacityOf(clear), 1.0f);
    counter.gameObject().SetActive(false);
    EXPECT_EQ(opacityOf(under), 1.0f) << "nothing over it any more";
}

}  // namespace
