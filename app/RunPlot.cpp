/*
 * Turns a finished or running recorder's samples and milestones into SVG text, built by appending
 * strings from top to bottom. Each panel shares one time scale, but has its own vertical scale
 * fitted to its largest value. The milestone lines come last, so they are drawn over the panels,
 * and writing to a file just hands the same text on.
 */
#include "app/RunPlot.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include "app/RunRecorder.h"
#include "app/TextFile.h"

namespace app {

namespace {
// All in SVG units. With three panels their tops are at 40, 250 and 460 and their bottoms at 210,
// 420 and 630.
constexpr double kWidth = 1000, kLeft = 80, kRight = 30, kTop = 40, kPanel = 170, kGap = 40;

std::string Number(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

// Works character by character, so the '&' of an entity just written is not escaped again: "a<b&c"
// becomes "a&lt;b&amp;c". Milestone names need this because they can hold keys from the save.
std::string Escaped(const std::string& text)
{
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default: out += c;
        }
    }
    return out;
}

// What differs between panels: heading, line colour and which number of a sample to draw. Title
// and colour go into the SVG unescaped, so they must hold no markup characters.
struct Panel {
    std::string title;
    std::string colour;
    std::function<double(const RunRecorder::Sample&)> value;
};
}  // namespace

std::string RunPlot::ToSvg(const RunRecorder& recorder, double gameSeconds)
{
    const std::vector<Panel> panels = {
        {"money", "#2a9d3a", [](const RunRecorder::Sample& s) { return double(s.money); }},
        {"cars sold", "#2b6cd8", [](const RunRecorder::Sample& s) { return double(s.carsSold); }},
        {"areas open", "#d8782b", [](const RunRecorder::Sample& s) { return double(s.areasOpen); }},
    };
    const double plotWidth = kWidth - kLeft - kRight;
    const double height = kTop + double(panels.size()) * (kPanel + kGap) + 20;
    // At least one second, so that a run of no length does not divide by zero in the time scale
    // below.
    const double span = std::max(gameSeconds, 1.0);
    // Times past the end of the run are pinned to the right edge. The plot is 890 wide, so in a
    // 600 second run t = 300 lands at 80 + 445 = 525.
    auto x = [&](double t) { return kLeft + plotWidth * std::clamp(t / span, 0.0, 1.0); };

    std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + Number(kWidth) +
                      "\" height=\"" + Number(height) + "\" viewBox=\"0 0 " + Number(kWidth) + " " + Number(height) +
                      "\" font-family=\"sans-serif\" font-size=\"11\">\n<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
    svg += "<text x=\"" + Number(kLeft) + "\" y=\"20\" font-size=\"14\">Scrapworks run: " + Number(gameSeconds / 60.0) +
           " game minutes</text>\n";

    const auto& samples = recorder.samples();
    for (size_t p = 0; p < panels.size(); ++p) {
        const Panel& panel = panels[p];
        const double top = kTop + double(p) * (kPanel + kGap);
        const double bottom = top + kPanel;
        // Starting from 1 keeps the division in y valid when there are no samples or all are zero;
        // a series of zeros then lies along the bottom edge.
        double most = 1;
        for (const auto& s : samples) most = std::max(most, panel.value(s));
        // SVG's y grows downwards, so values are taken off the bottom. With a largest value of
        // 1000, 500 sits 85 above it, half of the panel's 170.
        auto y = [&](double v) { return bottom - kPanel * v / most; };
        svg += "<rect x=\"" + Number(kLeft) + "\" y=\"" + Number(top) + "\" width=\"" + Number(plotWidth) + "\" height=\"" + Number(kPanel) +
               "\" fill=\"#fafafa\" stroke=\"#999\"/>\n";
        svg += "<text x=\"" + Number(kLeft + 6) + "\" y=\"" + Number(top + 14) + "\" fill=\"" + panel.colour + "\">" + panel.title + "</text>\n";
        svg += "<text x=\"" + Number(kLeft - 6) + "\" y=\"" + Number(top + 10) + "\" text-anchor=\"end\">" + Number(most) + "</text>\n";
        svg += "<text x=\"" + Number(kLeft - 6) + "\" y=\"" + Number(bottom) + "\" text-anchor=\"end\">0</text>\n";
        if (!samples.empty()) {
            std::string points;
            for (const auto& s : samples) points += Number(x(s.time)) + "," + Number(y(panel.value(s))) + " ";
            svg += "<polyline fill=\"none\" stroke=\"" + panel.colour + "\" stroke-width=\"1.5\" points=\"" + points + "\"/>\n";
        }
        // The time axis under each panel, in game minutes.
        for (int tick = 0; tick <= 10; ++tick) {
            const double t = span * tick / 10.0;
            svg += "<text x=\"" + Number(x(t)) + "\" y=\"" + Number(bottom + 13) + "\" text-anchor=\"middle\" fill=\"#555\">" +
                   Number(t / 60.0) + "</text>\n";
        }
    }
    svg += "<text x=\"" + Number(kWidth - kRight) + "\" y=\"" + Number(height - 4) + "\" text-anchor=\"end\" fill=\"#555\">game minutes</text>\n";

    // The last panel's bottom edge: the gap below it is taken off again, giving 630 for three
    // panels.
    const double plotsBottom = kTop + double(panels.size()) * (kPanel + kGap) - kGap;
    for (const RunRecorder::Milestone& m : recorder.milestones()) {
        const std::string at = Number(x(m.time));
        // The title element is the hover text, and it serves the whole group, line and label
        // alike. It holds the time in seconds, while the axis is in minutes.
        svg += "<g><title>" + Escaped(Number(m.time) + " s: " + m.what) + "</title><line x1=\"" + at + "\" y1=\"" + Number(kTop) + "\" x2=\"" + at +
               "\" y2=\"" + Number(plotsBottom) + "\" stroke=\"#c33\" stroke-opacity=\"0.35\" stroke-dasharray=\"3,3\"/>";
        svg += "<text transform=\"translate(" + at + "," + Number(kTop + 4) + ") rotate(90)\" font-size=\"8\" fill=\"#a22\">" + Escaped(m.what) +
               "</text></g>\n";
    }
    svg += "</svg>\n";
    return svg;
}

bool RunPlot::Write(const RunRecorder& recorder, double gameSeconds, const std::string& path, std::string& error)
{
    return TextFile::Write(path, ToSvg(recorder, gameSeconds), error);
}

}  // namespace app
