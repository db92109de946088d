/*
 * Turns a game's second-by-second figures into one SVG string. ChartSvg first finds the largest
 * score and base count, because both vertical scales divide by them, then appends the background,
 * frame and labels, and last the two lines, so that these lie on top. X and Y map a second and a
 * value to pixels; the two lines share X but give Y a maximum of their own.
 */
#include "server/Chart.h"

#include <algorithm>
#include <cstdio>

namespace zf::server {
namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 240;
constexpr int kLeft = 56;
constexpr int kRight = 40;
constexpr int kTop = 16;
constexpr int kBottom = 28;
// The plot is what the margins leave: 640 - 56 - 40 = 544 wide and 240 - 16 - 28 = 196 high.
constexpr int kPlotWidth = kWidth - kLeft - kRight;
constexpr int kPlotHeight = kHeight - kTop - kBottom;

std::string Number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

// Spreads the seconds from edge to edge: of 5, second 2 lies at 56 + 2 * 544 / 4 = 328. A single
// second leaves no gap to divide by and goes to the left edge.
double X(std::size_t second, std::size_t count) {
    return kLeft + (count > 1
                        ? static_cast<double>(second) * kPlotWidth / static_cast<double>(count - 1)
                        : 0.0);
}

// SVG's y grows downward, so the value is taken off the bottom edge at 212: with most 4, a value
// of 1 lies at 212 - 49 = 163. most must not be zero.
double Y(int value, int most) {
    return kTop + kPlotHeight - static_cast<double>(value) * kPlotHeight / most;
}

// The score as a line; the bases as steps, on a scale of their own at the right.
std::string ScoreLine(const std::vector<SecondOfPlay>& seconds, int mostScore) {
    std::string points;
    for (std::size_t i = 0; i < seconds.size(); ++i) {
        points += Number(X(i, seconds.size())) + "," + Number(Y(seconds[i].score, mostScore)) + " ";
    }
    return "<polyline class=\"score\" fill=\"none\" stroke=\"#39d353\" stroke-width=\"2\" "
           "points=\"" +
           points + "\"/>";
}

std::string BasesLine(const std::vector<SecondOfPlay>& seconds, int mostBases) {
    std::string points;
    for (std::size_t i = 0; i < seconds.size(); ++i) {
        const std::string y = Number(Y(seconds[i].lives, mostBases));
        // The value before is repeated at the new x, so the line runs flat and then drops or rises
        // upright instead of slanting.
        if (i > 0) {
            points += Number(X(i, seconds.size())) + "," +
                      Number(Y(seconds[i - 1].lives, mostBases)) + " ";
        }
        points += Number(X(i, seconds.size())) + "," + y + " ";
    }
    return "<polyline class=\"bases\" fill=\"none\" stroke=\"#e5c07b\" stroke-width=\"1.5\" "
           "points=\"" +
           points + "\"/>";
}

// text goes into the markup unescaped, so it must hold no & or <; the callers here pass numbers
// and fixed words.
std::string Label(double x, double y, const char* anchor, const std::string& text) {
    return "<text x=\"" + Number(x) + "\" y=\"" + Number(y) + "\" text-anchor=\"" + anchor + "\">" +
           text + "</text>";
}

}  // namespace

std::string ChartSvg(const std::vector<SecondOfPlay>& seconds) {
    // Starting from 1 keeps Y from dividing by zero when a game never scored.
    int mostScore = 1;
    int mostBases = 1;
    for (const SecondOfPlay& second : seconds) {
        mostScore = std::max(mostScore, second.score);
        mostBases = std::max(mostBases, second.lives);
    }
    std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
                      std::to_string(kWidth) + "\" height=\"" + std::to_string(kHeight) +
                      "\" viewBox=\"0 0 " + std::to_string(kWidth) + " " + std::to_string(kHeight) +
                      "\" font-family=\"monospace\" font-size=\"11\" fill=\"#ccc\">";
    svg += "<rect width=\"100%\" height=\"100%\" fill=\"#000\"/>";
    svg += "<rect x=\"" + std::to_string(kLeft) + "\" y=\"" + std::to_string(kTop) + "\" width=\"" +
           std::to_string(kPlotWidth) + "\" height=\"" + std::to_string(kPlotHeight) +
           "\" fill=\"none\" stroke=\"#444\"/>";
    const double bottom = kTop + kPlotHeight;
    svg += Label(kLeft - 6, kTop + 8, "end", std::to_string(mostScore));
    svg += Label(kLeft - 6, bottom, "end", "0");
    svg += Label(kWidth - kRight + 6, kTop + 8, "start", std::to_string(mostBases));
    svg += Label(kWidth - kRight + 6, bottom, "start", "0");
    svg += Label(kLeft, kHeight - 8, "start", "0 s");
    svg += Label(kWidth - kRight, kHeight - 8, "end", std::to_string(seconds.size()) + " s");
    svg += Label(kLeft + 8, kTop + 14, "start", "SCORE") +
           Label(kWidth - kRight - 8, kTop + 14, "end", "BASES");
    if (!seconds.empty()) {
        svg += ScoreLine(seconds, mostScore) + BasesLine(seconds, mostBases);
    }
    svg += "</svg>\n";
    return svg;
}

}  // namespace zf::server
