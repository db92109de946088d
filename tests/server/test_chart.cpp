/*
 * Checks the score chart by reading the coordinates back out of the SVG text and comparing them
 * with each other, so the tests hold for any picture size or margins.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "server/Chart.h"

namespace zf::server {
namespace {

// The points of the polyline of that class, as "x,y" pairs.
std::vector<std::pair<double, double>> Points(const std::string& svg, const std::string& line) {
    std::vector<std::pair<double, double>> points;
    // Expects the class attribute to stand before the points of the same polyline, as the search
    // for points starts from it.
    const std::size_t polyline = svg.find("class=\"" + line + "\"");
    const std::size_t start = svg.find("points=\"", polyline);
    if (polyline == std::string::npos || start == std::string::npos) {
        return points;
    }
    // The 8 is the length of points=" and the text runs up to the closing quote.
    std::istringstream text(svg.substr(start + 8, svg.find('"', start + 8) - start - 8));
    double x = 0;
    double y = 0;
    char comma = 0;
    while (text >> x >> comma >> y && comma == ',') {
        points.emplace_back(x, y);
    }
    return points;
}

TEST(Chart, DrawsTheScoreAndTheBasesSecondBySecond) {
    const std::vector<SecondOfPlay> seconds = {{0, 3}, {150, 3}, {150, 2}, {600, 2}, {600, 1}};
    const std::string svg = ChartSvg(seconds);
    EXPECT_TRUE(svg.starts_with("<svg xmlns=\"http://www.w3.org/2000/svg\"")) << svg;
    EXPECT_NE(svg.find(">600<"), std::string::npos);  // the score scale's top

    const auto score = Points(svg, "score");
    ASSERT_EQ(score.size(), seconds.size());
    EXPECT_GT(score[0].second, score[1].second);  // the score climbs: y goes up the picture
    EXPECT_EQ(score[1].second, score[2].second);
    EXPECT_LT(score[3].second, score[1].second);
    EXPECT_EQ(score[3].second, score[4].second);
    for (std::size_t i = 1; i < score.size(); ++i) {
        EXPECT_GT(score[i].first, score[i - 1].first);
    }
    // Bases drop in steps: a level stretch, then straight down.
    const auto bases = Points(svg, "bases");
    // Each second after the first adds two points, so five seconds give nine. Points 3 and 4
    // belong to the third second, where the bases fall from 3 to 2: same x, lower in the picture.
    ASSERT_EQ(bases.size(), 2 * seconds.size() - 1);
    EXPECT_EQ(bases[3].first, bases[4].first);
    EXPECT_LT(bases[3].second, bases[4].second);
}

TEST(Chart, AGameShorterThanASecondHasAnEmptyChart) {
    const std::string svg = ChartSvg({});
    EXPECT_TRUE(svg.starts_with("<svg"));
    EXPECT_EQ(svg.find("polyline"), std::string::npos);
}

}  // namespace
}  // namespace zf::server
